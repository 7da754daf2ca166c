/*
 * Opens an output file with its old contents in place and later cuts it to the length written. In
 * between, the caller writes over the old bytes from the start; cut_output_file comes last, with
 * the stream standing at the end of the new data.
 */
#include "output_file.h"

#include <cstdint>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

FILE *open_output_keeping_contents(const std::string &name) {
#if defined(_WIN32)
  const int fd = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY,
                       _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  FILE *file = _fdopen(fd, "wb");
  if (!file) _close(fd);
#else
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  FILE *file = fdopen(fd, "wb");
  if (!file) close(fd);
#endif
  return file;
}

bool cut_output_file(FILE *file) {
  if (std::fflush(file) != 0) return false;
#if defined(_WIN32)
  const int fd = _fileno(file);
  const intptr_t handle = _get_osfhandle(fd);
  if (handle == -1) return false;
  if (GetFileType(reinterpret_cast<HANDLE>(handle)) != FILE_TYPE_DISK)
    return true;
  const int64_t length = _ftelli64(file);
  return length >= 0 && _chsize_s(fd, length) == 0;
#else
  const int fd = fileno(file);
  struct stat info;
  if (fstat(fd, &info) != 0) return false;
  if (!S_ISREG(info.st_mode)) return true;
  const off_t length = ftello(file);
  // New output of 600 bytes over an old file of 1000 leaves 600; without the cut, the old last 400
  // would follow it.
  return length >= 0 && ftruncate(fd, length) == 0;
#endif
}
