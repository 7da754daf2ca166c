// staging_file.h — the staging file random.fil: every cell of the grid as a
// 16-bit value, least significant byte first, row after row from north to
// south and within a row from west to east, without header or gaps.  The
// cell of row r and column c (both from 1) starts at ((r-1) * C + c-1) * 2.
//
// The run opens the file as its own (os_files.h): a symbolic link planted
// under the name is not followed, and the file is held exclusively from the
// open to the end of the run, so that two runs in one folder cannot write
// into each other's cells.
//
// Writing appends through a buffer of 64 KiB, so that each write covers
// whole pages of the file; a failed write is remembered.  Reads and writes
// go straight to the descriptor (os_direct_io.h).  Reading
// serves the DEM writer, which wants the grid column by column: it loads a
// strip of whole columns at a time, so memory stays bounded however large
// the grid is.
#ifndef CONVERTER_GRID_STAGING_FILE_H
#define CONVERTER_GRID_STAGING_FILE_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "binary_values.h"
#include "os/os_identity.h"
#include "run/run_options.h"

// Width of one staged value in bytes, and their byte order: a grid of N
// cells needs a cell module of at least N * kStagedValueBytes bytes.
constexpr int kStagedValueBytes = 2;
constexpr ByteOrder kStagedByteOrder = ByteOrder::first_byte_least_significant;

// True when a grid of CELLS cells could lie in a module of MODULE_BYTES
// bytes, every cell taking at least kStagedValueBytes of them.
inline bool module_can_hold(int64_t cells, int64_t module_bytes) {
  return cells <= module_bytes / kStagedValueBytes;
}

// random.fil as the run holds it.
struct StagingFile {
  std::string path;
  FILE *file = nullptr;  // read and written through its descriptor
  bool created = false;  // by this run
  FileIdentity identity;
};

// Goes back to the file's start for reading; false when it cannot.
bool finish_staging_writes(const StagingFile &staging);

// Staging writes over what the file held from its start on, and cuts it
// to the length written at the end: a file left by an earlier run keeps its
// disk blocks, which costs less than emptying it first and filling it anew.
struct StagingWriter {
  const StagingFile *staging = nullptr;
  std::vector<unsigned char> buffer;  // 64 KiB, filled from the start
  size_t used = 0;
  int64_t at = 0;       // where in the file the buffer goes
  int64_t end = 0;      // the bytes written so far reach up to here
  bool failed = false;  // a write to the file, or the cut, fell short
};

void begin_staging(StagingWriter &writer, const StagingFile &staging);
// Reserves the file's blocks for VALUES staged values ahead of the writes
// (os_direct_io.h); end_staging's cut gives back those the writes did not
// reach.
void reserve_staging(StagingWriter &writer, int64_t values);
// False when this or an earlier write fell short.
bool flush_staging(StagingWriter &writer);
// Writes what is buffered and cuts the file to the length written; false
// when this or an earlier write, or the cut, failed.
bool end_staging(StagingWriter &writer);
// Writes what is buffered, then goes on writing at the value VALUE_INDEX
// (from 0) of the file; false when a write or the move failed.
bool move_staging_writes(StagingWriter &writer, int64_t value_index);
// Room at the end of the buffer for up to N values (N at least 1), after
// writing what is buffered when there is none: where they go, and in
// *ROOM how many fit (at least 1).  staged_values then counts those that
// were put there.
inline unsigned char *staging_room(StagingWriter &writer, int64_t n,
                                   size_t *room) {
  if (writer.used + kStagedValueBytes > writer.buffer.size())
    flush_staging(writer);
  const size_t free_values =
      (writer.buffer.size() - writer.used) / kStagedValueBytes;
  *room = n < int64_t(free_values) ? size_t(n) : free_values;
  return writer.buffer.data() + writer.used;
}
inline void staged_values(StagingWriter &writer, size_t n) {
  writer.used += n * kStagedValueBytes;
}
// Inline: the staging of the cells calls it once per cell.
inline void append_staged_value(StagingWriter &writer, int value) {
  size_t room = 0;
  unsigned char *at = staging_room(writer, 1, &room);
  put_binary_uint16(at, static_cast<uint16_t>(value & 0xFFFF),
                    kStagedByteOrder);
  staged_values(writer, 1);
}

// Appends N 2-byte values stored as pairs of bytes in ORDER from BYTES on.
void append_staged_shorts(StagingWriter &writer, const unsigned char *bytes,
                          int64_t n, ByteOrder order);

// A strip of whole columns of the staged grid held in memory, column after
// column, each from its southernmost row to its northernmost: the order of
// a DEM profile.
struct CellStrips {
  const StagingFile *staging = nullptr;
  int32_t rows = 0;
  int32_t columns = 0;
  int64_t cells_in_file = 0;  // whole values the file holds
  int32_t strip_width = 1;    // columns per strip
  int32_t first_column = 0;  // first column of the strip held (from 1), 0: none
  int32_t held_width = 0;
  std::vector<int16_t> values;     // held_width columns of rows values
  std::vector<unsigned char> run;  // rows being read
  // A read gave less than the file held when reading began; the cells it
  // did not give are kMissingElevation.  READ_ERROR is its errno, 0 when
  // the file had become shorter.
  bool read_failed = false;
  int read_error = 0;
};

// Bytes a strip may take.
constexpr int64_t kStripBudgetBytes = int64_t(3) << 20;
// Bytes of rows read at a time, and turned into columns while they are
// still in the cache.
constexpr size_t kStripRunBytes = size_t(64) << 10;
// Bytes outside a strip in each row above which the strip's parts of the
// rows are read one by one rather than in runs of whole rows.
constexpr size_t kStripSkipBytes = size_t(4) << 10;

// Prepares reading a grid of ROWS × COLUMNS (both at least 1) from STAGING.
void begin_cell_strips(CellStrips &strips, const StagingFile &staging,
                       int32_t rows,
                       int32_t columns, int64_t budget = kStripBudgetBytes);

// The ROWS cells of COLUMN (1 = westernmost), southernmost first, as a DEM
// profile takes them: values below kMissingElevation (void and fill codes)
// and cells beyond the end of the file are kMissingElevation.  The caller may
// change them: they are read again only when a column of another strip was
// asked for in between.
int16_t *staged_column(CellStrips &strips, int32_t column);

#endif
