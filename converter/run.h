// run.h — the whole program: banner, names, readers, staging, DEM.
#ifndef CONVERTER_RUN_H
#define CONVERTER_RUN_H

#include <cstdio>

#include "run_options.h"

// Returns the exit code: 0 only when the DEM file holds the transfer's
// grid and every write to it and to random.fil succeeded.  Names missing
// from ARGV are read as words from INPUT.
int run_torvelin(int argc, char **argv, FILE *input,
                 const RunOptions &options = RunOptions());

#endif
