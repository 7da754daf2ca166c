// cell_staging.h — the cell module's grid into the staging file.
//
// Each cell record fills its own row of the staging file: the row its
// CELL field's ROWI names, or else the row after those before it.  Extra
// cells are dropped and missing ones become the missing elevation, so one
// bad record cannot shift the rows after it; a row named twice keeps its
// first record, and a row no record names is missing elevations.  Cells of 2
// bytes are signed 16-bit values; cells of 4 bytes are IEEE reals when the DDSH
// format of the cell module is BFP32 and signed 32-bit integers otherwise,
// rounded to whole units (halves away from zero) and clamped to the 16-bit
// range that the staging file and the DEM hold.
#ifndef CONVERTER_GRID_CELL_STAGING_H
#define CONVERTER_GRID_CELL_STAGING_H

#include <cstdint>

#include "binary_values.h"
#include "torvelin.h"

// What one staging pass met.
struct CellStaging {
  bool opened = false;            // the cell module could be opened
  bool module_complete = false;   // read to its end without an error
  bool write_failed = false;      // a write to the staging file fell short
  int64_t cells_given = 0;        // cell values the module delivered
  int64_t rows_given = 0;         // records that held at least one cell
  int64_t short_rows = 0;         // of them, with fewer cells than columns
  int64_t long_rows = 0;          // with more
  int64_t widest_row = 0;         // the most cells one record gave
  int64_t rows_out_of_range = 0;  // records naming a row outside the grid
  int64_t rows_repeated = 0;      // records naming a row filled before
  int64_t rows_missing = 0;       // rows no numbered record filled
  int64_t clamped = 0;            // 4-byte values beyond the 16-bit range
};

// How the cells are taken from the reader: a record's binary cells at once
// (the usual way), or every subfield by itself.  Both stage the same bytes
// and print the same messages.
enum class CellReading { value_runs, one_by_one };

// Opens the run's cell module (run.files, kCell) as run.cell_module, taking
// runs of cells at once when VALUE_RUNS; false when it cannot be opened,
// after the staging's message when REPORT_FAILURE.
bool open_cell_module(ConversionRun &run, bool report_failure,
                      bool value_runs = true);

// Stages every cell of the cell module into the run's staging file and
// prints what did not fit the grid; the module is opened (READING says how
// its cells are taken) unless run.cell_module is open already, and closed
// at the end.  Sets run.grid_incomplete unless the module gave exactly
// rows × columns cells, columns in every record.
CellStaging stage_cell_values(ConversionRun &run,
                              CellReading reading = CellReading::value_runs);

// Two bytes to a signed 16-bit value: flag 1, the first byte most
// significant; flag 0, the second.  Always 1.
int decode_binary_short(const unsigned char bytes[2], int *value, int flag);

// Four bytes in ORDER to a cell value: an IEEE real (REAL true) or a signed
// 32-bit integer.  Reals are rounded to the nearest whole unit, halves away
// from zero; a value beyond the 16-bit range is clamped to it and *CLAMPED
// set.  A real that is not finite (infinities and NaN alike) gives the void
// value -32767.
int decode_binary_cell32(const unsigned char bytes[4], bool real,
                         ByteOrder order, bool *clamped);

// N 4-byte cells in ORDER from BYTES on, each decoded as
// decode_binary_cell32 decodes it, into N staged values (staging_file.h)
// from OUT on; the number of cells clamped.  In a tight loop, eight cells a
// step in SSE2 registers where the build has them.
int64_t decode_cell32_run(const unsigned char *bytes, int64_t n, bool real,
                          ByteOrder order, unsigned char *out);
// The same, a cell at a time in plain arithmetic: what builds without SSE2
// run.  Both give the same values and counts.
int64_t decode_cell32_run_scalar(const unsigned char *bytes, int64_t n,
                                 bool real, ByteOrder order,
                                 unsigned char *out);

// True when the transfer's DDSH says that its cells are 4-byte reals.
bool cells_are_reals(const TransferDescription &td);

#endif
