// run_options.h — what the command line's options change in a run: the
// line ends of the DEM file and the value written for missing cells.
#ifndef CONVERTER_RUN_RUN_OPTIONS_H
#define CONVERTER_RUN_RUN_OPTIONS_H

#include "os/os_platform.h"

// What follows each 1024-character block of the DEM file.
enum class LineEnds { crlf, lf, none };

// A text-mode stream's line end: CR LF on Windows, LF alone elsewhere.
constexpr LineEnds kBuildLineEnds =
    kWindowsBuild ? LineEnds::crlf : LineEnds::lf;

// The missing elevation: what the grid is staged and read back with for
// void, fill and missing cells (everything below it), and what the DEM
// holds for them unless --missing-value says otherwise.
constexpr int kMissingElevation = -9999;
// The lowest value --missing-value takes.
constexpr int kLowestMissingValue = -32767;

struct RunOptions {
  LineEnds line_ends = kBuildLineEnds;
  // Written for void, fill and missing cells: kLowestMissingValue to
  // kMissingElevation.
  int missing_value = kMissingElevation;
};

#endif
