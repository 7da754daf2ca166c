/*
** ddfdump FILE — walks one ISO 8211 file exactly as the converter does and
** prints what the reader delivers, one line per subfield:
**
**   <status> TAB <tag> TAB <leader id> TAB <label> TAB <format> TAB
**   <value length> TAB <value>
**
** Value bytes 0x21..0x7E other than backslash print as they are, every other
** byte as \xHH.  Exit code 0 when the walk reaches the end of the file, 1
** when the file cannot be opened or its DDR read, 2 when a read fails, 3
** when the output cannot be written.
*/
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "ddfdump_walk.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ddfdump FILE\n");
    return 1;
  }
#ifdef _WIN32
  // Lines end in a line feed alone, on Windows too.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  return ddfdump_walk(argv[1], stdout);
}
