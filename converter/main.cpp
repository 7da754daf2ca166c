// torvelin: SDTS elevation transfer to USGS DEM file.
#include <csignal>
#include <cstdio>
#include <vector>

#include "run/command_line.h"
#include "transfer/name_hints.h"
#include "run/run.h"
#if TORVELIN_ARCHIVES
#include "archive/archive_input.h"
#endif

int main(int argc, char **argv) {
  CommandLine line;
  int code = 0;
#if defined(SIGXFSZ)
  // A write past a file-size limit then fails and is reported like any
  // failed write, instead of ending the process without a word.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  if (!read_command_line(argc, argv, &line, &code)) return code;
  std::vector<char *> names = name_arguments(line);
  const int count = int(names.size()) - 1;
  if (count > 1 && refuse_archive_input(names[1])) return 1;
#if TORVELIN_ARCHIVES
  if (count > 1 && is_transfer_archive(names[1]))
    return run_torvelin_on_archive(count, names.data(), stdin, line.options);
#endif
  return run_torvelin(count, names.data(), stdin, line.options);
}
