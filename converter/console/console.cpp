#include "console/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

std::string format_text(const char *format, ...) {
  va_list args;
  va_start(args, format);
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
  if (!text.empty()) console_line_open = text.back() != '\n';
}

void report_text(const std::string &text, std::string *dem_text) {
  print_text(text);
  if (dem_text) *dem_text += text;
}

void end_console_line() {
  if (console_line_open) print_text("\n");
}

void note_line_ended_by_input() { console_line_open = false; }

std::string reason_line(int error) {
  if (error == 0) return "";
  return std::string("reason: ") + std::strerror(error) + "\n";
}
