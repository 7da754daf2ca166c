/*
 * Steps through one module, a subfield or a run of values at a time. A reading is opened by
 * open_module_reading, has its descriptive record read by read_module_ddr, gives its steps through
 * next_read_step and is closed by end_module_reading, in that order. Before the steps are taken,
 * look_ahead_to_first_cell may read on to learn the cell width. While it does, holding is set and
 * steps and failure messages queue up in held; later calls take them from there, in the same
 * order, before the module itself is read again.
 */
#include "transfer/module_reading.h"

#include <cerrno>

#include "console/console.h"

const ModuleMessages kPlainModuleMessages = {
    "\nERROR OPENING FILE ",
    "",
    false,
    "\nERROR READING DATA RECORD SUBFIELD",
    "\nERROR CHECKING DATA RECORD SUBFIELD",
    false,
    false,
    false};

// A capital B anywhere in the format counts, so B(32) is binary and I(6) is not.
bool is_binary_format(const std::string &format) {
  return format.find('B') != std::string::npos;
}

namespace {

// The most steps a look ahead takes: a cell record's cells follow its
// record identifier and row and column numbers.
constexpr size_t kStepsAhead = 64;

// Gives the failure message TEXT, or holds it while looking ahead; the
// reading has failed.
ReadStep fail(ModuleReading &reading, const std::string &text, bool into_dem) {
  // Recorded at once, even when the message is only held or there are no messages to give, so the
  // result tells of the failure before the caller reaches that step.
  reading.result = ModuleResult::failed;
  if (!reading.messages) return ReadStep::failed;
  if (reading.holding) {
    HeldStep held;
    held.message = text;
    held.message_into_dem = into_dem;
    reading.held.push_back(held);
  } else {
    report_text(text, into_dem ? reading.dem_text : nullptr);
  }
  return ReadStep::failed;
}

// The next step from the module itself.
ReadStep read_step(ModuleReading &reading) {
  Subfield &sub = reading.sub;
  char leader_id = ' ';
  // A run is tried first. When none is given, or an empty one, the same call goes on to read a
  // single subfield, so the caller sees no gap.
  if (reading.value_runs &&
      ddf_read_value_run(reading.handle, &sub.tag, &leader_id, &sub.label,
                         &sub.format, &reading.run) &&
      reading.run.count > 0) {
    sub.status = reading.run.status;
    return ReadStep::value_run;
  }
  const ModuleMessages *m = reading.messages;
  if (!ddf_read_subfield(reading.handle, &sub.tag, &leader_id, &sub.value,
                         &sub.length, &sub.status))
    return fail(reading, m ? m->read_failure : "", m && m->read_into_dem);
  if (!ddf_check_subfield(reading.handle, sub.tag.c_str(), &sub.label,
                          &sub.format))
    return fail(reading, m ? m->check_failure : "", m && m->check_into_dem);
  return ReadStep::subfield;
}

}  // namespace

bool open_module_reading(ModuleReading &reading, const ModuleFile &file,
                         const ModuleMessages *messages,
                         std::string *dem_text, bool value_runs) {
  reading = ModuleReading();
  reading.messages = messages;
  reading.dem_text = dem_text;
  reading.value_runs = value_runs;
  int level = 0;
  std::string extension, char_set;
  // A FIFO or other special file is never opened: the open could wait for
  // a writer for ever.
  if (file.kind == PathKind::regular &&
      ddf_begin_file(file.name.c_str(), 'R', &level, &extension, &char_set,
                     &reading.handle)) {
    reading.result = ModuleResult::failed;  // until its end is reached
    return true;
  }
  // The handle can be set although the open failed; closing it here means that false leaves no
  // file open.
  if (reading.handle) ddf_end_file(&reading.handle);
  if (messages) print_open_failure(*messages, file);
  return false;
}

void print_open_failure(const ModuleMessages &messages, const ModuleFile &file) {
  print_failure(messages.open_failure + shown_name(file.name) +
                messages.open_failure_end);
  print_failure("\n" + module_open_reason_line(file));
}

