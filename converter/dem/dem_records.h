// dem_records.h — the blocks of a USGS DEM file.
//
// A block is 1024 characters, blank-padded on the right, followed by the
// chosen line end: CR LF, LF alone or nothing (1026, 1025 or 1024 bytes).
// Record A is the header, each record B a profile (one grid column, south to
// north) in one or more blocks, record C the closing record.
#ifndef CONVERTER_DEM_DEM_RECORDS_H
#define CONVERTER_DEM_DEM_RECORDS_H

#include <cstdint>

#include "dem/dem_output.h"
#include "run/run_options.h"
#include "torvelin.h"

constexpr int kDemBlockChars = 1024;
constexpr int kFirstBlockValues = 146;  // elevations in a profile's first block
constexpr int kMoreBlockValues = 170;   // in each continuation block

// The bytes of a line end, and their count.
const char *line_end_bytes(LineEnds ends);
int line_end_length(LineEnds ends);

// The most bytes records A, C and PROFILES profiles of ROWS elevations
// take, each block ending in ENDS.
int64_t dem_bytes_at_most(long profiles, long rows, LineEnds ends);

// Each writer builds its blocks in place in OUT, each ending in ENDS.

// Record A for PROFILES profiles, with the grid origin's corners from TD.
void write_record_a(DemOutput &out, const TransferDescription &td,
                    long profiles, LineEnds ends);

// The heading of a profile's first block (its elevations follow).
struct ProfileHeading {
  long column = 0;  // from 1, west to east
  long count = 0;   // m: elevations in the profile
  double x = 0.0;   // of the first elevation
  double y = 0.0;
  double minimum = 0.0;
  double maximum = 0.0;
};

// Writes one profile: the first block with HEADING and up to 146 of the
// COUNT elevations in VALUES, then continuation blocks of up to 170.
void write_profile(DemOutput &out, const ProfileHeading &heading,
                   const int16_t *values, LineEnds ends);

void write_record_c(DemOutput &out, LineEnds ends);

#endif
