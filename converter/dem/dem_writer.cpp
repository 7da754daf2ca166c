// The DEM writer: record A from the transfer description, one record B per
// grid column from west to east built from the staging file, record C, and
// the console report.
#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "dem/dem_records.h"
#include "dem/dem_writer.h"
#include "dem/grid_origin.h"
#include "console/console.h"
#include "grid/staging_file.h"

namespace {

struct GridTotals {
  int minimum = 32767;
  int maximum = -32767;
  int64_t missing_count = 0;  // wide enough for any grid
};

// Writes column J from PROFILE[0..rows-1] (southernmost first, nothing
// below the missing elevation): leading and trailing voids are left out,
// interior ones written as the run's missing value.
void write_column(ConversionRun &run, long column, int16_t *profile, long rows,
                  const GridOrigin &origin, const TransferDescription &td,
                  GridTotals &totals) {
  long last = rows - 1;
  while (last > 0 && profile[last] == kMissingElevation) --last;
  long first = 0;
  while (first < last && profile[first] == kMissingElevation) ++first;
  const int16_t missing = int16_t(run.options.missing_value);
  // The loops store unconditionally so that the compiler can vectorize them.
  if (missing != kMissingElevation)
    for (long i = first; i <= last; ++i)
      profile[i] = profile[i] == kMissingElevation ? missing : profile[i];

  int16_t low = 32767, high = -32767;
  for (long i = first; i <= last; ++i) {
    low = std::min(low, profile[i]);
    high = std::max(high, profile[i]);
  }
  // Only the voids of the profile's first block are counted.
  const long counted_end = std::min(first + kFirstBlockValues - 1, last);
  for (long i = first; i <= counted_end; ++i)
    if (profile[i] == missing) ++totals.missing_count;

  ProfileHeading heading;
  heading.column = column;
  heading.count = last - first + 1;
  heading.x = origin.x0 + double(column - 1) * td.cell_width;
  heading.y = origin.y0 + double(first) * td.cell_height;
  heading.minimum = low;
  heading.maximum = high;
  write_profile(run.dem, heading, profile + first, run.options.line_ends);

  totals.minimum = std::min<int>(totals.minimum, low);
  totals.maximum = std::max<int>(totals.maximum, high);
}

// The transfer as the DEM holds it when only PROFILES of its columns are
// written: the east corners move onto the last profile written (onto the
// west corners when there is none), so that record A, its profile count
// and the report describe the same grid.
TransferDescription as_written(const TransferDescription &td, long profiles) {
  TransferDescription written = td;
  if (profiles < td.columns) {
    const double width =
        profiles > 1 ? double(profiles - 1) * td.cell_width : 0.0;
    written.ne.x = td.nw.x + width;
    written.se.x = td.sw.x + width;
  }
  return written;
}

}  // namespace

void write_dem_text(DemOutput &dem, const std::string &text, LineEnds ends) {
  std::string bytes;
  bytes.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n' && ends == LineEnds::crlf) bytes += '\r';
    bytes += c;
  }
  put_dem_output(dem, bytes.data(), bytes.size());
}

bool write_usgs_dem(ConversionRun &run, int64_t widest_row) {
  const GridOrigin origin = compute_grid_origin(run.transfer, run.behaviour);
  GridTotals totals;
  const long rows = run.transfer.rows, columns = run.transfer.columns;

  // Profiles are written for the columns that hold at least one staged cell:
  // column J does when the staging file reaches its northernmost cell, the
  // J-th value of the file, and some cell record gave J cells.  So neither
  // a short staging file nor a column count that the cells do not bear out
  // can make the DEM grow beyond an honest one, and a grid without rows or
  // columns has no profiles at all.
  CellStrips strips;
  long profiles = 0;
  if (rows >= 1 && columns >= 1) {
    begin_cell_strips(strips, run.staging, int32_t(rows), int32_t(columns));
    profiles = long(std::min<int64_t>(
        std::min<int64_t>(columns, strips.cells_in_file), widest_row));
  }
  const TransferDescription td = as_written(run.transfer, profiles);
  DemOutput &dem = run.dem;
  const LineEnds ends = run.options.line_ends;
  write_dem_text(dem, run.dem_text, ends);
  run.dem_text.clear();  // it is in the DEM now
  reserve_dem_output(dem, dem.written + int64_t(dem.used) +
                              dem_bytes_at_most(profiles, rows, ends));

  write_record_a(dem, td, profiles, ends);
  if (!flush_dem_output(dem)) return false;

  print_text(format_text("it will take %4.1f rows of *'s to process this dem\n",
                         double(td.columns) * 0.0125));
  if (rows < 1 || columns < 1) {
    print_failure(
        format_text("\nGRID HAS NO CELLS (%ld ROWS, %ld COLUMNS): "
                    "NO PROFILES WRITTEN\n",
                    rows, columns));
  } else {
    const int64_t cells = int64_t(rows) * int64_t(columns);
    if (strips.cells_in_file < cells)
      print_failure(format_text(
          "\nTHE CELL MODULE GAVE %lld OF %lld CELLS: "
          "THE OTHERS ARE WRITTEN AS %d\n",
          static_cast<long long>(strips.cells_in_file),
          static_cast<long long>(cells), run.options.missing_value));
    if (profiles < columns)
      print_failure(
          format_text("\nCOLUMNS %ld TO %ld HOLD NO CELL AND ARE NOT "
                      "WRITTEN\n",
                      profiles + 1, columns));
    for (long j = 1; j <= profiles; ++j) {
      print_star();
      write_column(run, j, staged_column(strips, int32_t(j)), rows, origin, td,
                   totals);
      if (dem.failed) {
        errno = dem.error;
        return false;
      }
    }
    if (strips.read_failed) {
      print_failure(
          format_text("\nERROR READING random.fil: THE CELLS IT DID "
                      "NOT GIVE ARE WRITTEN AS %d\n",
                      run.options.missing_value));
      print_failure(reason_line(strips.read_error));
      run.grid_incomplete = true;
    }
  }

  write_record_c(dem, ends);
  if (!flush_dem_output(dem)) return false;

  print_text("\n    final output usgs dem:\n\n");
  print_text(format_text(" min:             %8d\n", totals.minimum));
  print_text(format_text(" max:             %8d\n", totals.maximum));
  print_text(format_text(" missing value:   %8d\n", run.options.missing_value));
  print_text(format_text(" missing count:   %8lld\n",
                         static_cast<long long>(totals.missing_count)));
  print_text(format_text(" rows:            %8ld\n", rows));
  print_text(format_text(" cols:            %8ld\n\n", profiles));
  print_text("   Quad Boundary \n");
  print_text(format_text("SW %12.2f %12.2f\n", td.sw.x, td.sw.y));
  print_text(format_text("NW %12.2f %12.2f\n", td.nw.x, td.nw.y));
  print_text(format_text("NE %12.2f %12.2f\n", td.ne.x, td.ne.y));
  print_text(format_text("SE %12.2f %12.2f\n", td.se.x, td.se.y));
  return true;
}
