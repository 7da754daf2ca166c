#include "grid/grid_checks.h"

#include <cmath>
#include <cstdint>

#include "os/os_identity.h"
#include "run/messages.h"
#include "transfer/module_reading.h"

namespace {

bool is_cell_size(double d) { return d > 0.0 && std::isfinite(d); }

}  // namespace

void check_grid_description(ConversionRun &run) {
  const TransferDescription &td = run.transfer;
  if (td.rows < 1 || td.columns < 1) run.grid_incomplete = true;
  if (!is_cell_size(td.cell_width) || !is_cell_size(td.cell_height)) {
    print_text(format_text("\nCELL WIDTH %f AND HEIGHT %f DESCRIBE NO GRID\n",
                           td.cell_width, td.cell_height));
    run.grid_incomplete = true;
  }
}

bool grid_fits_cell_module(const TransferDescription &td) {
  if (td.rows < 1 || td.columns < 1) return true;
  const std::string name = cell_module_name(td);
  int64_t size = -1;
  // A module gone missing is reported when it is staged.
  if (inspect_path(name, nullptr, &size) == PathKind::missing || size < 0)
    return true;
  const int64_t cells = int64_t(td.rows) * int64_t(td.columns);
  if (cells <= size / 2) return true;
  print_text(format_text(
      "\nTHE GRID OF %ld ROWS AND %ld COLUMNS CLAIMS %lld CELLS, MORE THAN "
      "THE %lld BYTES OF %s CAN HOLD: NOTHING CONVERTED\n",
      long(td.rows), long(td.columns), static_cast<long long>(cells),
      static_cast<long long>(size), name.c_str()));
  return false;
}
