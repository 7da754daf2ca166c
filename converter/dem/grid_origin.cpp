/*
 * Derives the southernmost row's y from the raster origin, then passes both edges through one
 * snapping rule.
 */
#include "dem/grid_origin.h"

#include <cmath>
#include <cstdint>

namespace {

// True when Q truncated toward zero fits a 32-bit integer.
bool fits_int32(double q) { return q > -2147483649.0 && q < 2147483648.0; }

}  // namespace

double snap_to_cell_grid(double v, double d, Behaviour behaviour) {
  if (!(d > 0.0) || !std::isfinite(d) || !std::isfinite(v)) return v;
  const double q = v / d;
  // Must precede the cast: converting an out-of-range double to int32_t is undefined.
  if (!fits_int32(q)) return v;
  const double t = double(int32_t(q));
  // With D = 10, V = 25 gives 30 for DOS, 35 otherwise; V = -25 gives -10 for DOS, else stays.
  if (behaviour == Behaviour::dos) {
    if (t * d != v) {
      if (!fits_int32(q + 1.0)) return v;
      v = double(int32_t(q + 1.0)) * d;
    }
  } else if (t * d < v) {
    v = v + d;
  }
  return v;
}

GridOrigin compute_grid_origin(const TransferDescription &td,
                               Behaviour behaviour) {
  GridOrigin origin;
  origin.x0 = snap_to_cell_grid(td.raster_x, td.cell_width, behaviour);
  const double south = td.raster_y - (double(td.rows) - 1.0) * td.cell_height;
  origin.y0 = snap_to_cell_grid(south, td.cell_height, behaviour);
  return origin;
}
