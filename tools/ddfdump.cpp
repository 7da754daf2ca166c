/*
** ddfdump FILE — walks one ISO 8211 file with the reader's calls (open, DDR,
** every subfield read and described, a field's run of cells taken in one
** call) and prints what the reader delivers, one line per subfield:
**
**   <status> TAB <tag> TAB <leader id> TAB <label> TAB <format> TAB
**   <value length> TAB <value>
**
** Value bytes 0x21..0x7E other than backslash print as they are, every other
** byte as \xHH.  Exit code 0 when the walk reaches the end of the file, 1
** when the file cannot be opened or its DDR read, 2 when a read fails, 3
** when the output cannot be written.
*/
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "ddfdump_walk.h"

#ifndef TORVELIN_VERSION
#error "TORVELIN_VERSION is set by the build"
#endif

namespace {

const char kUsage[] = "Usage: ddfdump FILE\n";

// clang-format off
const char kHelp[] =
    "Prints what the ISO 8211 reader delivers for FILE (an SDTS module such\n"
    "as 1234CEL0.DDF): a BEGIN line for its leader, a DDR line for its\n"
    "descriptive record, then one line per subfield holding the status, tag,\n"
    "leader id, label, format, value length and value, separated by tabs,\n"
    "and the closing EOF and END lines.\n"
    "\n"
    "  -h, --help  this text\n"
    "  --version   the version\n"
    "\n"
    "Exit codes: 0 the walk reached the end of the file; 1 the file cannot be\n"
    "opened or its descriptive record read; 2 a read failed part-way; 3 the\n"
    "output could not be written.\n"
    "The manual page: man ddfdump.\n";
// clang-format on

int print_info(const std::string &text) {
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 3;
}

// Why NAME cannot be read, as the system says it; empty when it can.  A
// folder opens on some systems and fails only at its first read.
std::string why_unreadable(const char *name) {
  errno = 0;
  FILE *file = std::fopen(name, "rb");
  if (!file) return std::strerror(errno ? errno : ENOENT);
  std::string why;
  if (std::fgetc(file) == EOF && std::ferror(file) && errno != 0)
    why = std::strerror(errno);
  std::fclose(file);
  return why;
}

}  // namespace

int main(int argc, char **argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc == 2 && (first == "-h" || first == "--help"))
    return print_info(std::string(kUsage) + kHelp);
  if (argc == 2 && first == "--version")
    return print_info(std::string("ddfdump ") + TORVELIN_VERSION + "\n");
  // "--" lets a file name begin with a dash.
  const char *name = argc == 2 ? argv[1] : nullptr;
  if (argc == 3 && first == "--") name = argv[2];
  if (!name || (argc == 2 && first.size() > 1 && first[0] == '-')) {
    std::fprintf(stderr, "%sTry 'ddfdump --help' for more.\n", kUsage);
    return 1;
  }
#ifdef _WIN32
  // Lines end in a line feed alone, on Windows too.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const std::string why = why_unreadable(name);
  const int code = ddfdump_walk(name, stdout);
  if (code == 1 && !why.empty())
    std::fprintf(stderr, "ddfdump: cannot open %s: %s\n", name, why.c_str());
  return code;
}
