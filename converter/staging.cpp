// Staging: the cell module's values, in the order it delivers them, into
// the staging file.
#include "iso8211.h"
#include "messages.h"
#include "module_reader.h"
#include "staging_file.h"
#include "torvelin.h"

// A nonzero flag takes the first byte as the high one. Only the high byte is signed, so the pair
// reads as two's complement: FF FE with flag 1 gives -1 * 256 + 254 = -2.
int decode_binary_short(const unsigned char bytes[2], int *value, int flag) {
  const unsigned char high = flag ? bytes[0] : bytes[1];
  const unsigned char low = flag ? bytes[1] : bytes[0];
  *value = static_cast<signed char>(high) * 256 + low;
  return 1;
}

void stage_cell_values(ConversionRun &run) {
  const TransferDescription &td = run.transfer;
  const std::string name = cell_module_name(td);
  FILE *handle = nullptr;
  if (!open_module(name, &handle)) {
    print_text(format_text("\nCAN'T OPEN CELL VALUES FILE %s.", name.c_str()));
    run.cells_unreadable = true;
    return;
  }
  std::string ddr;
  int status = 0;
  if (!ddf_read_ddr(handle, &ddr, &status)) {
    report(run, "\n*** ERROR READING DDR ***", true);
    ddf_end_file(&handle);
    return;
  }

  // The sense is inverted here: a byte_order_flag of 0 makes the decoder take the high byte first.
  const int flag = td.byte_order_flag == 0 ? 1 : 0;
  StagingWriter writer;
  begin_staging(writer, run.staging_file);
  Subfield sub;
  char leader_id = ' ';
  sub.status = -1;
  for (;;) {
    if (!ddf_read_subfield(handle, &sub.tag, &leader_id, &sub.value,
                           &sub.length, &sub.status)) {
      print_text("\nERROR READING DATA RECORD SUBFIELD");
      break;
    }
    if (!ddf_check_subfield(handle, sub.tag.c_str(), &sub.label, &sub.format)) {
      report(run, "\nERROR CHECKING DATA RECORD SUBFIELD, cells_out", true);
      break;
    }
    // A subfield that fails this test stages nothing and leaves no gap, so the next value follows
    // directly.
    if (sub.length == 2 && sub.value.size() >= 2 &&
        is_binary_format(sub.format)) {
      int value = 0;
      decode_binary_short(
          reinterpret_cast<const unsigned char *>(sub.value.data()), &value,
          flag);
      append_staged_value(writer, value);
    }
    // Tested after the append, so a value that arrives together with the end status is still
    // staged.
    if (sub.status == DDF_STATUS_END_OF_FILE) break;
  }
  // Both error breaks also come here, so values still in the buffer are written out.
  flush_staging(writer);
  ddf_end_file(&handle);
}
