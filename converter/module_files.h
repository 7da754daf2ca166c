// module_files.h — opening a module, and the read loop that the eight
// module readers and the staging of the cells share.
//
// A module's reading opens its file (base name + suffix), reads the data
// descriptive record, then takes the subfields one by one, each described
// by its label and format, until the subfield that ends the file.  A
// failure after the open ends the reading only: what was gathered stays.
#ifndef CONVERTER_MODULE_FILES_H
#define CONVERTER_MODULE_FILES_H

#include <functional>
#include <vector>
#include <string>

#include "torvelin.h"

// One subfield as the reader delivered and described it.
struct Subfield {
  std::string tag;
  std::string label;
  std::string format;
  std::string value;  // text, or the raw bytes of a binary subfield
  int length = 0;     // bytes of the value
  int status = -1;    // 3 ends a record, 4 ends the file
};

// The texts one module's reading prints when it fails, and which of them
// also go into the DEM file.
struct ModuleMessages {
  const char *open_failure;      // followed by the file name
  const char *open_failure_end;  // after the file name
  bool ddr_failure_with_status;  // "... DDR *** %d" (SPDM, LDEF)
  const char *read_failure;
  const char *check_failure;
  bool ddr_into_dem;
  bool read_into_dem;
  bool check_into_dem;
};

// The messages of most readers.
extern const ModuleMessages kPlainModuleMessages;

enum class ModuleResult {
  not_opened,  // missing, not a regular file, or the run's own output
  failed,      // opened, but the descriptive record or a subfield failed
  complete,    // read to the subfield that ends the file
};

// Opens the module file NAME for reading; its leader's items are not used.
// A name that is not a regular file is not opened.  False when it cannot
// be opened, and then nothing is left open.
bool open_module(const std::string &name, FILE **handle);

// The cell module's file name: base name + "CE" + cell identifier + ".DDF".
std::string cell_module_name(const TransferDescription &td);

// The file names of the eight modules of the transfer description and of
// the cell module.
std::vector<std::string> transfer_module_names(const TransferDescription &td);

// Prints the message that the output file OUTPUT is also the file NAME.
void print_output_is_input(const std::string &output, const std::string &name);

// Runs the read loop on base name + SUFFIX.  AFTER_DDR runs once the
// descriptive record is read; EACH_SUBFIELD for every described subfield.
// A module that is the run's DEM file is refused (message, not_opened).
ModuleResult read_module(
    ConversionRun &run, const std::string &suffix,
    const ModuleMessages &messages, const std::function<void()> &after_ddr,
    const std::function<void(const Subfield &)> &each_subfield);

// True when a format text names a binary subfield (it holds the letter B).
bool is_binary_format(const std::string &format);

#endif
