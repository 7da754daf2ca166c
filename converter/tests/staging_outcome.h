// staging_outcome.h — what one staging pass gave, as one text: the staged
// bytes, the console, the DEM text, whether the grid is incomplete and
// every field of CellStaging, so that the two ways of taking the cells
// compare whole (the staging test and the staging fuzzer).
#ifndef CONVERTER_TESTS_STAGING_OUTCOME_H
#define CONVERTER_TESTS_STAGING_OUTCOME_H

#include <cstdint>
#include <string>

#include "grid/cell_staging.h"

inline std::string staging_outcome_text(const std::string &staged_bytes,
                                        const std::string &console,
                                        const std::string &dem_text,
                                        bool grid_incomplete,
                                        const CellStaging &r) {
  // A field added to CellStaging stops this from compiling until it is
  // named here too.
  const auto &[opened, module_complete, write_failed, cells_given, rows_given,
               short_rows, long_rows, widest_row, rows_out_of_range,
               rows_repeated, rows_missing, clamped] = r;
  std::string out = staged_bytes + "|" + console + "|" + dem_text + "|";
  for (int64_t n : {int64_t(opened), int64_t(module_complete),
                    int64_t(write_failed), cells_given, rows_given, short_rows,
                    long_rows, widest_row, rows_out_of_range, rows_repeated,
                    rows_missing, clamped, int64_t(grid_incomplete)})
    out += std::to_string(n) + ",";
  return out;
}

#endif
