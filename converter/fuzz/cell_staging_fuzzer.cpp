// libFuzzer target: the input as a cell module, staged twice, once with a
// record's binary cells taken at once and once subfield by subfield.  Any
// difference in the staged bytes, the console, the DEM file's messages or
// the counts aborts.  The input's first byte picks the grid the run
// expects (1 to 4 rows and columns) and whether 4-byte cells are reals.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stdlib.h>

#include "grid/cell_staging.h"
#include "tests/staging_outcome.h"

namespace {

std::string &folder() {
  static std::string dir;
  if (dir.empty()) {
    const char *tmp = std::getenv("TMPDIR");
    dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/cell_staging_XXXXXX";
    if (!mkdtemp(&dir[0])) std::abort();
    dir += "/";
    // The console goes to a file of its own, read back after each pass.
    if (!std::freopen((dir + "console.txt").c_str(), "w+", stdout))
      std::abort();
  }
  return dir;
}

std::string file_bytes(const std::string &name) {
  std::string bytes;
  if (FILE *f = std::fopen(name.c_str(), "rb")) {
    char block[4096];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0)
      bytes.append(block, n);
    std::fclose(f);
  }
  return bytes;
}

// One staging pass over the module F001CEL0.DDF in the folder.
std::string outcome(int rows, int columns, bool reals, CellReading reading) {
  const std::string &dir = folder();
  ConversionRun run;
  run.transfer.base_name = dir + "F001";
  run.transfer.cell_id = "L0";
  run.files = find_transfer_files(run.transfer.base_name, "L0");
  run.transfer.rows = rows;
  run.transfer.columns = columns;
  if (reals) run.transfer.cell_format = "BFP32";
  run.staging.file = std::fopen((dir + "random.fil").c_str(), "wb");
  if (!run.staging.file) std::abort();
  std::fflush(stdout);
  if (ftruncate(fileno(stdout), 0) != 0) std::abort();
  std::rewind(stdout);
  const CellStaging r = stage_cell_values(run, reading);
  std::fflush(stdout);
  std::fclose(run.staging.file);
  return staging_outcome_text(file_bytes(dir + "random.fil"),
                              file_bytes(dir + "console.txt"), run.dem_text,
                              run.grid_incomplete, r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const std::string module = folder() + "F001CEL0.DDF";
  FILE *f = std::fopen(module.c_str(), "wb");
  if (!f) std::abort();
  if (size > 1 && std::fwrite(data + 1, 1, size - 1, f) != size - 1)
    std::abort();
  std::fclose(f);
  const int rows = 1 + data[0] % 4, columns = 1 + data[0] / 4 % 4;
  const bool reals = data[0] & 0x80;
  if (outcome(rows, columns, reals, CellReading::value_runs) !=
      outcome(rows, columns, reals, CellReading::one_by_one))
    std::abort();
  return 0;
}
