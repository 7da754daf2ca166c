// grid_origin.h — where the DEM's profiles start.
//
// The raster origin of the transfer is the centre of its north-west cell.
// The profiles start at the west edge x0 = raster origin x and at the south
// edge y0 = raster origin y - (rows - 1) * cell height, the post of the
// southernmost row.  Each is then moved by a rule of its cell size that
// differs between the two behaviours: the DOS rule brings it onto the grid,
// the Win32 rule adds a whole cell.
#ifndef CONVERTER_DEM_GRID_ORIGIN_H
#define CONVERTER_DEM_GRID_ORIGIN_H

#include "run/behaviour.h"
#include "torvelin.h"

// Moves V by the rule of the behaviour for cell size D.  With t = V / D
// truncated toward zero to a 32-bit integer:
//   DOS:   when t * D != V, V becomes trunc(V / D + 1) * D;
//   Win32: when t * D < V, V becomes V + D (a whole cell more, not the
//          next multiple of D).
// A cell size that is 0, negative or not finite, a V that is not finite and
// a quotient beyond the 32-bit range leave V as it is.
double snap_to_cell_grid(double v, double d, Behaviour behaviour);

struct GridOrigin {
  double x0 = 0.0;  // west edge
  double y0 = 0.0;  // south edge
};

GridOrigin compute_grid_origin(const TransferDescription &td,
                               Behaviour behaviour);

#endif
