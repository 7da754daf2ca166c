// command_line.h — what torvelin makes of its command line: the options
// (read as every command-line tool reads them), the names, the usage lines,
// --help and --version.
#ifndef CONVERTER_RUN_COMMAND_LINE_H
#define CONVERTER_RUN_COMMAND_LINE_H

#include <string>
#include <vector>

#include "run/run_options.h"

// The four usage lines that follow the banner when names are missing.
void print_usage();

// The command line with its options taken out.
struct CommandLine {
  std::vector<std::string> names;  // the program's name, then the names given
  RunOptions options;
};

// Reads ARGV: options may stand anywhere, as "--opt VALUE" or "--opt=VALUE",
// and "--" ends them.  True when the run goes on with *LINE; false when the
// command line was answered instead (help, version, or a message about a
// bad option), with *CODE the exit code.
bool read_command_line(int argc, char **argv, CommandLine *line, int *code);

// The names as an argument vector for the run: pointers into LINE's names,
// ended by a null pointer.
std::vector<char *> name_arguments(CommandLine &line);

#endif
