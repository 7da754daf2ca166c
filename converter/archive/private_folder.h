// private_folder.h — a temporary folder that only this process can enter,
// removed with everything put in it.
//
// torvelin unpacks a transfer archive into such a folder.  The folder goes
// away on every way out of the run: remove_private_folder on the ordinary
// paths, and a signal handler when the process is interrupted, terminated
// or loses its output pipe.
#ifndef CONVERTER_ARCHIVE_PRIVATE_FOLDER_H
#define CONVERTER_ARCHIVE_PRIVATE_FOLDER_H

#include <string>
#include <vector>

struct PrivateFolder {
  std::string base;                // the system's temporary folder it is in
  std::string path;                // empty until made
  std::vector<std::string> files;  // full paths of the files put in it
};

// Makes a new folder (mode 0700, a name no other process holds) in the
// system's temporary folder (TMPDIR, else /tmp).  False with *ERROR set
// when it cannot.  Only one private folder is made at a time.
bool make_private_folder(PrivateFolder *folder, std::string *error);

// The full path for the file NAME in FOLDER, recorded for removal before the
// caller creates it.
std::string add_private_file(PrivateFolder *folder, const std::string &name);

// Removes the recorded files and the folder; harmless when none was made.
void remove_private_folder(PrivateFolder *folder);

#endif
