/*
** leaders.cpp — the byte-level reading primitives: leader items, leader
** numbers, blocks of bytes and directory entries.
*/
#include <climits>

#include "reader_internal.h"

namespace iso8211 {

namespace {

/* Reads of a record's bytes are done in chunks of at most this size. */
const long READ_CHUNK = 32767;

}  // namespace

int read_leader_chars(ByteSource &source, std::string *item, int n) {
  item->clear();
  for (int i = 0; i < n; ++i) {
    const int c = source.next();
    if (c == EOF) return 0;
    if (c == DDF_FIELD_TERMINATOR) return i == n - 1 ? 1 : 0;
    item->push_back(static_cast<char>(c));
  }
  return 1;
}

int read_leader_char(ByteSource &source, char *value) {
  std::string item;
  if (!read_leader_chars(source, &item, 1)) return 0;
  *value = item.empty() ? 0 : item[0];
  return 1;
}

int read_leader_tail(ByteSource &source, LeaderTail *t) {
  return read_leader_number(source, 5, &t->base_address) &&
         read_leader_chars(source, &t->char_set, 3) &&
         read_leader_number(source, 1, &t->size_of_length) &&
         t->size_of_length >= 1 && t->size_of_length <= 9 &&
         read_leader_number(source, 1, &t->size_of_position) &&
         t->size_of_position >= 1 && t->size_of_position <= 9 &&
         read_leader_number(source, 1, &t->reserved) &&
         read_leader_number(source, 1, &t->size_of_tag) &&
         t->size_of_tag >= 1 && t->size_of_tag <= 7;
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
    if (v < INT_MAX) v = v * 10 + (*p - '0');
  }
  if (v > INT_MAX) v = INT_MAX;
  *value = static_cast<int>(negative ? -v : v);
  return any ? 1 : 0;
}

int read_leader_number(ByteSource &source, int n, int *value) {
  /* The item goes through a buffer of 12 characters. */
  if (n < 0 || n > 11) return 0;
  char buffer[12];
  int stored = 0;
  for (int i = 0; i < n; ++i) {
    const int c = source.next();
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

int read_directory_entry(ByteSource &source, const LeaderTail &map,
                         std::string *tag, int *length, int *position) {
  return read_leader_chars(source, tag, map.size_of_tag) &&
         read_leader_number(source, map.size_of_length, length) &&
         read_leader_number(source, map.size_of_position, position);
}

}  // namespace iso8211
