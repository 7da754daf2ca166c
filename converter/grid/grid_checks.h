// grid_checks.h — whether the counts and cell sizes of the transfer
// description make a grid that a DEM can hold.
#ifndef CONVERTER_GRID_GRID_CHECKS_H
#define CONVERTER_GRID_GRID_CHECKS_H

#include "torvelin.h"

// Sets run.grid_incomplete when the row or column count is 0 or negative,
// or when the cell width or height is 0, negative or not finite (then
// after a message): the DEM can be written, but it describes no grid.
void check_grid_description(ConversionRun &run);

// False (after the message) when the grid claims more cells than the cell
// module's bytes can hold at 2 bytes a cell: counts that LDEF merely
// claims must not make the DEM grow beyond what the module justifies.
bool grid_fits_cell_module(const ConversionRun &run);

#endif
