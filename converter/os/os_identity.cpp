/*
 * Answers questions about files from their metadata, without reading their contents. inspect_path
 * and identify_open_file fill the same FileIdentity, one from a name and the other from an open
 * file, so that same_file can compare the two. On POSIX systems both hole checks share one lseek
 * probe, which moves the position of the descriptor it is given.
 */
#include "os/os_identity.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)
// Identity and size from an open handle; false unless it is a disk file.
bool identify_handle(HANDLE handle, FileIdentity *identity, int64_t *size,
                     bool *is_disk_file) {
  *is_disk_file = GetFileType(handle) == FILE_TYPE_DISK;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return false;
  if (identity) {
    identity->known = true;
    identity->volume = info.dwVolumeSerialNumber;
    identity->index =
        (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  }
  if (size)
    *size = int64_t((uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  return true;
}
#endif

}  // namespace

PathKind inspect_path(const std::string &name, FileIdentity *identity,
                      int64_t *size, int64_t *allocated) {
  // Set to unknown first, so that every early return leaves defined answers.
  if (identity) *identity = FileIdentity();
  if (size) *size = -1;
  if (allocated) *allocated = -1;
#if defined(_WIN32)
  const DWORD attributes = GetFileAttributesA(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::missing;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::other;
  // No access rights are asked for: the handle only serves the questions.
  HANDLE handle = CreateFileA(
      name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // The name exists but could not be examined, so it counts as regular with its identity left
  // unknown, and same_file will not match it.
  if (handle == INVALID_HANDLE_VALUE) return PathKind::regular;
  bool is_disk_file = true;
  identify_handle(handle, identity, size, &is_disk_file);
  CloseHandle(handle);
  return is_disk_file ? PathKind::regular : PathKind::other;
#else
  struct stat info;
  if (stat(name.c_str(), &info) != 0) return PathKind::missing;
  if (identity) {
    identity->known = true;
    identity->volume = uint64_t(info.st_dev);
    identity->index = uint64_t(info.st_ino);
  }
  if (size) *size = int64_t(info.st_size);
  // st_blocks is taken in units of 512 bytes, not of st_blksize: 8 of them make 4096 bytes.
  if (allocated) *allocated = int64_t(info.st_blocks) * 512;
  return S_ISREG(info.st_mode) ? PathKind::regular : PathKind::other;
#endif
}

bool identify_open_file(FILE *file, FileIdentity *identity) {
  *identity = FileIdentity();
  if (!file) return false;
#if defined(_WIN32)
  const intptr_t handle = _get_osfhandle(_fileno(file));
  if (handle == -1) return false;
  bool is_disk_file = true;
  return identify_handle(reinterpret_cast<HANDLE>(handle), identity, nullptr,
                         &is_disk_file);
#else
  struct stat info;
  if (fstat(fileno(file), &info) != 0) return false;
  identity->known = true;
  identity->volume = uint64_t(info.st_dev);
  identity->index = uint64_t(info.st_ino);
  return true;
#endif
}

bool same_file(const FileIdentity &a, const FileIdentity &b) {
  // Without the known tests, two unidentified files would match, both being zero.
  return a.known && b.known && a.volume == b.volume && a.index == b.index;
}

#if defined(_WIN32)

bool has_holes(FILE *, int64_t) { return false; }
bool path_has_holes(const std::string &, int64_t) { return false; }

#else

namespace {

// True when the descriptor FD's first hole lies before SIZE.
bool descriptor_has_holes(int fd, int64_t size) {
#if defined(SEEK_HOLE)
  // A file without holes reports its end as the first one, so only a hole before size counts: 4096
  // in a file of 8192 does, 8192 does not. A failed lseek gives -1, hence false.
  const off_t hole = lseek(fd, 0, SEEK_HOLE);
  return hole >= 0 && int64_t(hole) < size;
#else
  (void)fd;
  (void)size;
  return false;
#endif
}

}  // namespace

bool has_holes(FILE *file, int64_t size) {
  const int fd = fileno(file);
  // The probe moves the position, so it is noted here and put back afterwards; a descriptor that
  // cannot seek gets false.
  const off_t at = lseek(fd, 0, SEEK_CUR);
  if (at < 0) return false;
  const bool holes = descriptor_has_holes(fd, size);
  lseek(fd, at, SEEK_SET);
  return holes;
}

bool path_has_holes(const std::string &name, int64_t size) {
  // O_NONBLOCK keeps the open from waiting on a FIFO. The descriptor is this function's own, so
  // its position need not be restored.
  const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool holes = descriptor_has_holes(fd, size);
  close(fd);
  return holes;
}

#endif
