/*
 * Writes output to a temporary file beside its target and gives it the target's name only by a
 * rename, so that a failed run leaves an old file there as it was. output_target settles the name,
 * create_temporary_output opens the file and puts it on the fatal signal list, and
 * commit_temporary_output or discard_temporary_output ends it and takes it off again. Staging
 * files go another way: they are opened in place, under their own name, and held exclusively while
 * the FILE stays open.
 */
#include "os/os_files.h"

#include <cerrno>
#include <cstdlib>

#include "os/os_paths.h"
#include "os/os_process.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The temporary name's start beside TARGET; the platform adds what makes
// it unique.
std::string temporary_stem(const std::string &target) {
  // For out/a.dem this gives out/.a.dem.torvelin-. Staying in the target's folder keeps both names
  // on one file system, which the later rename needs.
  return folder_part(target) + "." + file_part(target) + ".torvelin-";
}

}  // namespace

#if defined(_WIN32)

std::string output_target(const std::string &name) { return name; }

FILE *create_temporary_output(const std::string &target,
                              std::string *temporary) {
  const std::string stem = temporary_stem(target);
  unsigned seed = unsigned(GetTickCount()) ^ (unsigned(_getpid()) << 16);
  for (int attempt = 0; attempt < 100; ++attempt) {
    seed = seed * 1103515245u + 12345u;
    std::string name = stem;
    unsigned n = seed;
    // Six base 36 digits, lowest first: n = 37 adds 110000.
    for (int i = 0; i < 6; ++i, n /= 36)
      name += "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
    // Shared for deleting, so that the console's control handler can
    // remove it while it is open.
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      errno = GetLastError() == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES;
      return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                   _O_WRONLY | _O_BINARY);
    FILE *file = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
    if (!file) {
      // Once _open_osfhandle succeeds the descriptor owns the handle, so exactly one of the two is
      // closed.
      if (fd >= 0)
        _close(fd);
      else
        CloseHandle(handle);
      DeleteFileA(name.c_str());
      errno = EACCES;
      return nullptr;
    }
    remove_on_fatal_signal(name);
    *temporary = name;
    return file;
  }
  errno = EEXIST;
  return nullptr;
}

namespace {

// Puts FROM in TO's place in one step, over any file of that name.
bool replace_file(const std::string &from, const std::string &to) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
    return true;
  errno = EACCES;
  return false;
}

}  // namespace

StagingOpen open_own_staging_file(const char *name, FILE **file,
                                  bool *created) {
  *file = nullptr;
  *created = false;
  // No sharing: a second run's open fails with a sharing violation.  A
  // reparse point (a symbolic link) is opened as itself and then refused.
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
  HANDLE handle = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE &&
      GetLastError() == ERROR_FILE_NOT_FOUND) {
    handle = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                         CREATE_NEW, flags, nullptr);
    *created = handle != INVALID_HANDLE_VALUE;
  }
  if (handle == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_SHARING_VIOLATION ? StagingOpen::in_use
                                                     : StagingOpen::failed;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(handle) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes &
       (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
    CloseHandle(handle);
    return StagingOpen::failed;
  }
  const int fd =
      _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return StagingOpen::failed;
  }
  *file = _fdopen(fd, "r+b");
  if (!*file) {
    _close(fd);
    return StagingOpen::failed;
  }
  return StagingOpen::opened;
}

#else

std::string output_target(const std::string &name) {
  struct stat info;
  // lstat looks at the link itself, where stat would look past it. Resolving the link here makes
  // the later rename replace the file at the end of the chain and leave the link in place.
  if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
  // A link that leads nowhere is replaced itself.
  char *resolved = realpath(name.c_str(), nullptr);
  if (!resolved) return name;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

FILE *create_temporary_output(const std::string &target,
                              std::string *temporary) {
  std::string name = temporary_stem(target) + "XXXXXX";
  // mkostemp creates the file new (O_EXCL), with mode 0600.
  const int fd = mkostemp(&name[0], O_CLOEXEC);
  if (fd < 0) return nullptr;
  remove_on_fatal_signal(name);
  struct stat old;
  mode_t mode;
  // The temporary file takes over the target's name, so it must carry the target's permission bits
  // as well. Without a target it gets what a plain open would give: with a mask of 022, 0666
  // becomes 0644.
  if (stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  FILE *file = fchmod(fd, mode) == 0 ? fdopen(fd, "wb") : nullptr;
  if (!file) {
    // Kept because the clean-up calls may overwrite the errno that the caller is to see.
    const int error = errno;
    close(fd);
    unlink(name.c_str());
    keep_on_fatal_signal(name);
    errno = error;
    return nullptr;
  }
  *temporary = name;
  return file;
}

namespace {

bool replace_file(const std::string &from, const std::string &to) {
  return rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

StagingOpen open_own_staging_file(const char *name, FILE **file,
                                  bool *created) {
  *file = nullptr;
  *created = false;
  // O_NONBLOCK keeps the open from waiting on a FIFO planted under the
  // name; it is refused below, as is anything but a regular file.
  const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  int fd = -1;
  // Opening and creating are separate steps so that *created is exact. If another process makes
  // the file between them (EEXIST) or removes it again (ENOENT), the next round starts over, ten
  // times at most.
  for (int attempt = 0; fd < 0 && attempt < 10; ++attempt) {
    fd = open(name, flags);
    if (fd >= 0 || errno != ENOENT) break;
    fd = open(name, flags | O_CREAT | O_EXCL, 0666);
    *created = fd >= 0;
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return StagingOpen::failed;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return StagingOpen::failed;
  }
  // The lock goes with the open file and ends when that is closed, so the caller must keep FILE
  // open for as long as it needs the hold. LOCK_NB returns at once, which is how a second run
  // learns in_use.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    close(fd);
    return busy ? StagingOpen::in_use : StagingOpen::failed;
  }
  // The descriptor blocks again for the writes and reads that follow.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  *file = fdopen(fd, "r+b");
  if (!*file) {
    close(fd);
    return StagingOpen::failed;
  }
  return StagingOpen::opened;
}

#endif

bool remove_file(const std::string &name) {
  return std::remove(name.c_str()) == 0;
}

bool commit_temporary_output(FILE *file, const std::string &temporary,
                             const std::string &target) {
  // fclose comes first because the last buffered bytes are written there; if that fails, the short
  // file must not replace the target.
  const bool done =
      std::fclose(file) == 0 && replace_file(temporary, target);
  const int error = errno;
  if (!done) remove_file(temporary);
  // Taken off the list last: until then a signal can still remove a leftover, and after a
  // successful rename it finds no file under that name.
  keep_on_fatal_signal(temporary);
  errno = error;
  return done;
}

void discard_temporary_output(FILE *file, const std::string &temporary) {
  if (file) std::fclose(file);
  remove_file(temporary);
  keep_on_fatal_signal(temporary);
}
