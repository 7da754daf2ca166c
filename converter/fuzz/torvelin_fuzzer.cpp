// libFuzzer target: a whole torvelin run on a transfer one of whose modules
// is the input.  The input's first byte picks the module (of the nine a run
// reads); the other modules come from a small sound transfer written once.
// The modules and the DEM file go to a private temporary folder, random.fil
// to the working folder; the console goes to /dev/null.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stdlib.h>

#include "fuzz_modules.h"
#include "sdts_writer.h"
#include "run/run.h"

namespace {

// The sound transfer, in a fresh folder.
sdtsw::DemTransfer &transfer() {
  static sdtsw::DemTransfer t;
  static bool ready = false;
  if (!ready) {
    const char *tmp = std::getenv("TMPDIR");
    std::string dir =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/torvelin_fuzz_XXXXXX";
    if (!mkdtemp(&dir[0])) std::abort();
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    t.base = dir + "/F001";
    t.rows = 3;
    t.columns = 2;
    t.origin_x = 500010.0;
    t.origin_y = 4000020.0;
    t.cells = {1, 2, -32767, 4, 5, -9999};
    ready = true;
  }
  return t;
}

// Writes BYTES as MODULE of the sound transfer.
void write_module(const sdtsw::DemTransfer &t, const std::string &module,
                  const uint8_t *bytes, size_t size) {
  FILE *f = std::fopen(sdtsw::module_file(t, module).c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(bytes, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  sdtsw::DemTransfer &t = transfer();
  static bool written = false;
  if (!written && !sdtsw::write_dem_transfer(t, nullptr)) std::abort();
  written = true;
  const std::string module =
      size ? kFuzzModules[data[0] % kFuzzModuleCount] : "";
  if (size) write_module(t, module, data + 1, size - 1);

  CommandLine line;
  line.names = {t.base, t.base + "out", "L0"};
  run_torvelin(line, stdin);

  // Put the sound module back for the next input.
  if (size) {
    const std::string sound = sdtsw::module_bytes(t, module);
    write_module(t, module, reinterpret_cast<const uint8_t *>(sound.data()),
                 sound.size());
  }
  return 0;
}
