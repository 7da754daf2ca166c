/*
 * Walks the module's subfields in file order and stops at the first that qualifies as a cell; once
 * the open succeeds, every way out passes the closing call.
 */
#include "grid/cell_width.h"

#include "iso8211.h"
#include "transfer/module_reading.h"

int first_cell_length(const std::string &name) {
  FILE *handle = nullptr;
  if (!open_module(name, &handle)) return 0;
  int length = 0;
  std::string ddr;
  int status = 0;
  if (ddf_read_ddr(handle, &ddr, &status)) {
    Subfield sub;
    char leader_id = ' ';
    while (ddf_read_subfield(handle, &sub.tag, &leader_id, &sub.value,
                             &sub.length, &sub.status) &&
           ddf_check_subfield(handle, sub.tag.c_str(), &sub.label,
                              &sub.format)) {
      // A declared length counts only when the value really holds that many bytes.
      if (is_binary_format(sub.format) &&
          (sub.length == 2 || sub.length == 4) &&
          sub.value.size() >= size_t(sub.length)) {
        length = sub.length;
        break;
      }
      // Tested after the subfield itself, so the file's last one can still qualify.
      if (sub.status == DDF_STATUS_END_OF_FILE) break;
    }
  }
  ddf_end_file(&handle);
  return length;
}
