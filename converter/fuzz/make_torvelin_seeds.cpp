// Writes the seed corpus of torvelin_fuzzer into the folder given: each
// module of sound 3 x 2 transfers of both layouts, preceded by the byte that
// selects it.
#include <cstdio>
#include <string>

#include "fuzz_modules.h"
#include "iso8211_writer.h"
#include "sdts_writer.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_torvelin_seeds FOLDER\n");
    return 2;
  }
  int n = 0;
  for (auto layout : {sdtsw::Layout::before_2001, sdtsw::Layout::since_2001}) {
    sdtsw::DemTransfer t;
    t.layout = layout;
    t.rows = 3;
    t.columns = 2;
    t.origin_x = 500005.0;
    t.origin_y = 4000015.0;
    t.cells = {7, -32767, 9, 10, -9999, 12};
    for (int m = 0; m < kFuzzModuleCount; ++m) {
      const std::string bytes =
          std::string(1, char(m)) + sdtsw::module_bytes(t, kFuzzModules[m]);
      char name[64];
      std::snprintf(name, sizeof name, "/seed%02d", n++);
      if (!iso8211w::write_file(argv[1] + std::string(name), bytes)) return 1;
    }
  }
  return 0;
}
