// cell_width.h — how many bytes the cell module's cells take, as the
// staging will find them.
#ifndef CONVERTER_GRID_CELL_WIDTH_H
#define CONVERTER_GRID_CELL_WIDTH_H

#include <string>

// The length of the first binary subfield of 2 or 4 bytes in the module
// NAME (the first cell the staging takes), or 0 when there is none or the
// module cannot be read that far.  Reads only up to that subfield and
// prints nothing.
int first_cell_length(const std::string &name);

#endif
