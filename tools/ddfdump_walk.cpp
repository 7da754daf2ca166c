// ddfdump_walk.cpp — one file walked through the reader and printed line by
// line: opened, its DDR read, then every subfield read and described; a
// subfield that cannot be described prints '?' for its label and format, and
// the walk goes on.
//
// A walk prints one line per subfield, tens of millions of them for a large
// module, so the lines are built in a buffer of their own and written in
// large blocks, numbers are formatted without the C library, and a field's
// run of whole-byte values (the cells) is taken from the reader in one call
// once the field has given its first value.
#include "ddfdump_walk.h"

#include <cstring>
#include <string>

#include "decimal_text.h"
#include "iso8211.h"

namespace {

// The N bytes at P written at TO, with every byte outside 0x21..0x7E, and
// the backslash, as \xHH; returns where they end.
char *put_escaped_text(char *to, const char *p, size_t n) {
  static const char hex[] = "0123456789abcdef";
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (c >= 0x21 && c <= 0x7E && c != '\\') {
      *to++ = static_cast<char>(c);
    } else {
      to[0] = '\\';
      to[1] = 'x';
      to[2] = hex[c >> 4];
      to[3] = hex[c & 15];
      to += 4;
    }
  }
  return to;
}

// The output: bytes gather in a block that is written when full and at the
// end.  A failed write is remembered, and nothing more is written after it.
class Output {
 public:
  explicit Output(FILE *out) : out_(out) {}
  ~Output() { flush(); }

  bool on() const { return out_ != nullptr; }

  void put(char c) {
    if (used_ == sizeof block_) flush();
    block_[used_++] = c;
  }
  void put(const char *p, size_t n) {
    if (n > sizeof block_ - used_) {
      flush();
      if (n > sizeof block_) {
        write(p, n);
        return;
      }
    }
    std::memcpy(block_ + used_, p, n);
    used_ += n;
  }
  void put(const std::string &s) { put(s.data(), s.size()); }
  void put(const char *s) { put(s, std::strlen(s)); }

  // VALUE in decimal, as printf's %d would write it.
  void put_number(long value) {
    char digits[24];
    const char *p = decimal_text(value, digits + sizeof digits);
    put(p, static_cast<size_t>(digits + sizeof digits - p));
  }

  // The N bytes at P with every byte outside 0x21..0x7E, and the
  // backslash, as \xHH.
  void put_escaped(const char *p, size_t n) {
    // Escaped, a byte takes at most 4 characters; a value too long for
    // the block goes in pieces.
    const size_t piece = sizeof block_ / 4;
    for (size_t at = 0; at < n; at += piece) {
      const size_t left = n - at;
      put_escaped_piece(p + at, left < piece ? left : piece);
    }
  }

  // Room for N more bytes in the block, N being at most its size: what is
  // gathered is written first when they do not fit.  The caller fills the
  // room and hands back where it stopped.
  static constexpr size_t kRoomMost = 1 << 16;
  char *room(size_t n) {
    if (n > sizeof block_ - used_) flush();
    return block_ + used_;
  }
  void filled(const char *end) { used_ = static_cast<size_t>(end - block_); }

  // Writes what is gathered; false once any write has failed.
  bool flush() {
    if (used_) write(block_, used_);
    used_ = 0;
    if (out_ && !failed_ && std::fflush(out_) != 0) failed_ = true;
    return !failed_;
  }

 private:
  // N bytes at P, escaped; N is at most a quarter of the block.
  void put_escaped_piece(const char *p, size_t n) {
    if (4 * n > sizeof block_ - used_) flush();
    filled(put_escaped_text(block_ + used_, p, n));
  }

  void write(const char *p, size_t n) {
    if (out_ && !failed_ && std::fwrite(p, 1, n, out_) != n) failed_ = true;
  }

  FILE *out_;
  bool failed_ = false;
  size_t used_ = 0;
  char block_[kRoomMost];
};

const std::string kUndescribed = "?";

// The pieces of a line written at TO; each returns where it ends.
char *put_decimal(char *to, long value) {
  char digits[24];
  const char *p = decimal_text(value, digits + sizeof digits);
  const size_t n = static_cast<size_t>(digits + sizeof digits - p);
  std::memcpy(to, p, n);
  return to + n;
}
char *put_text(char *to, const std::string &text) {
  std::memcpy(to, text.data(), text.size());
  return to + text.size();
}

// What one line tells of a subfield.
struct Line {
  const std::string &tag;
  char leader_id;
  bool described;
  const std::string &label;
  const std::string &format;
};

