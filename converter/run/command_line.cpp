/*
 * Walks the argument list once, sorting its words into names and options, and answers help,
 * version and bad options on the spot. An answered command line returns false with an exit code: 1
 * for a refused option, else whatever the state of standard output calls for. Options with a value
 * share one path, from a lookup by name to a reader that stores the value only when it accepts it.
 * What was stored before a refusal stays in the CommandLine, so its contents count only after
 * true.
 */
#include "run/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "os/os_platform.h"
#include "run/behaviour.h"
#include "console/console.h"

#ifndef TORVELIN_VERSION
#error "TORVELIN_VERSION is set by the build"
#endif

namespace {

const char *program_name() {
  return kBuildBehaviour == Behaviour::dos ? "torvelin-dos" : "torvelin";
}

// Shared by the help and by refusals. The archive forms appear only in builds that read archives,
// so neither text offers what the program cannot do.
std::string synopsis() {
  const char *name = program_name();
  std::string text = format_text(
      "Usage: %s [OPTION]... [BASE [OUTPUT [CELL_ID]]]\n", name);
#if TORVELIN_ARCHIVES
  text += format_text("   or: %s [OPTION]... ARCHIVE [OUTPUT [CELL_ID]]\n",
                      name);
  text += format_text("   or: %s [OPTION]... ARCHIVE ARCHIVE...\n", name);
#endif
  return text;
}

void print_help() {
  print_text(synopsis());
  // One string a printed line, so that the text reads as it prints.
  // clang-format off
  print_text(
      "Converts one SDTS elevation transfer into the USGS DEM file OUTPUT.dem.\n"
      "\n"
      "  BASE      what the transfer's module names begin with, folder included:\n"
      "            dem-transfer/4711 for dem-transfer/4711CATD.DDF, 4711CEL0.DDF ...\n"
      "            (upper case) or for dem-transfer/4711catd.ddf ... (lower case)\n"
      "  OUTPUT    the DEM file's name: used as given when it ends in .dem (any\n"
      "            case), else with .dem added\n"
      "  CELL_ID   what follows CE in the cell module's name, usually L0\n");
#if TORVELIN_ARCHIVES
  print_text(
      "  ARCHIVE   an existing .tar, .tar.gz or .tgz file holding the transfer's\n"
      "            .DDF modules (1234567.DEM.SDTS.TAR.GZ); OUTPUT defaults to its\n"
      "            name without the archive ending and a .DEM.SDTS before it\n"
      "            (1234567.dem), CELL_ID to that of its cell module.  Two or more\n"
      "            archives, and nothing else, are converted one after another,\n"
      "            each to its default OUTPUT\n");
#else
  print_text(
      "  This Windows build reads no archives: unpack the transfer's .tar.gz\n"
      "  first (tar -xzf 1234567.DEM.SDTS.TAR.GZ) and give its base name.\n");
#endif
  // The three %s take, in this order, the default line end, the Windows note or nothing, and the
  // other spelling of --help. The last is four characters wide either way (", /?" or four blanks),
  // which keeps the descriptions aligned.
  print_text(format_text(
      "\n"
      "Options:\n"
      "      --line-ends crlf|lf|none  what follows each 1024-character block of\n"
      "                     the DEM file: CR LF, LF or nothing (default: %s)\n"
      "%s"
      "      --missing-value N  the value of void, fill and missing cells, from\n"
      "                     -32767 to -9999 (default: -9999); GDAL reads -32767\n"
      "                     as NoData\n"
      "  -q, --quiet        no banner, summary, stars or report; failures and\n"
      "                     their reasons go to standard error, and names that\n"
      "                     are missing are not asked for\n"
      "  -h, --help%s     this text\n"
      "      --version      the program's version\n"
      "  --                 the end of the options: what follows are names\n"
      "\n"
      "Names missing from the command line are asked for.  The DEM file and the\n"
      "staging file random.fil are written in the current folder.\n"
      "Exit code 0 when the DEM file holds the transfer's whole grid, else 1.\n"
      "The manual page: man torvelin.\n",
      kBuildLineEnds == LineEnds::crlf ? "crlf" : "lf",
      kWindowsBuild
          ? "                     GDAL-based tools from before August 2026 (QGIS\n"
            "                     among them) read only none or lf\n"
          : "",
      kWindowsBuild ? ", /?" : "    "));
  // clang-format on
}

// 0 when standard output took every text, else 1.
int output_code() {
  // The flush brings out a failure that buffering had hidden, such as a full disk; ferror also
  // catches an earlier write that failed before this flush.
  return (std::fflush(stdout) == 0 && !std::ferror(stdout)) ? 0 : 1;
}

// A message about the command line, the synopsis and exit code 1.
bool refuse(const std::string &message, int *code) {
  print_failure(format_text("%s: %s\n", program_name(), message.c_str()) +
                synopsis() +
                format_text("Try '%s --help' for more.\n", program_name()));
  // Only the flush matters here: the exit code is 1 whether or not it succeeds.
  output_code();
  *code = 1;
  // Constant, so that a caller can refuse and leave read_command_line in one return statement.
  return false;
}

// The match is exact: "CRLF" or an empty value is refused, and *ends then keeps what it held.
bool read_line_ends(const std::string &value, LineEnds *ends) {
  if (value == "crlf") *ends = LineEnds::crlf;
  else if (value == "lf") *ends = LineEnds::lf;
  else if (value == "none") *ends = LineEnds::none;
  else return false;
  return true;
}

bool read_missing_value(const std::string &value, int *missing) {
  // A sign or a digit first: strtol would skip blanks there.
  if (value.empty() || (value[0] != '-' && value[0] != '+' &&
                        (value[0] < '0' || value[0] > '9')))
    return false;
  char *end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would refuse a
  // good number.
  errno = 0;
  const long number = std::strtol(value.c_str(), &end, 10);
  // The whole value must be one number in range. "-9999x" stops at the x, a lone "-" converts
  // nothing and leaves end on the sign, and "-32768" is one below the lowest value; all three are
  // refused.
  if (errno != 0 || *end != '\0' || number < kLowestMissingValue ||
      number > kMissingElevation)
    return false;
  *missing = int(number);
  return true;
}

// The options that take a value, with what they accept.
struct ValueOption {
  const char *name;
  // Completes two messages, "needs a value: ..." and "takes ..., not '...'", so its wording has to
  // fit both.
  const char *accepted;
};
const ValueOption kLineEnds = {"--line-ends", "crlf, lf or none"};
// Repeats kLowestMissingValue and kMissingElevation as text; a change to either bound has to be
// made here too.
const ValueOption kMissingValue = {"--missing-value",
                                   "an integer from -32767 to -9999"};

}  // namespace

