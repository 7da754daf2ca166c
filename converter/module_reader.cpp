/*
 * Opens a module and drives its read loop, handing each described subfield to a callback.
 * read_module reads the descriptive record first, calls after_ddr once, then alternates reading
 * and checking until the end-of-file status or a failure. Whichever way the loop ends, the handle
 * is closed in one place after it.
 */
#include "module_reader.h"

#include "iso8211.h"
#include "messages.h"

const ModuleMessages kPlainModuleMessages = {
    "\nERROR OPENING FILE ", false, "\nERROR READING DATA RECORD SUBFIELD",
    false};

bool is_binary_format(const std::string &format) {
  for (char c : format)
    if (c == 'B') return true;
  return false;
}

bool open_module(const std::string &name, FILE **handle) {
  int level = 0;
  std::string extension, char_set;
  *handle = nullptr;
  if (ddf_begin_file(name.c_str(), 'R', &level, &extension, &char_set, handle))
    return true;
  // A handle left by a failed begin is released here, so callers close only after true.
  if (*handle) ddf_end_file(handle);
  return false;
}

std::string cell_module_name(const TransferDescription &td) {
  return td.base_name + "CE" + td.cell_id + ".DDF";
}

bool read_module(ConversionRun &run, const char *suffix,
                 const ModuleMessages &messages,
                 const std::function<void()> &after_ddr,
                 const std::function<void(const Subfield &)> &each_subfield) {
  const std::string name = run.transfer.base_name + suffix;
  FILE *handle = nullptr;
  if (!open_module(name, &handle)) {
    print_text(messages.open_failure + name);
    return false;
  }

  // One flag covers the descriptive record, read and check errors; the open failure goes to the
  // console alone.
  const bool into_dem = messages.also_into_dem;
  Subfield sub;
  std::string ddr;
  int status = 0;
  if (!ddf_read_ddr(handle, &ddr, &status)) {
    report(run,
           messages.ddr_failure_with_status
               ? format_text("\n*** ERROR READING DDR *** %d", status)
               : std::string("\n*** ERROR READING DDR ***"),
           into_dem);
  } else {
    if (after_ddr) after_ddr();
    char leader_id = ' ';
    sub.status = -1;
    // The same Subfield is refilled on each turn, so a callback must copy what it wants to keep.
    for (;;) {
      if (!ddf_read_subfield(handle, &sub.tag, &leader_id, &sub.value,
                             &sub.length, &sub.status)) {
        report(run, messages.read_failure, into_dem);
        break;
      }
      if (!ddf_check_subfield(handle, sub.tag.c_str(), &sub.label,
                              &sub.format)) {
        report(run, "\nERROR CHECKING DATA RECORD SUBFIELD", into_dem);
        break;
      }
      each_subfield(sub);
      // Checked after the callback, so the subfield that ends the file is delivered too.
      if (sub.status == DDF_STATUS_END_OF_FILE) break;
    }
  }
  ddf_end_file(&handle);
  return true;
}
