/*
 * Routes the run's messages to standard output, or failures to standard error when quiet, and
 * makes file names printable. The texts share a little state: the quiet flag, whether the last
 * output left its line open, and the first failure's line. put_out and print_star keep the
 * open-line flag current for end_console_line, so output that bypasses them would leave it stale.
 */
#include "console/console.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

std::string format_text(const char *format, ...) {
  va_list args;
  va_start(args, format);
  // The measuring pass uses up args, so the writing pass needs its own copy, taken beforehand.
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  // A negative length, an encoding error, gives an empty string just as 0 does.
  if (length > 0) {
    // The string's own terminating NUL takes the one vsnprintf writes.
    text.resize(size_t(length));
    std::vsnprintf(&text[0], size_t(length) + 1, format, again);
  }
  va_end(again);
  return text;
}

namespace {

bool g_quiet = false;
bool g_line_open = false;  // the last text on standard output left it open
std::string g_first_failure;

void put_out(const std::string &text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Empty text leaves the flag as it was.
  if (!text.empty()) g_line_open = text.back() != '\n';
}

}  // namespace

void set_quiet(bool quiet) { g_quiet = quiet; }
bool is_quiet() { return g_quiet; }

void print_text(const std::string &text) {
  if (!g_quiet) put_out(text);
}

void print_star() {
  if (g_quiet) return;
  std::fputc('*', stdout);
  g_line_open = true;
}

void print_failure(const std::string &text) {
  if (g_first_failure.empty()) {
    // Leading line feeds are skipped, so "\nGRID\n" is kept as "GRID"; a text of nothing but line
    // feeds leaves the place free for the next failure.
    const size_t start = text.find_first_not_of('\n');
    if (start != std::string::npos)
      g_first_failure = text.substr(start, text.find('\n', start) - start);
  }
  // Text sent to standard error does not touch g_line_open, which follows standard output only.
  if (g_quiet)
    std::fwrite(text.data(), 1, text.size(), stderr);
  else
    put_out(text);
}

const std::string &first_failure() { return g_first_failure; }
void forget_failures() { g_first_failure.clear(); }

void report_text(const std::string &text, std::string *dem_text) {
  print_failure(text);
  if (dem_text) *dem_text += text;
}

namespace {
std::string g_hidden_folder, g_folder_shown;
}  // namespace

void show_folder_as(const std::string &folder, const std::string &shown) {
  g_hidden_folder = folder;
  g_folder_shown = shown;
}

std::string shown_name(const std::string &path) {
  // A plain prefix test: without its closing separator, folder "a/b" would also match "a/bc". Only
  // the rest of the name is escaped; the replacement goes out as given.
  if (!g_hidden_folder.empty() && path.compare(0, g_hidden_folder.size(),
                                               g_hidden_folder) == 0)
    return g_folder_shown + printable(path.substr(g_hidden_folder.size()));
  return printable(path);
}

bool console_written() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  // Saved first, since fprintf may change errno.
  const int error = errno;
  std::fprintf(stderr, "torvelin: the console text could not be written: %s\n",
               std::strerror(error));
  return false;
}

std::string printable(const std::string &name) {
  std::string out;
  auto escape = [&](unsigned char c) {
    out += format_text("\\x%02X", unsigned(c));
  };
  const size_t n = name.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F)
        escape(c);  // C0 and DEL
      else
        out += char(c);
      ++i;
      continue;
    }
    // A UTF-8 sequence is kept whole, unless it encodes a C1 character.
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    // 0xC0 and 0xC1 begin only overlong forms and bytes above 0xF4 pass U+10FFFF, so none of them
    // starts a sequence, nor does one cut off by the name's end.
    bool sequence = length > 0 && c <= 0xF4 && i + length <= n;
    for (size_t k = 1; sequence && k < length; ++k)
      sequence = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
    // Only this byte is consumed and the next is judged afresh: 0xE9 before "A" stays as it is, a
    // lone 0x9B becomes \x9B.
    if (!sequence) {
      if (c <= 0x9F)
        escape(c);  // C1 as a raw byte
      else
        out += char(c);
      ++i;
      continue;
    }
    const unsigned char second = static_cast<unsigned char>(name[i + 1]);
    for (size_t k = 0; k < length; ++k) {
      // U+0080 to U+009F are encoded as C2 80 to C2 9F: C2 9B prints as \xC2\x9B, while C2 A0 is
      // kept.
      if (c == 0xC2 && second <= 0x9F)
        escape(static_cast<unsigned char>(name[i + k]));
      else
        out += name[i + k];
    }
    i += length;
  }
  return out;
}

void end_console_line() {
  // put_out clears the flag, so a second call in a row prints nothing.
  if (g_line_open && !g_quiet) put_out("\n");
}

void note_line_ended_by_input() { g_line_open = false; }

std::string reason_line(int error) {
  if (error == 0) return "";
  return std::string("reason: ") + std::strerror(error) + "\n";
}
