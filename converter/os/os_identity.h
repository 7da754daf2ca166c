// os_identity.h — what a path names, and whether two names are one file.
//
// The run refuses an output file that is one of its inputs, through links
// too, and a module that is not a regular file (a FIFO would block the
// reader's open for ever).  Files are told apart by their device and inode
// on POSIX systems and by their volume serial number and file index on
// Win32.
#ifndef CONVERTER_OS_OS_IDENTITY_H
#define CONVERTER_OS_OS_IDENTITY_H

#include <cstdint>
#include <cstdio>
#include <string>

struct FileIdentity {
  bool known = false;
  uint64_t volume = 0;  // device, or volume serial number
  uint64_t index = 0;   // inode, or file index
};

enum class PathKind { missing, regular, other };

// What NAME names, following links, without opening it for reading (so a
// FIFO is never waited on).  IDENTITY, SIZE and ALLOCATED (the bytes of
// disk it takes, -1 when unknown), when not null, are filled for a file
// that exists and can be identified.
PathKind inspect_path(const std::string &name, FileIdentity *identity,
                      int64_t *size = nullptr, int64_t *allocated = nullptr);

// The identity of an open file; false when it cannot be had.
bool identify_open_file(FILE *file, FileIdentity *identity);

// True when both identities are known and name the same file.
bool same_file(const FileIdentity &a, const FileIdentity &b);

// True when the regular file open as FILE has holes: parts of its SIZE
// bytes that no data fills, which read as zeros however large the file
// claims to be.  Its position is left as it was.  False where the system
// cannot tell.
bool has_holes(FILE *file, int64_t size);

// As has_holes for the regular file NAME, opened for the question only.
bool path_has_holes(const std::string &name, int64_t size);

#endif
