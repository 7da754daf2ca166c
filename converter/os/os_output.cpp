/*
 * Opens an output file for writing with its contents untouched, and empties it in a separate call.
 * Between the two the caller can still give up and leave the old contents whole. Emptying does not
 * move the stream's position, so it belongs before the first write.
 */
#include "os/os_output.h"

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
  // The "wb" of fdopen does not truncate; only O_TRUNC in the open would.
  FILE *file = fdopen(fd, "wb");
  if (!file) close(fd);
#endif
  return file;
}

bool empty_output_file(FILE *file) {
#if defined(_WIN32)
  const int fd = _fileno(file);
  const intptr_t handle = _get_osfhandle(fd);
  if (handle == -1) return false;
  if (GetFileType(reinterpret_cast<HANDLE>(handle)) != FILE_TYPE_DISK)
    return true;
  return _chsize_s(fd, 0) == 0;
#else
  const int fd = fileno(file);
  struct stat info;
  if (fstat(fd, &info) != 0) return false;
  return !S_ISREG(info.st_mode) || ftruncate(fd, 0) == 0;
#endif
}
