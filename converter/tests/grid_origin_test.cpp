// Where the profiles start, in both behaviours.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dem/grid_origin.h"

namespace {

// raster_y is the post of the northernmost row, so the south edge lies (rows - 1) cells below it,
// not rows cells.
TransferDescription grid(double x, double y, int rows, double cell) {
  TransferDescription td;
  td.raster_x = x;
  td.raster_y = y;
  td.rows = rows;
  td.cell_width = td.cell_height = cell;
  return td;
}

}  // namespace

TEST(GridOrigin, SouthEdgeIsTheSouthernmostRowsPostSnappedToTheCellGrid) {
  // The south edge starts at 4000015 - 2 * 30 = 3999955.
  const TransferDescription td = grid(500005.0, 4000015.0, 3, 30.0);
  const GridOrigin dos = compute_grid_origin(td, Behaviour::dos);
  // 3999955 / 30 is cut to t = 133331, and dos takes (t + 1) * 30 = 3999960.
  EXPECT_DOUBLE_EQ(dos.y0, 3999960.0);
  EXPECT_DOUBLE_EQ(dos.x0, 500010.0);
  const GridOrigin win = compute_grid_origin(td, Behaviour::win32);
  // Win32 adds one cell to the value itself, 3999955 + 30, so the result stays off the grid.
  EXPECT_DOUBLE_EQ(win.y0, 3999985.0);
  EXPECT_DOUBLE_EQ(win.x0, 500035.0);
}

TEST(GridOrigin, AnOriginOnTheGridIsKept) {
  // 500010 is 16667 * 30 and 3999960 is 133332 * 30; an exact multiple must not be moved up a
  // cell.
  const TransferDescription td = grid(500010.0, 4000020.0, 3, 30.0);
  for (Behaviour b : {Behaviour::dos, Behaviour::win32}) {
    const GridOrigin o = compute_grid_origin(td, b);
    EXPECT_DOUBLE_EQ(o.x0, 500010.0);
    EXPECT_DOUBLE_EQ(o.y0, 3999960.0);
  }
  // The 472-row transfer at 666030, 5040720 puts its southernmost post at
  // 5026590.
  const GridOrigin o = compute_grid_origin(grid(666030.0, 5040720.0, 472, 30.0),
                                           Behaviour::win32);
  // 5040720 - 471 * 30 = 5026590, which is 167553 * 30.
  EXPECT_DOUBLE_EQ(o.y0, 5026590.0);
}

TEST(GridOrigin, UnusableCellSizesAndOriginsLeaveTheValueAsItIs) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (Behaviour b : {Behaviour::dos, Behaviour::win32}) {
    EXPECT_DOUBLE_EQ(snap_to_cell_grid(500005.0, 0.0, b), 500005.0);
    EXPECT_DOUBLE_EQ(snap_to_cell_grid(500005.0, -30.0, b), 500005.0);
    // Every ordered comparison with NaN is false, so a guard that only asks for d <= 0 would let
    // it through.
    EXPECT_DOUBLE_EQ(snap_to_cell_grid(500005.0, nan, b), 500005.0);
    EXPECT_DOUBLE_EQ(snap_to_cell_grid(500005.0, inf, b), 500005.0);
    // In C++ converting a double to an integer type that cannot hold it is undefined, so the range
    // has to be checked before t is formed.
    EXPECT_DOUBLE_EQ(snap_to_cell_grid(3e12, 1.0, b),
                     3e12);  // t beyond 32 bits
    EXPECT_TRUE(std::isinf(snap_to_cell_grid(inf, 30.0, b)));
  }
}

TEST(GridOrigin, NegativeValuesFollowEachRuleAsWritten) {
  // v = -45, d = 30: t = -1.
  EXPECT_DOUBLE_EQ(snap_to_cell_grid(-45.0, 30.0, Behaviour::dos), 0.0);
  EXPECT_DOUBLE_EQ(snap_to_cell_grid(-45.0, 30.0, Behaviour::win32), -45.0);
}
