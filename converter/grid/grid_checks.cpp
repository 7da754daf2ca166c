/*
 * Two separate checks on the transfer description: one marks the run's grid incomplete and lets
 * the run go on, the other only returns a verdict for its caller to act on.
 */
#include "grid/grid_checks.h"

#include <cmath>
#include <cstdint>

#include "console/console.h"
#include "grid/staging_file.h"

namespace {

// NaN fails the comparison; positive infinity passes it and needs the second test.
bool is_cell_size(double d) { return d > 0.0 && std::isfinite(d); }

}  // namespace

void check_grid_description(ConversionRun &run) {
  const TransferDescription &td = run.transfer;
  if (td.rows < 1 || td.columns < 1) run.grid_incomplete = true;
  if (!is_cell_size(td.cell_width) || !is_cell_size(td.cell_height)) {
    print_failure(format_text("\nCELL WIDTH %f AND HEIGHT %f DESCRIBE NO GRID\n",
                           td.cell_width, td.cell_height));
    run.grid_incomplete = true;
  }
}

bool grid_fits_cell_module(const ConversionRun &run) {
  const TransferDescription &td = run.transfer;
  const ModuleFile &cell = run.files.modules[kCell];
  // Counts below 1 and a negative size pass here, as they leave nothing to compare.
  if (td.rows < 1 || td.columns < 1 || cell.size < 0) return true;
  // Widened before multiplying: 70000 rows by 70000 columns make 4900000000 cells, beyond 32 bits.
  const int64_t cells = int64_t(td.rows) * int64_t(td.columns);
  if (module_can_hold(cells, cell.size)) return true;
  print_failure(format_text(
      "\nTHE GRID OF %ld ROWS AND %ld COLUMNS CLAIMS %lld CELLS, MORE THAN "
      "THE %lld BYTES OF %s CAN HOLD: NOTHING CONVERTED\n",
      long(td.rows), long(td.columns), static_cast<long long>(cells),
      static_cast<long long>(cell.size), shown_name(cell.name).c_str()));
  return false;
}
