/*
 * Formats messages, prints them and copies some into the DEM file, while one flag remembers
 * whether the console's last line is still open.
 */
#include "run/messages.h"

#include <cstdarg>

std::string format_text(const char *format, ...) {
  va_list args;
  va_start(args, format);
  // The measuring pass uses up args, so the writing pass needs its own copy. "%d rows" with 1701
  // measures 9, and the second call may then write 10 bytes.
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (length > 0) {
    // The string's own terminating NUL takes the one vsnprintf writes.
    text.resize(size_t(length));
    std::vsnprintf(&text[0], size_t(length) + 1, format, again);
  }
  va_end(again);
  return text;
}

namespace {
bool console_line_open = false;
}  // namespace

void print_text(const std::string &text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // An empty text leaves the flag alone, since it moves nothing on the console.
  if (!text.empty()) console_line_open = text.back() != '\n';
}

void end_console_line() {
  if (console_line_open) print_text("\n");
}

void note_line_ended_by_input() { console_line_open = false; }

void write_dem_text(DemOutput &dem, const std::string &text, LineEnds ends) {
  if (!dem.file) return;
  std::string bytes;
  bytes.reserve(text.size() + 8);
  for (char c : text) {
    // With LineEnds::none the line feed still goes out alone, as with lf.
    if (c == '\n' && ends == LineEnds::crlf) bytes += '\r';
    bytes += c;
  }
  put_dem_output(dem, bytes.data(), bytes.size());
}

void report(ConversionRun &run, const std::string &text, bool also_dem) {
  print_text(text);
  if (also_dem) write_dem_text(run.dem_output, text, run.options.line_ends);
}
