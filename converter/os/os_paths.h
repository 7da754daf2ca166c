// os_paths.h — the folder and file parts of a path, by the one rule of the
// platform (os_platform.h): the folder part runs up to the last character
// that ends a folder, that character included.
#ifndef CONVERTER_OS_OS_PATHS_H
#define CONVERTER_OS_OS_PATHS_H

#include <string>

#include "os/os_platform.h"

// Where PATH's file part starts.
inline size_t file_part_start(const std::string &path) {
  const size_t end = path.find_last_of(kFolderEnds);
  return end == std::string::npos ? 0 : end + 1;
}

// The folder part of PATH ("" when it has none), and the part after it.
inline std::string folder_part(const std::string &path) {
  return path.substr(0, file_part_start(path));
}
inline std::string file_part(const std::string &path) {
  return path.substr(file_part_start(path));
}

// FILE in FOLDER ("" for the current folder), with a separator between
// them when FOLDER does not end in one.
inline std::string joined_path(const std::string &folder,
                               const std::string &file) {
  if (folder.empty() || file_part_start(folder) == folder.size())
    return folder + file;
  return folder + kPathSeparator + file;
}

#endif
