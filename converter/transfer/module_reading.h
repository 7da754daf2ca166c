// module_reading.h — opening a module, and the read loop that the eight
// module readers and the staging of the cells share.
//
// A module's reading opens its file (base name + suffix), reads the data
// descriptive record, then takes the subfields one by one, each described
// by its label and format, until the subfield that ends the file.  A
// failure after the open ends the reading only: what was gathered stays.
#ifndef CONVERTER_TRANSFER_MODULE_READING_H
#define CONVERTER_TRANSFER_MODULE_READING_H

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "iso8211.h"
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
// A name that is not a regular file is not opened.  False, with *HANDLE
// null, when it cannot be opened.
bool open_module(const std::string &name, FILE **handle);

// The file name of a module: base name + SUFFIX (in upper case) as it
// stands, or else, when only that exists, the same name with its file part
// in lower case (4711cel0.ddf for 4711CEL0.DDF).
std::string module_file_name(const std::string &base, const std::string &suffix);

// The cell module's file name: base name + "CE" + cell identifier + ".DDF".
std::string cell_module_name(const TransferDescription &td);

// The file names of the eight modules of the transfer description and of
// the cell module.
std::vector<std::string> transfer_module_names(const TransferDescription &td);

// Prints the message that the output file OUTPUT is also the file NAME.
void print_output_is_input(const std::string &output, const std::string &name);

// One module's reading between its subfields.
struct ModuleReading {
  ConversionRun *run = nullptr;
  const ModuleMessages *messages = nullptr;
  FILE *handle = nullptr;
  ModuleResult result = ModuleResult::not_opened;
  int64_t file_size = -1;  // bytes of the module file, -1 when unknown
  Subfield sub;
};

// Opens base name + SUFFIX and reads its descriptive record; false when
// the reading ends there (after the message), READING.result then says
// why.  A module that is the run's DEM file is refused (not_opened).  The
// file is looked at once, before the open, for all of this and its size.
bool begin_module_reading(ConversionRun &run, const std::string &suffix,
                          const ModuleMessages &messages,
                          ModuleReading &reading);

// Prints the message of a failed read (CHECK false) or check.
void report_subfield_failure(ModuleReading &reading, bool check);

// Reads and describes the next subfield into READING.sub; false (after the
// message) when either fails.
inline bool next_subfield(ModuleReading &reading) {
  Subfield &sub = reading.sub;
  char leader_id = ' ';
  if (!ddf_read_subfield(reading.handle, &sub.tag, &leader_id, &sub.value,
                         &sub.length, &sub.status)) {
    report_subfield_failure(reading, false);
    return false;
  }
  if (!ddf_check_subfield(reading.handle, sub.tag.c_str(), &sub.label,
                          &sub.format)) {
    report_subfield_failure(reading, true);
    return false;
  }
  return true;
}

// Closes the module, if it was opened; the reading's result.  A module
// that opened but failed sets run.grid_incomplete.
ModuleResult end_module_reading(ModuleReading &reading);

// Takes the next run of whole-byte values that the reader hands out at
// once into RUN (their tag, label and format into READING.sub, and the
// status of the last into READING.sub.status); false when the next
// subfield is not one of such a run.
inline bool next_value_run(ModuleReading &reading, DdfValueRun &run) {
  Subfield &sub = reading.sub;
  char leader_id = ' ';
  if (!ddf_read_value_run(reading.handle, &sub.tag, &leader_id, &sub.label,
                          &sub.format, &run) ||
      run.count == 0)
    return false;
  sub.status = run.status;
  return true;
}

// The read loop without runs: every subfield one by one.
struct NoValueRuns {};

// Runs the read loop on base name + SUFFIX.  AFTER_DDR runs once the
// descriptive record is read, with the reading; EACH_SUBFIELD (called as
// each_subfield(const Subfield &)) for every described subfield.  It is a
// template parameter rather than a std::function since the cell module
// calls it for millions of cells.  EACH_RUN, when given, is called as
// each_run(const Subfield &, const DdfValueRun &) for every run of
// whole-byte values that the reader hands out at once, in place of one
// call of EACH_SUBFIELD per value.
template <class EachSubfield, class EachRun = NoValueRuns>
ModuleResult read_module(
    ConversionRun &run, const std::string &suffix,
    const ModuleMessages &messages,
    const std::function<void(const ModuleReading &)> &after_ddr,
    EachSubfield &&each_subfield, EachRun &&each_run = EachRun()) {
  constexpr bool runs =
      !std::is_same<typename std::decay<EachRun>::type, NoValueRuns>::value;
  ModuleReading reading;
  if (begin_module_reading(run, suffix, messages, reading)) {
    if (after_ddr) after_ddr(reading);
    for (;;) {
      if constexpr (runs) {
        DdfValueRun values;
        if (next_value_run(reading, values))
          each_run(static_cast<const Subfield &>(reading.sub),
                   static_cast<const DdfValueRun &>(values));
        else if (!next_subfield(reading))
          break;
        else
          each_subfield(static_cast<const Subfield &>(reading.sub));
      } else {
        if (!next_subfield(reading)) break;
        each_subfield(static_cast<const Subfield &>(reading.sub));
      }
      if (reading.sub.status == DDF_STATUS_END_OF_FILE) {
        reading.result = ModuleResult::complete;
        break;
      }
    }
  }
  return end_module_reading(reading);
}

// True when a format text names a binary subfield (it holds the letter B).
bool is_binary_format(const std::string &format);

#endif
