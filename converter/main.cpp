// torvelin: SDTS elevation transfer to USGS DEM file.
#include <csignal>
#include <cstdio>

#include "command_line.h"
#include "run.h"
#if TORVELIN_ARCHIVES
#include "archive_input.h"
#endif

int main(int argc, char **argv) {
  int code = 0;
  if (answer_info_option(argc, argv, &code)) return code;
#if defined(SIGXFSZ)
  // A write past a file-size limit then fails and is reported like any
  // failed write, instead of ending the process without a word.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
#if TORVELIN_ARCHIVES
  if (argc > 1 && is_transfer_archive(argv[1]))
    return run_torvelin_on_archive(argc, argv, stdin);
#endif
  return run_torvelin(argc, argv, stdin);
}
