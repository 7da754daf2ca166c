/*
** leaders.cpp — the byte-level reading primitives: leader items, leader
** numbers, blocks of bytes and directory entries.
**
** Each primitive reads its bytes through a ByteSource.  The items are
** written once, over a kind of bytes: the stream's own (a data record's
** leader and directory, read for every record, so that this path costs no
** more than reading the stream) or the descriptive record's kept bytes.
*/
#include <climits>

#include "reader_internal.h"

namespace iso8211 {

namespace {

/* Reads of a record's bytes are done in chunks of at most this size. */
const long READ_CHUNK = 32767;

/* The two kinds of bytes a ByteSource reads. */
struct StreamBytes {
  FILE *stream;
  int next() { return std::getc(stream); }
};
struct KeptBytes {
  ByteSource &source;
  int next() { return source.next_kept(); }
};

template <class Bytes>
int leader_chars(Bytes bytes, std::string *item, int n) {
  item->clear();
  for (int i = 0; i < n; ++i) {
    const int c = bytes.next();
    if (c == EOF) return 0;
    if (c == DDF_FIELD_TERMINATOR) return i == n - 1 ? 1 : 0;
    item->push_back(static_cast<char>(c));
  }
  return 1;
}

template <class Bytes>
int leader_number(Bytes bytes, int n, int *value) {
  /* The item goes through a buffer of 12 characters. */
  if (n < 0 || n > 11) return 0;
  char buffer[12];
  int stored = 0;
  for (int i = 0; i < n; ++i) {
    const int c = bytes.next();
    if (c == EOF) return 0;
    if (c == DDF_FIELD_TERMINATOR) {
      if (i != n - 1) return 0;
      break;
    }
    buffer[stored++] = static_cast<char>(c);
  }
  buffer[stored] = 0;
  scan_integer(buffer, value);
  return 1;
}

template <class Bytes>
int leader_tail(Bytes bytes, LeaderTail *t) {
  return leader_number(bytes, 5, &t->base_address) &&
         leader_chars(bytes, &t->char_set, 3) &&
         leader_number(bytes, 1, &t->size_of_length) &&
         t->size_of_length >= 1 && t->size_of_length <= 9 &&
         leader_number(bytes, 1, &t->size_of_position) &&
         t->size_of_position >= 1 && t->size_of_position <= 9 &&
         leader_number(bytes, 1, &t->reserved) &&
         leader_number(bytes, 1, &t->size_of_tag) && t->size_of_tag >= 1 &&
         t->size_of_tag <= 7;
}

template <class Bytes>
int directory_entry(Bytes bytes, const LeaderTail &map, std::string *tag,
                    int *length, int *position) {
  return leader_chars(bytes, tag, map.size_of_tag) &&
         leader_number(bytes, map.size_of_length, length) &&
         leader_number(bytes, map.size_of_position, position);
}

}  // namespace

int ByteSource::next_kept() {
  if (at < kept->size()) return static_cast<unsigned char>((*kept)[at++]);
  const int c = std::getc(stream);
  if (c != EOF) {
    kept->push_back(static_cast<char>(c));
    ++at;
  }
  return c;
}

int read_leader_chars(ByteSource &source, std::string *item, int n) {
  return source.kept ? leader_chars(KeptBytes{source}, item, n)
                     : leader_chars(StreamBytes{source.stream}, item, n);
}

int read_leader_char(ByteSource &source, char *value) {
  std::string item;
  if (!read_leader_chars(source, &item, 1)) return 0;
  *value = item.empty() ? 0 : item[0];
  return 1;
}

int read_leader_number(ByteSource &source, int n, int *value) {
  return source.kept ? leader_number(KeptBytes{source}, n, value)
                     : leader_number(StreamBytes{source.stream}, n, value);
}

int read_leader_tail(ByteSource &source, LeaderTail *tail) {
  return source.kept ? leader_tail(KeptBytes{source}, tail)
                     : leader_tail(StreamBytes{source.stream}, tail);
}

int read_directory_entry(ByteSource &source, const LeaderTail &map,
                         std::string *tag, int *length, int *position) {
  return source.kept
             ? directory_entry(KeptBytes{source}, map, tag, length, position)
             : directory_entry(StreamBytes{source.stream}, map, tag, length,
                               position);
}

int scan_integer(const char *text, int *value) {
  const char *p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long v = 0;
  bool any = false;
  for (; *p >= '0' && *p <= '9'; ++p) {
    any = true;
    // Digits stop being added once v reaches INT_MAX, so v cannot overflow however long the text
    // is: 99999999999 stops at 9999999999 and is then clamped to 2147483647.
    if (v < INT_MAX) v = v * 10 + (*p - '0');
  }
  if (v > INT_MAX) v = INT_MAX;
  *value = static_cast<int>(negative ? -v : v);
  return any ? 1 : 0;
}

int append_record_bytes(FILE *stream, std::string *buffer, long n) {
  if (n < 0) return 0;
  /* Grow chunk by chunk, so that a length that runs past the end of the
  ** file costs no more memory than one chunk beyond the file's bytes. */
  while (n > 0) {
    const long chunk = n < READ_CHUNK ? n : READ_CHUNK;
    const size_t at = buffer->size();
    buffer->resize(at + static_cast<size_t>(chunk));
    const size_t got =
        std::fread(&(*buffer)[at], 1, static_cast<size_t>(chunk), stream);
    if (got != static_cast<size_t>(chunk)) {
      // Drops the unfilled part of the chunk, so after a short read the buffer ends with the bytes
      // the file really had.
      buffer->resize(at + got);
      return 0;
    }
    n -= chunk;
  }
  return 1;
}

int read_record_bytes(FILE *stream, std::string *buffer, long n) {
  buffer->clear();
  return append_record_bytes(stream, buffer, n);
}

}  // namespace iso8211
