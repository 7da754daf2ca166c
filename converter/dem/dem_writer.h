// dem_writer.h — the USGS DEM file from the transfer description and the
// staging file.
#ifndef CONVERTER_DEM_DEM_WRITER_H
#define CONVERTER_DEM_DEM_WRITER_H

#include "torvelin.h"

// Writes records A, B (one per column that holds a staged cell) and C, and
// the console report.  False when a write to the DEM file failed; the
// writing stops at the first failure.
bool write_usgs_dem(ConversionRun &run);

#endif
