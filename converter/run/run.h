// run.h — the whole program: banner, names, readers, staging, DEM.
#ifndef CONVERTER_RUN_RUN_H
#define CONVERTER_RUN_RUN_H

#include <cstdio>
#include <string>

// Where a run finds the files beside its transfer.
struct RunFiles {
  std::string archive;  // the archive the transfer was unpacked from, if any
  std::string staging_path = "random.fil";  // where random.fil is staged
};

#include "run/run_options.h"

// Returns the exit code: 0 only when the DEM file holds the transfer's
// grid and every write to it and to random.fil succeeded.  Names missing
// from ARGV are read as words from INPUT.
int run_torvelin(int argc, char **argv, FILE *input,
                 const RunOptions &options = RunOptions(),
                 const RunFiles &files = RunFiles());

#endif
