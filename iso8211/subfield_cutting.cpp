/*
** subfield_cutting.cpp — cutting one subfield value out of a field into the
** scratch buffer: delimited text, fixed-width text, binary bits (packed
** across byte boundaries when widths are not whole bytes) and binary
** values that carry their own length.
**
** Every cut reads only between the cursor and END (the end of the field),
** and a value longer than the scratch buffer fails the cut.
*/
#include <cstring>

#include "reader_internal.h"

namespace iso8211 {

int cut_delimited(Cursor *cursor, Cursor end, char delimiter, long *length) {
  const unsigned char d = static_cast<unsigned char>(delimiter);
  /* The search stops at a NUL byte. */
  for (Cursor p = *cursor; p < end && *p; ++p) {
    if (*p != d && *p != DDF_FIELD_TERMINATOR) continue;
    /* At the delimiter the value is the text before it; at a field
    ** terminator that comes first, the text up to and including it. */
    const long n = (p - *cursor) + (*p == d ? 0 : 1);
    if (n > DDF_SCRATCH_SIZE) return 0;
    std::memcpy(scratch_buffer, *cursor, static_cast<size_t>(n));
    scratch_buffer[n] = 0;
    *length = n;
    *cursor = p + 1;
    return 1;
  }
  return 0;
}

int cut_fixed_chars(Cursor *cursor, Cursor end, int width, long *length) {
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
  std::memcpy(scratch_buffer, *cursor, static_cast<size_t>(width));
  scratch_buffer[width] = 0;
  *length = width;
  *cursor += width;
  return 1;
}

int cut_binary_bits(ReaderFile *file, Cursor *cursor, Cursor end, int width,
                    unsigned char *out, long *bytes) {
  if (width < 1) return 0;
  const long n = (static_cast<long>(width) + 7) / 8;
  const int r = width % 8;
  const int o = file->bit_offset;
  const long available = end - *cursor;
  if (n > DDF_SCRATCH_SIZE) return 0;

  if (o == 0) {
    if (available < n) return 0;
    std::memcpy(out, *cursor, static_cast<size_t>(n));
    *cursor += n;
    if (r != 0) {
      /* The last byte's low bits belong to the next subfield. */
      file->bit_offset = 8 - r;
      file->saved_byte = static_cast<unsigned char>(out[n - 1] << r);
    }
  } else if (o < width) {
    /* The o saved bits, then the bits of the bytes taken. */
    const long taken = (static_cast<long>(width - o) + 7) / 8;
    if (available < taken) return 0;
    const Cursor in = *cursor;
    for (long i = 0; i < n; ++i) {
      const unsigned high =
          i == 0 ? file->saved_byte
                 : static_cast<unsigned>(in[i - 1] << (8 - o)) & 0xFF;
      const unsigned low = i < taken ? static_cast<unsigned>(in[i]) >> o : 0;
      out[i] = static_cast<unsigned char>(high | low);
    }
    const int r2 = (width - o) % 8;
    file->saved_byte = static_cast<unsigned char>(in[taken - 1] << r2);
    file->bit_offset = r2 != 0 ? 8 - r2 : 0;
    *cursor += taken;
  } else {
    /* All bits come from the saved byte. */
    out[0] = file->saved_byte;
    file->bit_offset = o - width;
    file->saved_byte = static_cast<unsigned char>(file->saved_byte << width);
  }
  if (r != 0) out[n - 1] &= static_cast<unsigned char>(0xFF << (8 - r));
  *bytes = n;
  return 1;
}

int cut_subfield(ReaderFile *file, Cursor *cursor, Cursor end, char type,
                 int *width, char delimiter, long *length) {
  const bool binary = type == 'B';
  if (!(binary && *width > 0)) file->bit_offset = 0;
  if (*width > 0) {
    if (!binary) return cut_fixed_chars(cursor, end, *width, length);
    if (!cut_binary_bits(file, cursor, end, *width, scratch_buffer, length))
      return 0;
    *width = static_cast<int>(*length);
    return 1;
  }
  if (!binary) {
    const char d =
        delimiter ? delimiter : static_cast<char>(DDF_UNIT_TERMINATOR);
    return cut_delimited(cursor, end, d, length);
  }

  /* A binary value that carries its own length: one digit D, D digits of
  ** bit count b, then the ceil(b / 8) data bytes. */
  if (*cursor >= end) return 0;
  const unsigned char digit = **cursor;
  if (digit < '0' || digit > '9') return 0;
  const int d = digit - '0';
  if (end - *cursor - 1 < d) return 0;
  long bits = 0;
  for (int i = 1; i <= d && (*cursor)[i] >= '0' && (*cursor)[i] <= '9'; ++i)
    bits = bits * 10 + ((*cursor)[i] - '0');
  if (1 + d + (bits + 7) / 8 > DDF_SCRATCH_SIZE) return 0;
  std::memcpy(scratch_buffer, *cursor, static_cast<size_t>(1 + d));
  *cursor += 1 + d;
  long data_bytes = 0;
  if (bits > 0 && !cut_binary_bits(file, cursor, end, static_cast<int>(bits),
                                   scratch_buffer + 1 + d, &data_bytes))
    return 0;
  *length = 1 + d + data_bytes;
  scratch_buffer[*length] = 0;
  *width = static_cast<int>(*length);
  file->bit_offset = 0;
  return 1;
}

}  // namespace iso8211
