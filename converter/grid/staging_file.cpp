#include "grid/staging_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "os/os_direct_io.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool finish_staging_writes(const StagingFile &staging) {
  return seek_directly(staging.file, 0);
}

void begin_staging(StagingWriter &writer, const StagingFile &staging) {
  writer.staging = &staging;
  FILE *file = staging.file;
  writer.buffer.resize(size_t(1) << 16);
  writer.used = 0;
  writer.at = writer.end = 0;
  if (file && !seek_directly(file, 0)) writer.failed = true;
}

void reserve_staging(StagingWriter &writer, int64_t values) {
  if (writer.staging->file)
    reserve_directly(writer.staging->file, values * kStagedValueBytes);
}

bool flush_staging(StagingWriter &writer) {
  if (writer.staging->file && writer.used && !writer.failed &&
      !write_directly(writer.staging->file, writer.buffer.data(), writer.used))
    writer.failed = true;
  writer.at += int64_t(writer.used);
  writer.end = std::max(writer.end, writer.at);
  writer.used = 0;
  return !writer.failed;
}

bool end_staging(StagingWriter &writer) {
  flush_staging(writer);
  if (!writer.staging->file) return !writer.failed;
  if (!cut_directly(writer.staging->file, writer.end)) writer.failed = true;
  return !writer.failed;
}

void append_staged_shorts(StagingWriter &writer, const unsigned char *bytes,
                          int64_t n, ByteOrder order) {
  while (n > 0) {
    size_t take = 0;
    unsigned char *at = staging_room(writer, n, &take);
    copy_binary_uint16s(at, kStagedByteOrder, bytes, order, take);
    staged_values(writer, take);
    bytes += take * kStagedValueBytes;
    n -= int64_t(take);
  }
}

bool move_staging_writes(StagingWriter &writer, int64_t value_index) {
  if (!flush_staging(writer)) return false;
  writer.at = value_index * kStagedValueBytes;
  if (!seek_directly(writer.staging->file, writer.at)) writer.failed = true;
  return !writer.failed;
}

void begin_cell_strips(CellStrips &strips, const StagingFile &staging,
                       int32_t rows, int32_t columns, int64_t budget) {
  strips.staging = &staging;
  FILE *file = staging.file;
  strips.rows = rows;
  strips.columns = columns;
  const int64_t size = file ? size_directly(file) : -1;
  strips.cells_in_file = size > 0 ? size / kStagedValueBytes : 0;
  const int64_t row_bytes = int64_t(rows) * kStagedValueBytes;
  strips.strip_width = int32_t(
      std::max<int64_t>(1, std::min<int64_t>(columns, budget / row_bytes)));
  strips.first_column = 0;
  strips.held_width = 0;
  strips.values.clear();
  strips.read_failed = false;
  strips.read_error = 0;
}

namespace {

// Reads up to COUNT values starting at cell index FIRST into OUT; values the
// file does not hold are filled with the missing elevation.
void read_values(CellStrips &s, int64_t first, int64_t count,
                 unsigned char *out) {
  int64_t available =
      std::max<int64_t>(0, std::min(count, s.cells_in_file - first));
  size_t got = 0;
  if (available > 0) {
    errno = 0;
    got = read_directly_at(s.staging->file, first * kStagedValueBytes, out,
                           size_t(available) * kStagedValueBytes) /
          kStagedValueBytes;
    if (int64_t(got) < available && !s.read_failed) {
      s.read_failed = true;
      s.read_error = errno;
    }
  }
  const uint16_t missing = static_cast<uint16_t>(kMissingElevation);
  for (int64_t i = int64_t(got); i < count; ++i)
    put_binary_uint16(out + kStagedValueBytes * i, missing, kStagedByteOrder);
}

// The staged value whose two bytes begin at B, raised to the missing
// elevation when below it.
int16_t staged_value(const unsigned char *b) {
  const int16_t value = binary_int16(b, kStagedByteOrder);
  return value < kMissingElevation ? int16_t(kMissingElevation) : value;
}

#if defined(__SSE2__)
static_assert(kMachineByteOrder == kStagedByteOrder,
              "the blocks are loaded as the machine's own 16-bit integers");

// Eight columns of eight rows: ROW[j] points at row j's eight values, and
// OUT[m * STRIDE + j] receives column m's value of row j, raised to the
// missing elevation when below it.
void transpose_8x8(const unsigned char *const row[8], int16_t *out,
                   size_t stride) {
  const __m128i lowest = _mm_set1_epi16(int16_t(kMissingElevation));
  __m128i a[8];
  for (int j = 0; j < 8; ++j)
    a[j] = _mm_max_epi16(
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(row[j])), lowest);
  __m128i t[8], u[8];
  for (int j = 0; j < 4; ++j) {
    t[2 * j] = _mm_unpacklo_epi16(a[2 * j], a[2 * j + 1]);
    t[2 * j + 1] = _mm_unpackhi_epi16(a[2 * j], a[2 * j + 1]);
  }
  for (int h = 0; h < 2; ++h) {
    const int b = 4 * h;
    u[b] = _mm_unpacklo_epi32(t[b], t[b + 2]);
    u[b + 1] = _mm_unpackhi_epi32(t[b], t[b + 2]);
    u[b + 2] = _mm_unpacklo_epi32(t[b + 1], t[b + 3]);
    u[b + 3] = _mm_unpackhi_epi32(t[b + 1], t[b + 3]);
  }
  for (int m = 0; m < 4; ++m) {
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + size_t(2 * m) * stride),
                     _mm_unpacklo_epi64(u[m], u[m + 4]));
    _mm_storeu_si128(
        reinterpret_cast<__m128i *>(out + size_t(2 * m + 1) * stride),
        _mm_unpackhi_epi64(u[m], u[m + 4]));
  }
}
#endif