bool read_module_ddr(ModuleReading &reading) {
  if (reading.ddr_read) {
    if (reading.ddr_ok) return true;
    // Read while looking ahead: its failure is the first step held.
    next_read_step(reading);
    return false;
  }
  reading.ddr_read = true;
  std::string ddr;
  int status = 0;
  reading.ddr_ok = ddf_read_ddr(reading.handle, &ddr, &status) != 0;
  if (reading.ddr_ok) {
    reading.sub.status = -1;
    return true;
  }
  const ModuleMessages *m = reading.messages;
  fail(reading,
       m && m->ddr_failure_with_status
           ? format_text("\n*** ERROR READING DDR *** %d", status)
           : std::string("\n*** ERROR READING DDR ***"),
       m && m->ddr_into_dem);
  return false;
}

ReadStep next_read_step(ModuleReading &reading) {
  // Held steps go out first, or the caller would miss the start of the module. While holding is
  // set the queue only grows.
  if (!reading.holding && !reading.held.empty()) {
    HeldStep held = std::move(reading.held.front());
    reading.held.pop_front();
    if (held.step == ReadStep::failed) {
      if (reading.messages)
        report_text(held.message,
                    held.message_into_dem ? reading.dem_text : nullptr);
      return ReadStep::failed;
    }
    reading.sub = std::move(held.sub);
    reading.run = held.run;
    return held.step;
  }
  const ReadStep step = read_step(reading);
  // A failed step is left out because fail has already queued it with its message; a second entry
  // would replay the failure twice.
  if (reading.holding && step != ReadStep::failed) {
    HeldStep held;
    held.step = step;
    // Copied, not moved: look_ahead_to_first_cell still examines reading.sub after this call
    // returns.
    held.sub = reading.sub;
    held.run = reading.run;
    reading.held.push_back(std::move(held));
  }
  return step;
}

int look_ahead_to_first_cell(ModuleReading &reading) {
  if (!reading.handle || !reading.held.empty()) return 0;
  reading.holding = true;
  int width = 0;
  if (read_module_ddr(reading)) {
    for (size_t i = 0; i < kStepsAhead; ++i) {
      const ReadStep step = next_read_step(reading);
      if (step == ReadStep::failed) break;
      const Subfield &sub = reading.sub;
      // The values of a run stay where the reader holds them only until
      // its next call: the look ahead ends at the first run.
      if (step == ReadStep::value_run) {
        // A run of another width leaves the answer at 0, meaning not known, but the run stays held
        // and is still delivered later.
        if (reading.run.width == 2 || reading.run.width == 4)
          width = reading.run.width;
        break;
      }
      // A character subfield such as a row number in I(6) is passed over; a B(16) value with
      // length 2 and two bytes present gives width 2.
      if (is_binary_format(sub.format) && (sub.length == 2 || sub.length == 4) &&
          sub.value.size() >= size_t(sub.length)) {
        width = sub.length;
        break;
      }
      if (sub.status == DDF_STATUS_END_OF_FILE) break;
    }
  }
  // From here next_read_step replays the queue; with holding still set it would go on reading past
  // the held steps.
  reading.holding = false;
  return width;
}

std::string module_open_reason_line(const ModuleFile &file) {
  if (file.kind == PathKind::other) return "reason: not a regular file\n";
  // fopen need not set errno when it fails, so a value left by an earlier call could otherwise be
  // shown as the reason.
  errno = 0;
  FILE *f = std::fopen(file.name.c_str(), "rb");
  if (!f) {
    const int error = errno;
    return error ? reason_line(error) : "reason: it cannot be opened\n";
  }
  std::fclose(f);
  return "reason: not an ISO 8211 file (its leader cannot be read)\n";
}

ModuleResult end_module_reading(ModuleReading &reading) {
  if (reading.handle) ddf_end_file(&reading.handle);
  // Steps not yet taken are dropped, and with them any failure message still held; the result
  // returned below keeps the failure itself.
  reading.held.clear();
  return reading.result;
}
