/*
 * Turns field descriptions into the bytes of descriptive and data records. Both kinds take the
 * same path: the fields become (tag, bytes) pairs, lay_out makes a directory and a field area from
 * them, and the sizes of those two give the numbers in the leader, which is therefore built last
 * but written first. The widths in the options serve both the directory entries and the digits at
 * the leader's end that tell a reader how to split them. No state is shared between calls.
 */
#include "iso8211_writer.h"

#include <cstdio>

namespace iso8211w {

namespace {

// The width is a minimum: number(57, 5) is "00057", but number(1234, 3) is "1234" and lengthens
// its directory entry, so the widths must suit the data.
std::string number(long value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*ld", width, value);
  return buf;
}

// A longer tag is cut and a shorter one filled with blanks, since directory entries have a fixed
// width.
std::string pad_tag(const std::string &tag, int size) {
  std::string t = tag.substr(0, size);
  t.resize(size, ' ');
  return t;
}

// Directory and field area for a list of (tag, bytes); fills base address.
void lay_out(const std::vector<std::pair<std::string, std::string>> &fields,
             int size_len, int size_pos, int size_tag, std::string *directory,
             std::string *area) {
  // The position is the area's size before the field is appended, so the entry must be written
  // first. With widths 3 and 4, fields of 7 and 12 bytes get "007" "0000" and "012" "0007".
  for (const auto &f : fields) {
    *directory += pad_tag(f.first, size_tag);
    *directory += number(static_cast<long>(f.second.size()), size_len);
    *directory += number(static_cast<long>(area->size()), size_pos);
    *area += f.second;
  }
  *directory += FT;
}

}  // namespace

DdrField ddr_field(const std::string &tag, const std::string &controls,
                   const std::string &descriptor, const std::string &format) {
  return ddr_field(tag, controls, descriptor, format, tag + " FIELD");
}

DdrField ddr_field(const std::string &tag, const std::string &controls,
                   const std::string &descriptor, const std::string &format,
                   const std::string &name) {
  DdrField f;
  f.tag = tag;
  f.controls = controls;
  f.name = name;
  f.descriptor = descriptor;
  f.format = format;
  return f;
}

DdrField control_field_0000(const std::string &name) {
  DdrField f;
  f.tag = "0000";
  f.controls = "0000;&";
  f.name = name;
  f.use_raw = true;
  // Raw bytes leave out the unit terminators that ddr_bytes would put around descriptor and
  // format, and keep the controls at level 1 too. They are fixed here: changing name or controls
  // afterwards does not alter the output.
  f.raw = f.controls + name + FT;
  return f;
}

DdrField record_id_field_0001() {
  DdrField f;
  f.tag = "0001";
  f.controls = "0100;&";
  f.name = "DDF RECORD IDENTIFIER";
  f.use_raw = true;
  f.raw = f.controls + f.name + FT;
  return f;
}

std::string ddr_bytes(const std::vector<DdrField> &fields,
                      const DdrOptions &o) {
  std::vector<std::pair<std::string, std::string>> laid;
  for (const DdrField &f : fields) {
    std::string data;
    if (f.use_raw) {
      data = f.raw;
    } else if (o.level == 1) {
      data = f.name + FT;
    } else {
      // Both unit terminators are written even when descriptor or format is empty, so the parts
      // can still be told apart.
      data = f.controls + f.name + UT + f.descriptor + UT + f.format + FT;
    }
    laid.emplace_back(f.tag, data);
  }
  std::string directory, area;
  lay_out(laid, o.size_of_length, o.size_of_position, o.size_of_tag, &directory,
          &area);
  // 24 is the leader's length, which holds while field_control_length has 2 characters (or is
  // empty) and char_set has 3. For the two default control fields alone the directory is 2 * 11 +
  // 1 = 23 bytes and the area 18 + 28 = 46, so base is 47 and total 93.
  const long base = 24 + static_cast<long>(directory.size());
  const long total = base + static_cast<long>(area.size());

  std::string fcl = o.field_control_length;
  if (fcl.empty()) fcl = o.level == 1 ? "00" : "06";
  std::string leader;
  leader += o.zero_record_length ? std::string("00000") : number(total, 5);
  leader += static_cast<char>('0' + o.level);
  leader += 'L';
  leader += o.inline_code_extension;
  leader += o.version;
  leader += o.application;
  leader += fcl;
  leader += number(base, 5);
  leader += o.char_set;
  // Adding to '0' gives one digit, so these sizes must lie between 0 and 9.
  leader += static_cast<char>('0' + o.size_of_length);
  leader += static_cast<char>('0' + o.size_of_position);
  leader += '0';
  leader += static_cast<char>('0' + o.size_of_tag);
  return leader + directory + area;
}

std::string ddr_with(const std::vector<DdrField> &fields,
                     const DdrOptions &options) {
  std::vector<DdrField> all = {control_field_0000(), record_id_field_0001()};
  all.insert(all.end(), fields.begin(), fields.end());
  return ddr_bytes(all, options);
}

std::string record_bytes(const std::vector<DataField> &fields,
                         const RecordOptions &o) {
  std::vector<std::pair<std::string, std::string>> laid;
  for (const DataField &f : fields)
    laid.emplace_back(f.tag, f.add_terminator ? f.data + FT : f.data);
  std::string directory, area;
  lay_out(laid, o.size_of_length, o.size_of_position, o.size_of_tag, &directory,
          &area);
  const long base = 24 + static_cast<long>(directory.size());
  const long total = base + static_cast<long>(area.size());

  // The blanks fill the places a descriptive record uses for other codes, keeping this leader at
  // 24 bytes as base assumes.
  std::string leader;
  leader += o.zero_record_length ? std::string("00000") : number(total, 5);
  leader += ' ';
  leader += o.leader_id;
  leader += "     ";
  leader += number(base, 5);
  leader += "   ";
  leader += static_cast<char>('0' + o.size_of_length);
  leader += static_cast<char>('0' + o.size_of_position);
  leader += '0';
  leader += static_cast<char>('0' + o.size_of_tag);
  return leader + directory + area;
}

std::string field_area_bytes(const std::vector<DataField> &fields) {
  std::string area;
  for (const DataField &f : fields) {
    area += f.data;
    if (f.add_terminator) area += FT;
  }
  return area;
}

// Nothing follows the last part; the field terminator comes from DataField. Empty parts keep their
// place: "A", "", "B" gives A, two terminators, B.
std::string units(const std::vector<std::string> &parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += UT;
    out += parts[i];
  }
  return out;
}

// Negative values come out in two's complement, -32767 as 80 01; bits above the lowest 16 are
// dropped.
std::string be16(int value) {
  std::string s(2, '\0');
  s[0] = static_cast<char>((value >> 8) & 0xFF);
  s[1] = static_cast<char>(value & 0xFF);
  return s;
}

std::string be32(long value) {
  // Unsigned, so that shifting a negative value is well defined; where long has 64 bits, the upper
  // half is dropped.
  const unsigned long v = static_cast<unsigned long>(value);
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  return s;
}

bool write_file(const std::string &path, const std::string &bytes) {
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that the file is closed even after a short write. Its result counts
  // because buffered bytes may not reach the disk until then. A failed write can leave a partial
  // file behind.
  return std::fclose(f) == 0 && ok;
}

}  // namespace iso8211w
