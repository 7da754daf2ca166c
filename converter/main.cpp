// torvelin: SDTS elevation transfer to USGS DEM file.
#include <cstdio>

#include "console/console.h"
#include "os/os_process.h"
#include "run/command_line.h"
#include "run/run.h"
#include "transfer/name_hints.h"
#if TORVELIN_ARCHIVES
#include "archive/archive_input.h"
#endif

int main(int argc, char **argv) {
  // Before any file is opened, so that none can take a closed stream's
  // place.
  open_missing_standard_streams();
  ignore_file_size_signal();
  CommandLine line;
  int code = 0;
  if (!read_command_line(argc, argv, &line, &code)) return code;
  set_quiet(line.quiet);
  const bool first_is_name = !line.names.empty();
  if (first_is_name && refuse_archive_input(line.names[0])) return 1;
#if TORVELIN_ARCHIVES
  if (names_several_archives(line))
    return run_torvelin_on_archives(line, stdin);
  if (first_is_name && is_transfer_archive(line.names[0]))
    return archive_line_makes_sense(line) ? run_torvelin_on_archive(line, stdin)
                                          : 1;
#endif
  return run_torvelin(line, stdin);
}
