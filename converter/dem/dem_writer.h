// dem_writer.h — the USGS DEM file from the transfer description and the
// staging file.
#ifndef CONVERTER_DEM_DEM_WRITER_H
#define CONVERTER_DEM_DEM_WRITER_H

#include <cstdint>
#include <string>

#include "torvelin.h"

// Writes the run's DEM text (the error texts gathered before), records A,
// B (one per column that holds a staged cell, up to WIDEST_ROW, the most
// cells one cell record gave) and C into run.dem, and the console report.
// False when a write to the DEM file failed; the writing stops at the
// first failure.  The bytes still buffered are the caller's to finish.
bool write_usgs_dem(ConversionRun &run, int64_t widest_row);

// Writes TEXT into DEM, each line feed as the line end ENDS.
void write_dem_text(DemOutput &dem, const std::string &text, LineEnds ends);

#endif
