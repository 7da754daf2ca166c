/*
** subfield_cutting.cpp — cutting one subfield value out of a field:
** delimited text, fixed-width text, binary bits (packed across byte
** boundaries when widths are not whole bytes) and binary values that carry
** their own length.
**
** Every cut reads only between the cursor and END (the end of the field),
** and a value longer than DDF_SCRATCH_SIZE bytes fails the cut.  A cut
** tells where its value stands; nothing is copied.
*/
#include <cstring>

#include "reader_internal.h"

namespace iso8211 {

int cut_delimited(Cursor *cursor, Cursor end, char delimiter, Cursor *value,
                  long *length) {
  const unsigned char d = static_cast<unsigned char>(delimiter);
  /* The search stops at a NUL byte. */
  for (Cursor p = *cursor; p < end && *p; ++p) {
    if (*p != d && *p != DDF_FIELD_TERMINATOR) continue;
    /* At the delimiter the value is the text before it; at a field
    ** terminator that comes first, the text up to and including it. */
    const long n = (p - *cursor) + (*p == d ? 0 : 1);
    if (n > DDF_SCRATCH_SIZE) return 0;
    *value = *cursor;
    *length = n;
    *cursor = p + 1;
    return 1;
  }
  return 0;
}

namespace {

/* WIDTH characters, of which only the last may be the field terminator. */
int cut_fixed_chars(Cursor *cursor, Cursor end, int width, Cursor *value,
                    long *length) {
  if (width < 1 || width > DDF_SCRATCH_SIZE) return 0;
  const long available = end - *cursor;
  const long scan = available < width ? available : width;
  const void *ft =
      std::memchr(*cursor, DDF_FIELD_TERMINATOR, static_cast<size_t>(scan));
  if (ft) {
    /* Only the width-th character may be the field terminator: the value
    ** is then the characters before it and the terminator. */
    if (static_cast<Cursor>(ft) - *cursor != width - 1) return 0;
  } else if (available < width ||
             std::memchr(*cursor, 0, static_cast<size_t>(width))) {
    return 0;
  }
  *value = *cursor;
  *length = width;
  *cursor += width;
  return 1;
}

/* A binary value that carries its own length: one digit D, D digits of a
** bit count b, then ceil(b / 8) bytes.  From the AVAILABLE bytes at P:
** *DIGITS gets D and *BITS gets b (the digits read up to the first
** non-digit).  False when the first byte is not a digit or fewer than D
** digits follow it. */
bool self_sized_binary(const unsigned char *p, long available, int *digits,
                       long *bits) {
  if (available < 1 || p[0] < '0' || p[0] > '9') return false;
  const int d = p[0] - '0';
  if (available - 1 < d) return false;
  long b = 0;
  for (int i = 1; i <= d && p[i] >= '0' && p[i] <= '9'; ++i)
    b = b * 10 + (p[i] - '0');
  *digits = d;
  *bits = b;
  return true;
}

}  // namespace

/* The bits of a binary subfield follow one another without regard to
** bytes: the o bits of the byte before the cursor that the last subfield
** left (the bit offset) come first, then the bytes at the cursor. */
int cut_binary_bits(ReaderFile *file, Cursor *cursor, Cursor end, int width,
                    Cursor *start, int *shift) {
  if (width < 1) return 0;
  const long n = (static_cast<long>(width) + 7) / 8;
  const int o = file->bit_offset;
  const long available = end - *cursor;
  if (n > DDF_SCRATCH_SIZE) return 0;

  if (o == 0) {
    if (available < n) return 0;
    *start = *cursor;
    *shift = 0;
    *cursor += n;
    const int r = width % 8;
    if (r != 0) file->bit_offset = 8 - r;
  } else if (o < width) {
    const long taken = (static_cast<long>(width - o) + 7) / 8;
    if (available < taken) return 0;
    *start = *cursor - 1;
    *shift = 8 - o;
    *cursor += taken;
    const int r2 = (width - o) % 8;
    file->bit_offset = r2 != 0 ? 8 - r2 : 0;
  } else {
    /* All bits come from the byte before the cursor. */
    *start = *cursor - 1;
    *shift = 8 - o;
    file->bit_offset = o - width;
  }
  return 1;
}

int cut_subfield(ReaderFile *file, Cursor *cursor, Cursor end, char type,
                 int width, char delimiter, Cursor *value, long *length) {
  file->bit_offset = 0;
  const bool binary = type == 'B';
  if (width > 0) return cut_fixed_chars(cursor, end, width, value, length);
  if (!binary) {
    const char d =
        delimiter ? delimiter : static_cast<char>(DDF_UNIT_TERMINATOR);
    return cut_delimited(cursor, end, d, value, length);
  }

  /* A binary value that carries its own length: its digits, then its data
  ** bytes, which start on a byte boundary.  The bits of its last byte past
  ** its bit count are cleared where they stand (no other value holds that
  ** byte), so that delivery hands the value out as it is. */
  int d = 0;
  long bits = 0;
  if (!self_sized_binary(*cursor, end - *cursor, &d, &bits)) return 0;
  const long data_bytes = (bits + 7) / 8;
  if (1 + d + data_bytes > DDF_SCRATCH_SIZE) return 0;
  if (end - *cursor - 1 - d < data_bytes) return 0;
  *value = *cursor;
  *length = 1 + d + data_bytes;
  if (bits % 8) {
    char &last = file->field_area[static_cast<size_t>(
        *cursor + *length - 1 -
        reinterpret_cast<Cursor>(file->field_area.data()))];
    last = static_cast<char>(static_cast<unsigned char>(last) &
                             (0xFF << (8 - bits % 8)));
  }
  *cursor += *length;
  return 1;
}

}  // namespace iso8211
