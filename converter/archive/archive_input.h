// archive_input.h — torvelin on a transfer archive.
//
// SDTS elevation transfers were published as one archive each,
// NNNNNNN.DEM.SDTS.TAR.GZ, holding the transfer's .DDF modules.  Given such
// an archive in place of a base name, torvelin unpacks the modules into a
// private temporary folder, finds the base name from the catalogue module
// (....CATD.DDF) and the cell id from the cell module, and converts from
// that folder exactly as from any other, staging random.fil there too.  The
// folder is removed afterwards: only the DEM file is left.
#ifndef CONVERTER_ARCHIVE_ARCHIVE_INPUT_H
#define CONVERTER_ARCHIVE_ARCHIVE_INPUT_H

#include <cstdio>
#include <string>
#include <vector>

#include "run/command_line.h"

// True when NAME is an existing regular file whose name ends in .tar,
// .tar.gz or .tgz, in any case.  No transfer base name looks like that.
bool is_transfer_archive(const std::string &name);

// True when the member name NAME stays inside the folder it is unpacked in:
// not absolute (no leading / or \, no drive letter) and no ".." part.
bool is_safe_member_name(const std::string &name);

// The output name the run takes when none is given: the archive's file
// name without its archive ending and without a .DEM.SDTS (any case)
// before it, so 1234567.DEM.SDTS.TAR.GZ gives 1234567 and
// 2021_north.tar.gz 2021_north.
std::string default_output_name(const std::string &archive);

// True when LINE's names are two or more existing archives and nothing else.
bool names_several_archives(const CommandLine &line);

// False (after the message) when LINE, whose first name is an archive,
// goes on with a name that only several archives would explain: an OUTPUT
// that is an existing archive, or a CELL_ID of more than two characters.
bool archive_line_makes_sense(const CommandLine &line);

// "torvelin ARCHIVE ARCHIVE...": each archive converted in turn as
// "torvelin ARCHIVE" alone converts it, to its default output name; a
// failed one does not stop the others, and an archive whose default output
// name an earlier one took is refused.  Then a line for every archive that
// gave no DEM; the exit code is 0 only when every archive gave one.
int run_torvelin_on_archives(const CommandLine &line, FILE *input);

// What the module names of a transfer tell about it.
struct TransferNames {
  std::string prefix;  // what the catalogue's name begins with
  std::vector<std::string>
      cell_ids;  // what follows prefix + "CE" in cell modules
  std::vector<std::string> cell_modules;  // the cell modules' names
};

// Finds the catalogue module (....CATD.DDF) among MODULES and the cell ids
// of the cell modules with its prefix.  False with *ERROR set when there is
// no catalogue or more than one.
bool find_transfer_names(const std::vector<std::string> &modules,
                         TransferNames *names, std::string *error);

// The whole program for "torvelin ARCHIVE [OUTPUT [CELL_ID]]", LINE's
// first name being the archive: returns the exit code.  The names the
// command line leaves out come from the archive, so nothing is asked for;
// INPUT is handed on to the run all the same.
int run_torvelin_on_archive(const CommandLine &line, FILE *input);

#endif
