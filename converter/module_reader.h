// module_reader.h — opening a module, and the steps that all eight module
// readers share.
//
// A module reader opens its module (base name + suffix), reads the data
// descriptive record, then takes the subfields one by one, each described by
// its label and format, until the subfield that ends the file.  A failure
// after the open ends the reading only: what was gathered stays.
#ifndef CONVERTER_MODULE_READER_H
#define CONVERTER_MODULE_READER_H

#include <functional>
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

// The texts one reader prints when its module fails.
struct ModuleMessages {
  const char *open_failure;  // followed by the file name
  bool ddr_failure_with_status;  // "... DDR *** %d" (SPDM, LDEF)
  const char *read_failure;
  bool also_into_dem;  // the errors after the open also go into the DEM file
};

// The messages of most readers.
extern const ModuleMessages kPlainModuleMessages;

// Opens the module file NAME for reading; its leader's items are not used.
// False when it cannot be opened, and then nothing is left open.
bool open_module(const std::string &name, FILE **handle);

// The cell module's file name: base name + "CE" + cell identifier + ".DDF".
std::string cell_module_name(const TransferDescription &td);

// Runs the common steps on base name + SUFFIX.  AFTER_DDR runs once the
// descriptive record is read; EACH_SUBFIELD for every described subfield.
// Returns false (after the open-failure message) when the module cannot be
// opened, true otherwise.
bool read_module(ConversionRun &run, const char *suffix,
                 const ModuleMessages &messages,
                 const std::function<void()> &after_ddr,
                 const std::function<void(const Subfield &)> &each_subfield);

// True when a format text names a binary subfield (it holds the letter B).
bool is_binary_format(const std::string &format);

#endif
