// run_options.h — what the command line's options change in a run: the
// line ends of the DEM file and the value written for missing cells.
#ifndef CONVERTER_RUN_RUN_OPTIONS_H
#define CONVERTER_RUN_RUN_OPTIONS_H

// What follows each 1024-character block of the DEM file.
enum class LineEnds { crlf, lf, none };

// A text-mode stream's line end: CR LF on Windows, LF alone on Linux.
#if defined(_WIN32)
constexpr LineEnds kBuildLineEnds = LineEnds::crlf;
#else
constexpr LineEnds kBuildLineEnds = LineEnds::lf;
#endif

constexpr int kLowestMissingValue = -32767;
constexpr int kDefaultMissingValue = -9999;

struct RunOptions {
  LineEnds line_ends = kBuildLineEnds;
  // Written for void, fill and missing cells: kLowestMissingValue to
  // kDefaultMissingValue.
  int missing_value = kDefaultMissingValue;
};

#endif
