// The window-free arithmetic of the column drag header: where a column
// dragged to x would be dropped, the marker that shows it, and whether a
// drop moves the column at all.
#ifndef SIMULATOR_DRAGHEADERLOGIC_H
#define SIMULATOR_DRAGHEADERLOGIC_H

#include "WinTypes.h"

// The drop index for the pointer's x (header client coordinates), from the
// headings' widths taken when the drag started: the heading i with
// left <= x < left + width(i), walking from heading 0 at 0; nCount (after
// the last) when x lies right of every heading; 0 when x is 0 or less.
// *pnLeft gets the left edge of the drop position (the total width for
// nCount).
int FindDropIndex(const int* pWidths, int nCount, int x, int* pnLeft);

// The marker for a drop position whose left edge is x in a header nHeight
// high: a triangle whose point touches the bottom edge at x, and the area
// to invalidate to erase it again.
void GetDropMarker(int x, int nHeight, POINT triangle[3], RECT* pArea);

// Whether dropping column nDragColumn before position nDropIndex moves it:
// not before itself nor before its right neighbour.
BOOL DropMovesColumn(int nDragColumn, int nDropIndex);

#endif  // SIMULATOR_DRAGHEADERLOGIC_H
