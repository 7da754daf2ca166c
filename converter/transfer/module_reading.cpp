#include "transfer/module_reading.h"

#include <vector>

#include "run/failure_reasons.h"
#include "os/os_identity.h"
#include "transfer/file_names.h"
#include "iso8211.h"
#include "run/messages.h"

const ModuleMessages kPlainModuleMessages = {
    "\nERROR OPENING FILE ",
    "",
    false,
    "\nERROR READING DATA RECORD SUBFIELD",
    "\nERROR CHECKING DATA RECORD SUBFIELD",
    false,
    false,
    false};

bool is_binary_format(const std::string &format) {
  for (char c : format)
    if (c == 'B') return true;
  return false;
}

namespace {

// Opens NAME, already known not to be a FIFO or other special file (opening
// a FIFO for reading waits for a writer).
bool begin_module_file(const std::string &name, FILE **handle) {
  *handle = nullptr;
  int level = 0;
  std::string extension, char_set;
  if (ddf_begin_file(name.c_str(), 'R', &level, &extension, &char_set, handle))
    return true;
  if (*handle) ddf_end_file(handle);
  return false;
}

}  // namespace

bool open_module(const std::string &name, FILE **handle) {
  *handle = nullptr;
  return inspect_path(name, nullptr) != PathKind::other &&
         begin_module_file(name, handle);
}

std::string module_file_name(const std::string &base,
                             const std::string &suffix) {
  const std::string name = base + suffix;
  if (inspect_path(name, nullptr) != PathKind::missing) return name;
  const std::string lower = with_lower_case_file_part(name);
  if (lower != name && inspect_path(lower, nullptr) != PathKind::missing)
    return lower;
  return name;
}

std::string cell_module_name(const TransferDescription &td) {
  return module_file_name(td.base_name, "CE" + td.cell_id + ".DDF");
}

std::vector<std::string> transfer_module_names(const TransferDescription &td) {
  std::vector<std::string> names;
  for (const char *suffix : {"DDSH.DDF", "IDEN.DDF", "DDOM.DDF", "IREF.DDF",
                             "XREF.DDF", "RSDF.DDF", "SPDM.DDF", "LDEF.DDF"})
    names.push_back(module_file_name(td.base_name, suffix));
  names.push_back(cell_module_name(td));
  return names;
}

void print_output_is_input(const std::string &output, const std::string &name) {
  print_text(
      format_text("\nTHE OUTPUT FILE '%s' IS THE FILE '%s': NOTHING WRITTEN\n",
                  output.c_str(), name.c_str()));
}

bool begin_module_reading(ConversionRun &run, const std::string &suffix,
                          const ModuleMessages &messages,
                          ModuleReading &reading) {
  reading.run = &run;
  reading.messages = &messages;
  reading.result = ModuleResult::not_opened;
  const std::string name = module_file_name(run.transfer.base_name, suffix);
  FileIdentity identity;
  const PathKind kind = inspect_path(name, &identity, &reading.file_size);
  // The DEM file may have come into being under a module's name through a
  // link that pointed nowhere when it was checked.
  if (same_file(identity, run.dem_identity)) {
    print_output_is_input(run.transfer.output_name, name);
    return false;
  }
  if (kind == PathKind::other || !begin_module_file(name, &reading.handle)) {
    print_text(messages.open_failure + name + messages.open_failure_end);
    print_text("\n" + module_open_reason_line(name));
    return false;
  }
  reading.result = ModuleResult::failed;
  std::string ddr;
  int status = 0;
  if (!ddf_read_ddr(reading.handle, &ddr, &status)) {
    report(run,
           messages.ddr_failure_with_status
               ? format_text("\n*** ERROR READING DDR *** %d", status)
               : std::string("\n*** ERROR READING DDR ***"),
           messages.ddr_into_dem);
    return false;
  }
  reading.sub.status = -1;
  return true;
}

void report_subfield_failure(ModuleReading &reading, bool check) {
  const ModuleMessages &m = *reading.messages;
  if (check) {
    report(*reading.run, m.check_failure, m.check_into_dem);
  } else {
    report(*reading.run, m.read_failure, m.read_into_dem);
  }
}

ModuleResult end_module_reading(ModuleReading &reading) {
  if (reading.handle) ddf_end_file(&reading.handle);
  // A module that opened but was not read to its end may have left the
  // description or the grid wrong: the run ends with exit code 1.
  if (reading.result == ModuleResult::failed)
    reading.run->grid_incomplete = true;
  return reading.result;
}
