#include "run/failure_reasons.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "os/os_identity.h"

std::string reason_line(int error) {
  if (error == 0) return "";
  return std::string("reason: ") + std::strerror(error) + "\n";
}

std::string module_open_reason_line(const std::string &name) {
  // A FIFO or a folder is never opened: the open could wait for ever.
  if (inspect_path(name, nullptr) == PathKind::other)
    return "reason: not a regular file\n";
  errno = 0;
  FILE *file = std::fopen(name.c_str(), "rb");
  if (!file) {
    const int error = errno;
    return error ? reason_line(error) : "reason: it cannot be opened\n";
  }
  std::fclose(file);
  return "reason: not an ISO 8211 file (its leader cannot be read)\n";
}
