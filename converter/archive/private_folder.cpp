/*
 * Keeps each path on two lists, the PrivateFolder's for ordinary removal and the fatal-signal one,
 * and takes it off both once removal has been tried.
 */
#include "archive/private_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "os/os_process.h"

bool make_private_folder(PrivateFolder *folder, std::string *error) {
  const char *tmp = getenv("TMPDIR");
  // An empty TMPDIR counts as unset, or the folder would be made in the root.
  std::string base = (tmp && *tmp) ? tmp : "/tmp";
  std::string name = base + "/torvelin-XXXXXX";
  // mkdtemp makes the folder with mode 0700 under a fresh name.
  if (!mkdtemp(&name[0])) {
    *error = "CAN'T CREATE A TEMPORARY FOLDER IN " + base + ": " +
             std::strerror(errno);
    return false;
  }
  folder->base = base;
  folder->path = name;
  folder->files.clear();
  remove_on_fatal_signal(name, true);
  return true;
}

std::string add_private_file(PrivateFolder *folder, const std::string &name) {
  std::string path = folder->path + "/" + name;
  folder->files.push_back(path);
  remove_on_fatal_signal(path);
  return path;
}

void remove_private_folder(PrivateFolder *folder) {
  if (folder->path.empty()) return;
  for (const std::string &file : folder->files) {
    unlink(file.c_str());
    keep_on_fatal_signal(file);
  }
  // rmdir takes only an empty folder, so the files go first.
  rmdir(folder->path.c_str());
  keep_on_fatal_signal(folder->path);
  // The empty path makes a second call return at once.
  folder->path.clear();
  folder->files.clear();
}
