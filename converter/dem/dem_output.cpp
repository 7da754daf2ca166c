#include "dem/dem_output.h"

#include <cerrno>

#include "os/os_direct_io.h"

namespace {

// The bytes the buffer takes before its run ends on the next boundary.
size_t room_to_boundary(int64_t written) {
  return kDemOutputBytes - size_t(written % int64_t(kDemOutputBytes));
}

// Hands the buffer's first N bytes to the file.
void write_out(DemOutput &out, size_t n) {
  if (n == 0 || out.failed || !out.file) return;
  if (write_directly(out.file, out.buffer.data(), n)) {
    out.written += int64_t(n);
  } else {
    out.failed = true;
    out.error = errno;
  }
}

}  // namespace

void begin_dem_output(DemOutput &out, FILE *file) {
  out.file = file;
  out.buffer.resize(kDemOutputBytes + kDemOutputSlack);
  out.used = 0;
  out.written = 0;
  out.room = room_to_boundary(0);
  out.failed = false;
  out.error = 0;
  out.reserved = false;
}

void reserve_dem_output(DemOutput &out, int64_t bytes) {
  if (!out.file) return;
  reserve_directly(out.file, bytes);
  out.reserved = true;
}

bool flush_dem_output(DemOutput &out) {
  write_out(out, out.used);
  out.used = 0;
  out.room = room_to_boundary(out.written);
  if (out.failed) errno = out.error;
  return !out.failed;
}

bool finish_dem_output(DemOutput &out) {
  const bool flushed = flush_dem_output(out);
  if (out.reserved) {
    // At the length the file has, whatever the writes left: only what lies
    // beyond its end goes.
    const int64_t length = size_directly(out.file);
    if (length >= 0) cut_directly(out.file, length);
    out.reserved = false;
  }
  if (!flushed) errno = out.error;
  return flushed;
}

void end_dem_output_run(DemOutput &out) {
  write_out(out, out.room);
  // What lies beyond the run's end begins the next one.
  const size_t beyond = out.used - out.room;
  std::memmove(out.buffer.data(), out.buffer.data() + out.room, beyond);
  out.used = beyond;
  out.room = kDemOutputBytes;
}
