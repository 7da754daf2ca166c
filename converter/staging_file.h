// staging_file.h — the staging file random.fil: every cell of the grid as a
// 16-bit value, least significant byte first, row after row from north to
// south and within a row from west to east, without header or gaps.  The
// cell of row r and column c (both from 1) starts at ((r-1) * C + c-1) * 2.
//
// The run opens the file as its own: a symbolic link planted under the name
// is not followed, and the file is held exclusively (an advisory lock, or
// no sharing on Win32) from the open to the end of the run, so that two
// runs in one folder cannot write into each other's cells.
//
// Writing appends through a buffer; a failed write is remembered.  Reading
// serves the DEM writer, which wants the grid column by column: it loads a
// strip of whole columns at a time (one read per run of rows that fit
// 256 KiB, or a single read when the strip is the whole grid), so memory
// stays bounded however large the grid is.
#ifndef CONVERTER_STAGING_FILE_H
#define CONVERTER_STAGING_FILE_H

#include <cstdint>
#include <cstdio>
#include <vector>

// Width of one staged value in bytes.
constexpr int kStagedValueBytes = 2;

// The value given to a cell that lies beyond the end of the staging file.
constexpr int kMissingElevation = -9999;

enum class StagingOpen { opened, in_use, failed };

// Opens NAME for reading and writing, creating it when missing, and takes
// the exclusive hold.  Its contents are kept until staging writes over
// them or empty_staging_file cuts them: the caller first makes sure that
// the file is none of its inputs.
StagingOpen open_own_staging_file(const char *name, FILE **file);

// Cuts FILE to length 0; false when it cannot be.
bool empty_staging_file(FILE *file);

// Hands everything written on to the file and goes back to its start for
// reading; false when a write failed.
bool finish_staging_writes(FILE *file);

// Staging writes over what the file held from its start on, and cuts it
// to the length written at the end: a file left by an earlier run keeps its
// disk blocks, which costs less than emptying it first and filling it anew.
struct StagingWriter {
  FILE *file = nullptr;
  std::vector<unsigned char> buffer;  // 64 KiB, filled from the start
  size_t used = 0;
  int64_t at = 0;   // where in the file the buffer goes
  int64_t end = 0;  // the bytes written so far reach up to here
  bool failed = false;  // a write to the file, or the cut, fell short
};

void begin_staging(StagingWriter &writer, FILE *file);
// False when this or an earlier write fell short.
bool flush_staging(StagingWriter &writer);
// Writes what is buffered and cuts the file to the length written; false
// when this or an earlier write, or the cut, failed.
bool end_staging(StagingWriter &writer);
// Writes what is buffered, then goes on writing at the value VALUE_INDEX
// (from 0) of the file; false when a write or the move failed.
bool move_staging_writes(StagingWriter &writer, int64_t value_index);
// Inline: the staging of the cells calls it once per cell.
inline void append_staged_value(StagingWriter &writer, int value) {
  if (writer.used + kStagedValueBytes > writer.buffer.size())
    flush_staging(writer);
  unsigned char *at = writer.buffer.data() + writer.used;
  at[0] = static_cast<unsigned char>(value & 0xFF);
  at[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
  writer.used += kStagedValueBytes;
}

// Appends N 2-byte values stored as pairs of bytes from BYTES on, the most
// significant byte of each first when MSB_FIRST, else last.
void append_staged_shorts(StagingWriter &writer, const unsigned char *bytes,
                          int64_t n, bool msb_first);

// A strip of whole columns of the staged grid held in memory.
struct CellStrips {
  FILE *file = nullptr;
  int32_t rows = 0;
  int32_t columns = 0;
  int64_t cells_in_file = 0;  // whole values the file holds
  int32_t strip_width = 1;    // columns per strip
  int32_t first_column = 0;  // first column of the strip held (from 1), 0: none
  int32_t held_width = 0;
  std::vector<unsigned char> bytes;  // rows × held_width values
  std::vector<unsigned char> run;    // a run of whole rows being read
};

// Bytes a strip may take.
constexpr int64_t kStripBudgetBytes = int64_t(2) << 20;
// Bytes of whole rows read at a time into a strip narrower than the grid.
constexpr size_t kStripRunBytes = size_t(256) << 10;
// Bytes outside the strip in each row above which the strip's parts of the
// rows are read one by one rather than in runs of whole rows.
constexpr size_t kStripSkipBytes = size_t(4) << 10;

// Prepares reading a grid of ROWS × COLUMNS (both at least 1) from FILE.
void begin_cell_strips(CellStrips &strips, FILE *file, int32_t rows,
                       int32_t columns, int64_t budget = kStripBudgetBytes);

// The cell of ROW (1 = northernmost) and COLUMN (1 = westernmost); cells
// beyond the end of the file are kMissingElevation.
int staged_cell(CellStrips &strips, int32_t row, int32_t column);

// The whole of COUNT columns from COLUMN on, each southernmost row first:
// OUT[k * STRIDE] is row R of column COLUMN + k, OUT[k * STRIDE + R-1] its
// row 1.  Taking several columns at once reads each row's part of them
// together.
void staged_columns(CellStrips &strips, int32_t column, int32_t count,
                    int16_t *out, size_t stride);

#endif
