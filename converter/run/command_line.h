// command_line.h — what torvelin makes of its command line: the options
// (read as every command-line tool reads them), the names, the usage lines,
// --help and --version.
#ifndef CONVERTER_RUN_COMMAND_LINE_H
#define CONVERTER_RUN_COMMAND_LINE_H

#include <string>
#include <vector>

#include "run/run_options.h"

// The four usage lines that follow the banner when names are missing.
std::string usage_text();

// The command line, read once: the names given, in their order, and what
// the options set.
struct CommandLine {
  std::vector<std::string> names;
  RunOptions options;
  bool quiet = false;  // -q, --quiet
};

// Reads ARGV: options may stand anywhere, as "--opt VALUE" or "--opt=VALUE",
// and "--" ends them.  True when the run goes on with *LINE; false when the
// command line was answered instead (help, version, or a message about a
// bad option), with *CODE the exit code.
bool read_command_line(int argc, char **argv, CommandLine *line, int *code);

#endif