// One subfield line: status, tag, leader identifier, label and format
// ('?' when the subfield could not be described), the length the reader
// reported and the SIZE bytes of the value.
void put_line(Output &o, int status, const Line &l, int length,
              const char *value, size_t size) {
  const std::string &label = l.described ? l.label : kUndescribed;
  const std::string &format = l.described ? l.format : kUndescribed;
  // A line that fits the block is written straight into it, without a
  // check for room at every piece: two numbers of at most 20 characters,
  // six separators and the value at 4 characters a byte at most.
  const size_t most =
      52 + l.tag.size() + label.size() + format.size() + 4 * size;
  if (most <= Output::kRoomMost) {
    char *to = o.room(most);
    to = put_decimal(to, status);
    *to++ = '\t';
    to = put_text(to, l.tag);
    *to++ = '\t';
    *to++ = l.leader_id;
    *to++ = '\t';
    to = put_text(to, label);
    *to++ = '\t';
    to = put_text(to, format);
    *to++ = '\t';
    to = put_decimal(to, length);
    *to++ = '\t';
    to = put_escaped_text(to, value, size);
    *to++ = '\n';
    o.filled(to);
    return;
  }
  o.put_number(status);
  o.put('\t');
  o.put(l.tag);
  o.put('\t');
  o.put(l.leader_id);
  o.put('\t');
  if (l.described)
    o.put(l.label);
  else
    o.put('?');
  o.put('\t');
  if (l.described)
    o.put(l.format);
  else
    o.put('?');
  o.put('\t');
  o.put_number(length);
  o.put('\t');
  o.put_escaped(value, size);
  o.put('\n');
}

}  // namespace

int ddfdump_walk(const char *name, FILE *out, long *subfields) {
  if (subfields) *subfields = 0;
  Output o(out);
  int level = 0;
  std::string ice, char_set;
  FILE *handle = nullptr;
  if (!ddf_begin_file(name, 'R', &level, &ice, &char_set, &handle)) {
    o.put("BEGIN 0\n");
    return o.flush() ? 1 : 3;
  }
  o.put("BEGIN 1 level=");
  o.put_number(level);
  o.put(" ext=");
  o.put(ice);
  o.put(" charset=");
  o.put(char_set);
  o.put('\n');

  int code = 0;
  int status = 0;
  std::string ddr;
  if (!ddf_read_ddr(handle, &ddr, &status)) {
    o.put("DDR 0 status=");
    o.put_number(status);
    o.put('\n');
    code = 1;
  } else {
    o.put("DDR 1 status=");
    o.put_number(status);
    o.put(" length=");
    o.put_number(static_cast<long>(ddr.size()));
    o.put('\n');
    std::string tag, value, label, format;
    char leader_id = 0;
    int length = 0;
    status = -1;
    for (;;) {
      // A run is asked for once a field has given its first value and goes
      // on: most fields of most files are not runs, and asking at the start
      // of every field would cost them a call each.
      DdfValueRun run;
      if ((status == DDF_STATUS_START_OF_FIELD ||
           status == DDF_STATUS_START_OF_RECORD) &&
          ddf_read_value_run(handle, &tag, &leader_id, &label, &format,
                             &run) &&
          run.count > 0) {
        if (subfields) *subfields += run.count;
        if (o.on()) {
          const Line line{tag, leader_id, true, label, format};
          const char *bytes = reinterpret_cast<const char *>(run.bytes);
          for (long i = 0; i < run.count; ++i, bytes += run.width)
            put_line(o,
                     i + 1 == run.count ? run.status
                     : i == 0           ? run.first_status
                                        : DDF_STATUS_IN_FIELD,
                     line, run.width, bytes, static_cast<size_t>(run.width));
        }
        status = run.status;
        if (status == DDF_STATUS_END_OF_FILE) {
          o.put("EOF\n");
          break;
        }
        continue;
      }
      if (!ddf_read_subfield(handle, &tag, &leader_id, &value, &length,
                             &status)) {
        o.put("READ 0 status=");
        o.put_number(status);
        o.put('\n');
        code = 2;
        break;
      }
      if (subfields) ++*subfields;
      const bool described =
          ddf_check_subfield(handle, tag.c_str(), &label, &format) != 0;
      if (o.on())
        put_line(o, status, Line{tag, leader_id, described, label, format},
                 length, value.data(), value.size());
      if (status == DDF_STATUS_END_OF_FILE) {
        o.put("EOF\n");
        break;
      }
    }
  }
  const int ended = ddf_end_file(&handle);
  o.put("END ");
  o.put_number(ended);
  o.put('\n');
  return o.flush() ? code : 3;
}
