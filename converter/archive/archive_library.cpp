/*
 * Opens libarchive at run time and fills a table of function pointers, through which callers reach
 * it. Loading is all or nothing: the handle is set only after every lookup succeeds, and a failure
 * leaves the table blank. Unloading blanks it too, so no pointer into the closed library stays
 * behind.
 */
#include "archive/archive_library.h"

#include <dlfcn.h>

namespace {

// The library's name with its interface version: the one the headers
// describe, as the linker would have recorded it.
const char kLibraryName[] = "libarchive.so.13";

// Sets *FUNCTION to the library's function NAME; false when it has none.
template <typename Function>
bool find(void *handle, const char *name, Function *function,
          std::string *missing) {
  *function = reinterpret_cast<Function>(dlsym(handle, name));
  // Only the first missing name is kept, so the lookups can all run before one test decides.
  if (!*function && missing->empty()) *missing = name;
  return *function != nullptr;
}

}  // namespace

bool load_archive_library(ArchiveLibrary *library, std::string *error) {
  *library = ArchiveLibrary();
  // RTLD_NOW makes an unresolved function fail here, not halfway through an archive; RTLD_LOCAL
  // keeps the library's symbols out of other libraries' lookups.
  void *handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char *why = dlerror();
    *error = std::string("CAN'T LOAD ") + kLibraryName +
             ", WHICH READS "
             "ARCHIVES: " +
             (why ? why : "not found");
    return false;
  }
  ArchiveLibrary &l = *library;
  std::string missing;
  find(handle, "archive_read_new", &l.read_new, &missing);
  find(handle, "archive_read_support_filter_gzip", &l.read_support_filter_gzip,
       &missing);
  find(handle, "archive_read_support_format_tar", &l.read_support_format_tar,
       &missing);
  find(handle, "archive_read_open_filename", &l.read_open_filename, &missing);
  find(handle, "archive_read_next_header", &l.read_next_header, &missing);
  find(handle, "archive_read_data", &l.read_data, &missing);
  find(handle, "archive_read_data_block", &l.read_data_block, &missing);
  find(handle, "archive_read_free", &l.read_free, &missing);
  find(handle, "archive_error_string", &l.error_string, &missing);
  find(handle, "archive_entry_pathname", &l.entry_pathname, &missing);
  find(handle, "archive_entry_hardlink", &l.entry_hardlink, &missing);
  find(handle, "archive_entry_filetype", &l.entry_filetype, &missing);
  find(handle, "archive_entry_sparse_count", &l.entry_sparse_count, &missing);
  if (!missing.empty()) {
    dlclose(handle);
    *library = ArchiveLibrary();
    *error = std::string(kLibraryName) + " HAS NO FUNCTION " + missing;
    return false;
  }
  l.handle = handle;
  return true;
}

void unload_archive_library(ArchiveLibrary *library) {
  // A blank table has a null handle, so a second call closes nothing: run_torvelin_on_archive
  // unloads again after convert_unpacked has done so.
  if (library->handle) dlclose(library->handle);
  *library = ArchiveLibrary();
}
