/*
** ddfbench FILE — times the ddfdump walk over FILE (read and check every
** subfield, print nothing) against a plain read of the same bytes, and
** prints subfields per second and the ratio of the two times.
*/
#include <chrono>
#include <cstdio>
#include <vector>

#include "ddfdump_walk.h"

namespace {

typedef std::chrono::steady_clock Clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Reads the whole file in 64 KiB blocks; the byte count.
long plain_read(const char *name) {
  FILE *f = std::fopen(name, "rb");
  if (!f) return -1;
  std::vector<char> block(65536);
  long total = 0;
  size_t n;
  unsigned sum = 0;
  while ((n = std::fread(block.data(), 1, block.size(), f)) > 0) {
    total += static_cast<long>(n);
    sum += static_cast<unsigned char>(block[n - 1]);
  }
  std::fclose(f);
  return sum == 0xFFFFFFFFu ? -1 : total;
}

// The ddfdump walk without printing; the subfield count, -1 on failure.
long walk(const char *name) {
  long count = 0;
  return ddfdump_walk(name, nullptr, &count) == 0 ? count : -1;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ddfbench FILE\n");
    return 1;
  }
  double best_read = 1e9, best_walk = 1e9;
  long bytes = 0, subfields = 0;
  for (int run = 0; run < 5; ++run) {
    Clock::time_point t = Clock::now();
    bytes = plain_read(argv[1]);
    const double r = seconds_since(t);
    t = Clock::now();
    subfields = walk(argv[1]);
    const double w = seconds_since(t);
    if (bytes < 0 || subfields < 0) {
      std::fprintf(stderr, "ddfbench: cannot read %s\n", argv[1]);
      return 1;
    }
    if (r < best_read) best_read = r;
    if (w < best_walk) best_walk = w;
  }
  std::printf("file: %ld bytes, %ld subfields\n", bytes, subfields);
  std::printf("plain read: %.4f s (%.1f MB/s)\n", best_read,
              bytes / best_read / 1e6);
  std::printf("walk:       %.4f s (%.2f M subfields/s, %.1f ns per subfield)\n",
              best_walk, subfields / best_walk / 1e6,
              best_walk / subfields * 1e9);
  std::printf("ratio walk / plain read: %.1f\n", best_walk / best_read);
  return 0;
}
