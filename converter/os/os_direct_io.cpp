/*
 * Works on the descriptor beneath a FILE, past the stdio buffer, so buffered calls on the same
 * FILE would not see the same position. Writes go on from the descriptor's current position, which
 * seek_directly sets, while reads name their own offset. The POSIX read leaves that position alone
 * but the Windows one moves it, so portable code seeks before writing again.
 */
#include "os/os_direct_io.h"

#include <cerrno>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)
// The Windows calls take at most INT_MAX bytes at once.
constexpr size_t kLargestCall = size_t(1) << 30;
#endif

}  // namespace

bool write_descriptor(int fd, const void *bytes, size_t n) {
  const char *at = static_cast<const char *>(bytes);
  while (n > 0) {
#if defined(_WIN32)
    const int r = _write(fd, at, unsigned(n < kLargestCall ? n : kLargestCall));
#else
    const ssize_t r = write(fd, at, n);
#endif
    // Interrupted before anything was written, so the same bytes are tried again.
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      // A return of 0 sets no errno, so the caller is given one.
      if (r == 0) errno = ENOSPC;
      return false;
    }
    // A call may take only part: 4096 of 65536 bytes leave 61440 for the next pass.
    at += r;
    n -= size_t(r);
  }
  return true;
}

bool write_directly(FILE *file, const void *bytes, size_t n) {
#if defined(_WIN32)
  return write_descriptor(_fileno(file), bytes, n);
#else
  return write_descriptor(fileno(file), bytes, n);
#endif
}

size_t read_directly_at(FILE *file, int64_t offset, void *out, size_t n) {
  char *to = static_cast<char *>(out);
  size_t got = 0;
#if defined(_WIN32)
  if (!seek_directly(file, offset)) return 0;
  while (got < n) {
    const size_t want = n - got < kLargestCall ? n - got : kLargestCall;
    const int r = _read(_fileno(file), to + got, unsigned(want));
    if (r <= 0) break;
    got += size_t(r);
  }
#else
  while (got < n) {
    const ssize_t r =
        pread(fileno(file), to + got, n - got, off_t(offset) + off_t(got));
    if (r < 0 && errno == EINTR) continue;
    // End of file and errors both end in a short count; only an error sets errno, which is why
    // read_values clears it beforehand.
    if (r <= 0) break;
    got += size_t(r);
  }
#endif
  return got;
}

bool seek_directly(FILE *file, int64_t offset) {
#if defined(_WIN32)
  return _lseeki64(_fileno(file), offset, SEEK_SET) == offset;
#else
  return lseek(fileno(file), off_t(offset), SEEK_SET) == off_t(offset);
#endif
}

int64_t size_directly(FILE *file) {
#if defined(_WIN32)
  return _filelengthi64(_fileno(file));
#else
  struct stat info;
  if (fstat(fileno(file), &info) != 0) return -1;
  return int64_t(info.st_size);
#endif
}

void reserve_directly(FILE *file, int64_t bytes) {
#if defined(__linux__) && defined(FALLOC_FL_KEEP_SIZE)
  // The file's reported size stays unchanged, and a refusal is ignored because the writes allocate
  // blocks themselves.
  if (bytes > 0) fallocate(fileno(file), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes));
#else
  (void)file;
  (void)bytes;
#endif
}

bool cut_directly(FILE *file, int64_t length) {
#if defined(_WIN32)
  return _chsize_s(_fileno(file), length) == 0;
#else
  return ftruncate(fileno(file), off_t(length)) == 0;
#endif
}