std::string usage_text() {
  return "\nUsage: torvelin (base_input_name) (base_output_file) (cell id)\n "
         "    input file:  first 4 character base file name  (1234xxxx.ddf)\n"
         "   output file:  output file without .DEM extension\n"
         "       cell id:  characters in position 7 and 8 of filename usually "
         "L0\n\n";
}

// Only the names are cleared. Options not given keep what *line already holds, and when one is
// repeated the last value wins.
bool read_command_line(int argc, char **argv, CommandLine *line, int *code) {
  line->names.clear();
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // An empty word and a lone "-" count as names, as does everything after "--", even a word that
    // begins with a dash.
    if (options_end || word.size() < 2 || word[0] != '-') {
      // Has no leading dash, so it is caught among the names. Outside Windows it stays a name,
      // since it can be a path there.
      if (kWindowsBuild && !options_end && word == "/?") {
        print_help();
        *code = output_code();
        return false;
      }
      line->names.push_back(word);
      continue;
    }
    if (word == "--") {
      options_end = true;
    } else if (word == "-q" || word == "--quiet") {
      line->quiet = true;
    } else if (word == "-h" || word == "--help") {
      print_help();
      *code = output_code();
      return false;
    } else if (word == "--version") {
      print_text(format_text("%s %s\n", program_name(), TORVELIN_VERSION));
      *code = output_code();
      return false;
    } else {
      // --opt=VALUE or --opt VALUE.
      const size_t equals = word.find('=');
      // Without an equals sign find gives npos and substr takes the whole word; "--line-ends=lf"
      // gives "--line-ends". A flag with a value attached, such as "--quiet=x", also arrives here
      // and is refused as unknown.
      const std::string name = word.substr(0, equals);
      const ValueOption *option = name == kLineEnds.name       ? &kLineEnds
                                  : name == kMissingValue.name ? &kMissingValue
                                                               : nullptr;
      if (!option) return refuse("unknown option '" + word + "'", code);
      std::string value;
      if (equals != std::string::npos) {
        value = word.substr(equals + 1);
      } else if (i + 1 < argc) {
        // Taken whatever it begins with, because a missing value is negative: "--missing-value
        // -9999" has to work. The increment keeps the loop from reading the value again as an
        // option.
        value = argv[++i];
      } else {
        return refuse(std::string("option '") + option->name +
                          "' needs a value: " + option->accepted,
                      code);
      }
      const bool taken =
          option == &kLineEnds
              ? read_line_ends(value, &line->options.line_ends)
              : read_missing_value(value, &line->options.missing_value);
      if (!taken)
        return refuse(std::string(option->name) + " takes " +
                          option->accepted + ", not '" + value + "'",
                      code);
    }
  }
  return true;
}
