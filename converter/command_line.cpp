/*
 * Answers the command words that ask for information and prints the usage text that opens the
 * help. answer_info_option looks for such a word and chooses between the version line and
 * print_help, which starts with print_usage and adds the paragraphs that fit the build. Their text
 * goes through print_text, so a quiet console shows none of it, yet the exit code is still set.
 */
#include "command_line.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "behaviour.h"
#include "messages.h"

#ifndef TORVELIN_VERSION
#error "TORVELIN_VERSION is set by the build"
#endif

namespace {

const char *program_name() {
  return kBuildBehaviour == Behaviour::dos ? "torvelin-dos" : "torvelin";
}

void print_help() {
  print_usage();
  // One string a printed line, so that the text reads as it prints.
  // clang-format off
#if TORVELIN_ARCHIVES
  print_text(
      "    or: torvelin (archive) [(base_output_file) [(cell id)]]\n"
      "       archive:  an existing .tar, .tar.gz or .tgz file holding the .DDF\n"
      "                 modules of one transfer (1234567.DEM.SDTS.TAR.GZ); the\n"
      "                 output file defaults to the digits its name begins with,\n"
      "                 the cell id to that of the cell module inside\n\n");
#else
  print_text(
      "       This Windows build reads no archives: unpack the transfer's\n"
      "       .tar.gz first and give its base name.\n\n");
#endif
  print_text(
      "    or: torvelin --help | -h | --version\n\n"
      "Names missing from the command line are asked for.  The DEM file and the\n"
      "staging file random.fil are written in the current folder.\n"
      "Exit code 0 when the DEM file holds the transfer's whole grid, else 1.\n");
  // clang-format on
}

// Whole words, case included: "--HELP" or "-help" does not match.
bool is_info_word(const char *word) {
  return std::strcmp(word, "-h") == 0 || std::strcmp(word, "--help") == 0 ||
         std::strcmp(word, "--version") == 0;
}

}  // namespace

void print_usage() {
  // The blank after the last line feed indents the next text, so these two calls belong together
  // in this order.
  print_text(
      "\nUsage: torvelin (base_input_name) (base_output_file) (cell id)\n ");
  print_text(
      "    input file:  first 4 character base file name  (1234xxxx.ddf)\n");
  print_text("   output file:  output file without .DEM extension\n");
  print_text(
      "       cell id:  characters in position 7 and 8 of filename usually "
      "L0\n\n");
}

bool answer_info_option(int argc, char **argv, int *code) {
  // Only the three names count: any further argument is ignored, as always.
  for (int i = 1; i < argc && i <= 3; ++i) {
    // The earliest word decides: "--version -h" prints the version alone.
    if (!is_info_word(argv[i])) continue;
    if (std::strcmp(argv[i], "--version") == 0)
      print_text(format_text("%s %s\n", program_name(), TORVELIN_VERSION));
    else
      print_help();
    *code = (std::fflush(stdout) == 0 && !std::ferror(stdout)) ? 0 : 1;
    return true;
  }
  // *code is left unset on this path.
  return false;
}
