// command_line.h — what torvelin says about its own command line: the usage
// lines, --help and --version.
#ifndef CONVERTER_COMMAND_LINE_H
#define CONVERTER_COMMAND_LINE_H

// The four usage lines that follow the banner when names are missing.
void print_usage();

// When one of the names on the command line is -h, --help or --version,
// prints the help or the version, sets *CODE to the exit code (0, or 1 when
// standard output could not take the text) and returns true.  Those words
// are never taken as names.
bool answer_info_option(int argc, char **argv, int *code);

#endif
