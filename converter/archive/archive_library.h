// archive_library.h — libarchive, loaded only for a run that reads an
// archive.
//
// libarchive brings ten libraries with it (ICU, libxml2, nettle and the
// compressors among them), whose loading and relocation cost a folder run
// about 1.8 MiB of memory and a millisecond before its first step.  So the
// program does not link it: an archive run loads it, unpacks the transfer
// and unloads it again before the conversion, whose strips of the grid
// take that memory instead (grid/staging_file.h).
#ifndef CONVERTER_ARCHIVE_ARCHIVE_LIBRARY_H
#define CONVERTER_ARCHIVE_ARCHIVE_LIBRARY_H

#include <archive.h>
#include <archive_entry.h>

#include <string>

// The functions the unpacking calls, by their names without "archive_",
// typed as the headers declare them.
struct ArchiveLibrary {
  void *handle = nullptr;
  decltype(&archive_read_new) read_new = nullptr;
  decltype(&archive_read_support_filter_gzip) read_support_filter_gzip =
      nullptr;
  decltype(&archive_read_support_format_tar) read_support_format_tar = nullptr;
  decltype(&archive_read_open_filename) read_open_filename = nullptr;
  decltype(&archive_read_next_header) read_next_header = nullptr;
  decltype(&archive_read_data) read_data = nullptr;
  decltype(&archive_read_data_block) read_data_block = nullptr;
  decltype(&archive_read_free) read_free = nullptr;
  decltype(&archive_error_string) error_string = nullptr;
  decltype(&archive_entry_pathname) entry_pathname = nullptr;
  decltype(&archive_entry_hardlink) entry_hardlink = nullptr;
  decltype(&archive_entry_filetype) entry_filetype = nullptr;
  decltype(&archive_entry_sparse_count) entry_sparse_count = nullptr;
};

// Loads libarchive and finds its functions; false with *ERROR set (and
// nothing left loaded) when the library or one of them is missing.
bool load_archive_library(ArchiveLibrary *library, std::string *error);

// Unloads what load_archive_library loaded.
void unload_archive_library(ArchiveLibrary *library);

#endif