// Puts the N rows read into RUN, from row FIRST_ROW (from 0, north first)
// on and ROW_STEP values apart, into the strip's columns FIRST to
// FIRST + COUNT - 1 (from 0): each column holds its rows southernmost
// first, so the northernmost row read lands last.
void turn_rows_into_columns(CellStrips &s, const unsigned char *run,
                            size_t row_step, int32_t first_row, int32_t n,
                            int32_t first, int32_t count) {
  const size_t rows = size_t(s.rows);
  auto row_at = [&](int32_t k) { return run + size_t(k) * row_step * 2; };
  auto column_at = [&](int32_t m) {
    return s.values.data() + size_t(first + m) * rows;
  };
  int32_t k = 0;
#if defined(__SSE2__)
  // Blocks of eight rows by eight columns are turned around in registers
  // (the staged values are in the machine's own order); the rows go
  // in from the southernmost so that each column's eight come out in order.
  for (; k + 8 <= n; k += 8) {
    const size_t south = rows - size_t(first_row + k + 8);
    const unsigned char *rows8[8];
    for (int j = 0; j < 8; ++j) rows8[j] = row_at(k + 7 - j);
    int32_t m = 0;
    for (; m + 8 <= count; m += 8) {
      transpose_8x8(rows8, column_at(m) + south, rows);
      for (int j = 0; j < 8; ++j) rows8[j] += 8 * kStagedValueBytes;
    }
    for (; m < count; ++m)
      for (int j = 0; j < 8; ++j)
        column_at(m)[south + size_t(j)] =
            staged_value(row_at(k + 7 - j) + size_t(m) * kStagedValueBytes);
  }
#endif
  for (; k < n; ++k) {
    const unsigned char *row = row_at(k);
    const size_t at = rows - 1 - size_t(first_row + k);
    for (int32_t m = 0; m < count; ++m)
      column_at(m)[at] = staged_value(row + size_t(m) * kStagedValueBytes);
  }
}

void load_strip(CellStrips &s, int32_t first_column) {
  const int32_t width = std::min(s.strip_width, s.columns - first_column + 1);
  s.values.resize(size_t(s.rows) * size_t(width));
  s.run.resize(kStripRunBytes);
  // The strip is read a piece of its columns at a time, a run of rows at
  // once, and each piece is turned into the strip's columns while it is
  // still in the cache.  A piece is narrow enough for at least eight rows
  // of it to fit the run buffer.
  const int32_t piece_columns = int32_t(std::min<size_t>(
      size_t(width), kStripRunBytes / (8 * kStagedValueBytes)));
  for (int32_t c = 0; c < width; c += piece_columns) {
    const int32_t count = std::min(piece_columns, width - c);
    const size_t piece_bytes = size_t(count) * kStagedValueBytes;
    const size_t file_row_bytes = size_t(s.columns) * kStagedValueBytes;
    // A piece's part of each row lies apart from the next one, and each
    // read costs a system call: while the rest of each row is no more than
    // a few KiB, a run of rows is read as one stretch of the file, from
    // the piece's first cell in the first row to its last cell in the last,
    // and the piece is picked out of it.
    const bool stretch = file_row_bytes - piece_bytes <= kStripSkipBytes &&
                         file_row_bytes <= kStripRunBytes;
    const size_t fit = stretch
                           ? (kStripRunBytes - piece_bytes) / file_row_bytes + 1
                           : kStripRunBytes / piece_bytes;
    // Whole blocks of eight rows: rows left over are turned one by one.
    const int32_t run_rows =
        int32_t(std::min<size_t>(size_t(s.rows), fit < 8 ? fit : fit / 8 * 8));
    for (int32_t r = 0; r < s.rows; r += run_rows) {
      const int32_t n = std::min(run_rows, s.rows - r);
      const int64_t first = int64_t(r) * s.columns + (first_column - 1) + c;
      if (stretch) {
        read_values(s, first, int64_t(n - 1) * s.columns + count, s.run.data());
      } else {
        for (int32_t k = 0; k < n; ++k)
          read_values(s, first + int64_t(k) * s.columns, count,
                      s.run.data() + size_t(k) * piece_bytes);
      }
      turn_rows_into_columns(s, s.run.data(),
                             stretch ? size_t(s.columns) : size_t(count), r, n,
                             c, count);
    }
  }
  s.first_column = first_column;
  s.held_width = width;
}

}  // namespace

int16_t *staged_column(CellStrips &s, int32_t column) {
  if (s.first_column == 0 || column < s.first_column ||
      column >= s.first_column + s.held_width)
    load_strip(s, column);
  return s.values.data() + size_t(column - s.first_column) * size_t(s.rows);
}
