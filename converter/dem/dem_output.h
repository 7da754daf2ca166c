// dem_output.h — the DEM file's bytes on their way to the file.
//
// The DEM is made of blocks of about 1 KiB, built in place here and handed
// to the file in runs that end at multiples of kDemOutputBytes of the file,
// so that after the first run every write covers whole pages: a page that
// two writes share is taken apart by the file system once for each, and
// 64 KiB writes that start mid-page cost about half as much again as the
// same writes on page boundaries.
#ifndef CONVERTER_DEM_DEM_OUTPUT_H
#define CONVERTER_DEM_DEM_OUTPUT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

constexpr size_t kDemOutputBytes = size_t(256) << 10;  // a run
// Room beyond a run's end, for the block that crosses it.
constexpr size_t kDemOutputSlack = size_t(4) << 10;

struct DemOutput {
  FILE *file = nullptr;  // written through its descriptor (os_direct_io.h)
  std::vector<char> buffer;
  size_t used = 0;        // always below room
  size_t room = 0;        // the run ends after this many bytes
  int64_t written = 0;    // bytes handed to the file so far
  bool failed = false;    // a write fell short; later ones are not tried
  int error = 0;          // errno of the write that fell short
  bool reserved = false;  // blocks were asked for ahead (os_direct_io.h)
};

// Starts writing FILE, empty, from its beginning.
void begin_dem_output(DemOutput &out, FILE *file);

// Reserves the blocks of the file's first BYTES ahead of the writes: the
// most the DEM can take.
void reserve_dem_output(DemOutput &out, int64_t bytes);

// Hands all buffered bytes to the file; false when this or an earlier
// write fell short (errno tells why).
bool flush_dem_output(DemOutput &out);

// Flushes, and gives back the blocks reserved beyond the file's end; false
// as flush_dem_output.
bool finish_dem_output(DemOutput &out);

// Writes the run that the buffer has reached the end of.
void end_dem_output_run(DemOutput &out);

// Where the next bytes go: kDemOutputSlack of them may be filled there
// before commit_dem_output takes them.
inline char *dem_output_space(DemOutput &out) {
  return out.buffer.data() + out.used;
}

// Takes the N (at most kDemOutputSlack) bytes filled at dem_output_space.
inline void commit_dem_output(DemOutput &out, size_t n) {
  out.used += n;
  if (out.used >= out.room) end_dem_output_run(out);
}

// Appends N bytes.
inline void put_dem_output(DemOutput &out, const char *bytes, size_t n) {
  while (n > 0) {
    const size_t take = n < kDemOutputSlack ? n : kDemOutputSlack;
    std::memcpy(dem_output_space(out), bytes, take);
    commit_dem_output(out, take);
    bytes += take;
    n -= take;
  }
}

#endif
