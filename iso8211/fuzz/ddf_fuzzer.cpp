// libFuzzer target: the ddfdump walk (open, DDR, every subfield read and
// checked, close) over the input bytes, written to a file because the
// reader opens files by name.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ddfdump_walk.h"

namespace {

std::string input_path() {
  const char *dir = std::getenv("TMPDIR");
  std::string path =
      std::string(dir && *dir ? dir : "/tmp") + "/ddf_fuzz_XXXXXX";
  const int fd = mkstemp(&path[0]);
  if (fd < 0) std::abort();
  close(fd);
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string path = input_path();
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  ddfdump_walk(path.c_str(), nullptr);
  return 0;
}
