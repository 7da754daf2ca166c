// module_reading.h — the one read loop of every module.
//
// A module's reading opens its file, reads the data descriptive record,
// then takes the subfields one by one, each described by its label and
// format, until the subfield that ends the file; the cell module also
// takes runs of binary values that the reader hands out at once.  A
// failure after the open ends the reading only: what was gathered stays.
// Failure messages go to the console, and those a module's messages mark
// also to the text that the DEM file begins with.
//
// A reading can look ahead: the steps it takes while it holds them are
// kept, and handed out again, failure messages included, when it is read
// on.  So the cell module is opened once, and read up to its first cell
// for the summary before it is staged.
#ifndef CONVERTER_TRANSFER_MODULE_READING_H
#define CONVERTER_TRANSFER_MODULE_READING_H

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "iso8211.h"
#include "transfer/module_table.h"

// One subfield as the reader delivered and described it.
struct Subfield {
  std::string tag;
  std::string label;
  std::string format;
  std::string value;  // text, or the raw bytes of a binary subfield
  int length = 0;     // bytes of the value
  int status = -1;    // 3 ends a record, 4 ends the file
};

// True when a format text names a binary subfield (it holds the letter B).
bool is_binary_format(const std::string &format);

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
  not_opened,  // missing, not a regular file, or no ISO 8211 file
  failed,      // opened, but the descriptive record or a subfield failed
  complete,    // read to the subfield that ends the file
};

enum class ReadStep {
  subfield,   // reading.sub holds it
  value_run,  // reading.run holds the values, reading.sub their tag,
              // label, format and the status of the last
  failed,     // the reading ended on a failure, its message given
};

// A step taken while looking ahead, to be handed out again.
struct HeldStep {
  ReadStep step = ReadStep::failed;
  Subfield sub;
  DdfValueRun run;
  std::string message;  // of a failure
  bool message_into_dem = false;
};

struct ModuleReading {
  const ModuleMessages *messages = nullptr;  // null: a quiet reading
  std::string *dem_text = nullptr;  // where copies for the DEM file go
  bool value_runs = false;          // hands out runs of values
  FILE *handle = nullptr;
  ModuleResult result = ModuleResult::not_opened;
  bool ddr_read = false;  // the descriptive record was read, or tried
  bool ddr_ok = false;
  Subfield sub;
  DdfValueRun run;
  bool holding = false;  // looking ahead
  std::deque<HeldStep> held;
};

// Opens FILE's module for a reading with MESSAGES (null for a quiet one)
// whose DEM copies go to DEM_TEXT; false (after the open-failure message
// and the reason) when it is missing, not a regular file or no ISO 8211
// file.
bool open_module_reading(ModuleReading &reading, const ModuleFile &file,
                         const ModuleMessages *messages,
                         std::string *dem_text, bool value_runs = false);

// The line that follows the message that FILE could not be opened: the
// system's reason, "not a regular file", or that it is no ISO 8211 file.
std::string module_open_reason_line(const ModuleFile &file);

// Prints MESSAGES' open failure for FILE, and the reason line.
void print_open_failure(const ModuleMessages &messages, const ModuleFile &file);

// Reads the descriptive record; false (after the message) when it fails.
bool read_module_ddr(ModuleReading &reading);

// The next step: what was held, else what the module gives next.
ReadStep next_read_step(ModuleReading &reading);

// Reads ahead up to the first binary value of 2 or 4 bytes and holds what
// it read (at most a few dozen steps): that value's width, or 0 when none
// came before the reading ended or the steps ran out.  Prints nothing.
int look_ahead_to_first_cell(ModuleReading &reading);

// Closes the module, if it was opened; the reading's result.
ModuleResult end_module_reading(ModuleReading &reading);

// Hands every subfield (EACH_SUBFIELD(const Subfield &)) and, when the
// reading takes them, every run of values (EACH_RUN(const Subfield &,
// const DdfValueRun &)) to the caller, up to the end of the file or a
// failure.  Templates, not std::function: the cell module has millions of
// cells.
struct NoValueRuns {
  void operator()(const Subfield &, const DdfValueRun &) const {}
};
template <class EachSubfield, class EachRun = NoValueRuns>
void read_module_steps(ModuleReading &reading, EachSubfield &&each_subfield,
                       EachRun &&each_run = EachRun()) {
  for (;;) {
    const ReadStep step = next_read_step(reading);
    if (step == ReadStep::failed) return;
    if (step == ReadStep::subfield)
      each_subfield(static_cast<const Subfield &>(reading.sub));
    else
      each_run(static_cast<const Subfield &>(reading.sub),
               static_cast<const DdfValueRun &>(reading.run));
    if (reading.sub.status == DDF_STATUS_END_OF_FILE) {
      reading.result = ModuleResult::complete;
      return;
    }
  }
}

#endif
