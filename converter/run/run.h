// run.h — the whole program: banner, names, readers, staging, DEM.
#ifndef CONVERTER_RUN_RUN_H
#define CONVERTER_RUN_RUN_H

#include <cstdio>
#include <string>
#include <vector>

#include "run/command_line.h"

// Where a run finds the files beside its transfer.
struct RunFiles {
  std::string archive;  // the archive the transfer was unpacked from, if any
  std::vector<std::string> members;  // the modules unpacked from it
  std::string staging_path = "random.fil";  // where random.fil is staged
  // Where messages say random.fil is when it is not in the current folder.
  std::string staging_folder_shown;
};

// Converts the transfer that LINE names and returns the exit code: 0 only
// when the DEM file holds the transfer's grid and every write to it and to
// random.fil succeeded.  Names missing from LINE are read as words from
// INPUT.  The DEM file appears under its name whole, or not at all.
int run_torvelin(const CommandLine &line, FILE *input,
                 const RunFiles &files = RunFiles());

#endif
