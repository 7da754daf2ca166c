#include "archive/archive_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <exception>
#include <set>

#include "archive/archive_library.h"
#include "os/os_direct_io.h"
#include "os/os_identity.h"
#include "transfer/file_names.h"
#include "console/console.h"
#include "transfer/module_table.h"
#include "transfer/name_hints.h"
#include "archive/private_folder.h"
#include "run/run.h"

namespace {


// A real transfer unpacks to less than 30 MB.  The caps keep an archive
// that claims or compresses far more (a bomb) from filling TMPDIR or
// keeping the run busy: bytes written for one member, for all members, and
// bytes of the archive's contents passed over or unpacked in all.
constexpr int64_t kMiB = int64_t(1) << 20;
constexpr int64_t kMemberCap = 256 * kMiB;
constexpr int64_t kUnpackedCap = 512 * kMiB;
constexpr int64_t kContentsCap = 1024 * kMiB;

// A real transfer has fewer than 30 members.  Each member costs a header
// read, and a module with data a file in TMPDIR and a name in the list of
// files to remove: an archive of a million tiny members would keep the run
// busy and fill TMPDIR.  1000, over thirty times a real transfer, leaves
// room for the folders, notes and other files packed beside one.
constexpr int64_t kMembersCap = 1000;

// What an archive's reading has taken so far.
struct ArchiveTally {
  int64_t members = 0;   // member headers read, of every kind
  int64_t unpacked = 0;  // bytes written into the private folder
  int64_t contents = 0;  // bytes of member data read, unpacked or not
};

bool has_control_characters(const std::string &name) {
  return printable(name).size() != name.size();
}

// The message for a member whose data passes CAP bytes.
std::string larger_than(const std::string &what, int64_t cap) {
  return what + " IS LARGER THAN " + std::to_string(cap / kMiB) +
         " MiB: NOT UNPACKED";
}

// Adds SIZE bytes of member data read to TALLY; false with *ERROR set when
// the archive's contents pass their cap.
bool count_contents(ArchiveTally *tally, int64_t size,
                    const std::string &archive_name, std::string *error) {
  tally->contents += size;
  if (tally->contents <= kContentsCap) return true;
  *error = larger_than("ARCHIVE " + printable(archive_name), kContentsCap);
  return false;
}

// Counts a member header read into TALLY; false with *ERROR set when the
// members pass their cap.
bool count_member(ArchiveTally *tally, const std::string &archive_name,
                  std::string *error) {
  if (++tally->members <= kMembersCap) return true;
  *error = "ARCHIVE " + printable(archive_name) + " HOLDS MORE THAN " +
           std::to_string(kMembersCap) + " MEMBERS: NOT UNPACKED";
  return false;
}

// Reads over the data of the current member without writing it; holes of a
// sparse member are not read.  False with *ERROR set on a fault or a cap.
bool pass_over_member(const ArchiveLibrary &la, archive *ar,
                      const std::string &archive_name, ArchiveTally *tally,
                      std::string *error) {
  for (;;) {
    const void *block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    const int status = la.read_data_block(ar, &block, &size, &offset);
    if (status == ARCHIVE_EOF) return true;
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      const char *why = la.error_string(ar);
      *error = "ERROR READING ARCHIVE " + printable(archive_name) + ": " +
               (why ? why : "unreadable");
      return false;
    }
    if (!count_contents(tally, int64_t(size), archive_name, error))
      return false;
  }
}

// Copies the data of the current member of ARCHIVE into the new file NAME
// in FOLDER, created with the first block of data: a member without data
// leaves no file, and *CREATED false.
bool unpack_member(const ArchiveLibrary &la, archive *ar,
                   const std::string &archive_name, PrivateFolder *folder,
                   const std::string &name, const std::string &member,
                   ArchiveTally *tally, bool *created, std::string *error) {
  // The member is copied as its data comes: memory does not grow with the
  // size that its header claims.
  char buffer[1 << 16];
  bool ok = true;
  int fd = -1;
  std::string path;
  int64_t written = 0;
  for (;;) {
    const la_ssize_t got = la.read_data(ar, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      *error = "ERROR READING ARCHIVE " + printable(archive_name) +
               " AT MEMBER " + printable(member) + ": " +
               (la.error_string(ar) ? la.error_string(ar) : "unreadable");
      ok = false;
      break;
    }
    written += got;
    tally->unpacked += got;
    if (written > kMemberCap) {
      *error = larger_than("ARCHIVE MEMBER " + printable(member), kMemberCap);
      ok = false;
      break;
    }
    if (tally->unpacked > kUnpackedCap) {
      *error = "ARCHIVE " + printable(archive_name) + " UNPACKS TO MORE THAN " +
               std::to_string(kUnpackedCap / kMiB) + " MiB: NOT UNPACKED";
      ok = false;
      break;
    }
    if (!count_contents(tally, got, archive_name, error)) {
      ok = false;
      break;
    }
    if (fd < 0) {
      path = add_private_file(folder, name);
      fd = open(path.c_str(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd < 0) {
        *error = errno == EEXIST
                     ? "ARCHIVE MEMBER " + printable(member) + " APPEARS TWICE"
                     : "CAN'T CREATE " + printable(path) + ": " +
                           std::strerror(errno);
        ok = false;
        break;
      }
    }
    if (!write_descriptor(fd, buffer, size_t(got))) {
      *error = "ERROR WRITING " + printable(path) + ": " + std::strerror(errno);
      ok = false;
      break;
    }
  }
  *created = fd >= 0;
  if (fd >= 0 && close(fd) != 0 && ok) {
    *error = "ERROR WRITING " + printable(path) + ": " + std::strerror(errno);
    ok = false;
  }
  return ok;
}

// Unpacks the .DDF members of ARCHIVE (plain files) that hold data into
// FOLDER under their own file names; *MODULES gets those names.  Every
// member is counted and its name checked, whatever it holds.  False with
// *ERROR set on the first fault.
bool unpack_transfer_modules(const ArchiveLibrary &la,
                             const std::string &archive_name,
                             PrivateFolder *folder,
                             std::vector<std::string> *modules,
                             std::string *error) {
  archive *ar = la.read_new();
  if (!ar) {
    *error = "OUT OF MEMORY";
    return false;
  }
  la.read_support_filter_gzip(ar);
  la.read_support_format_tar(ar);
  auto archive_fault = [&]() {
    const char *why = la.error_string(ar);
    *error = "ERROR READING ARCHIVE " + printable(archive_name) + ": " +
             (why ? why : "not a tar archive");
  };
  ArchiveTally tally;
  bool ok = true;
  if (la.read_open_filename(ar, archive_name.c_str(), 1 << 16) != ARCHIVE_OK) {
    archive_fault();
    ok = false;
  }
  while (ok) {
    archive_entry *entry = nullptr;
    const int status = la.read_next_header(ar, &entry);
    if (status == ARCHIVE_EOF) break;
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      archive_fault();
      ok = false;
      break;
    }
    // Refused before this member's data or any further header is read.
    if (!count_member(&tally, archive_name, error)) {
      ok = false;
      break;
    }
    const char *raw_name = la.entry_pathname(entry);
    const std::string member = raw_name ? raw_name : "";
    if (!raw_name || !is_safe_member_name(member)) {
      *error = "ARCHIVE MEMBER " + printable(member) +
               " REFUSED: ITS NAME LEADS OUT OF THE FOLDER";
      ok = false;
      break;
    }
    // Links and special files are passed over: only plain files are data.
    const bool plain_file = la.entry_filetype(entry) == AE_IFREG &&
                            la.entry_hardlink(entry) == nullptr;
    const std::string name = file_part(member);
    if (!plain_file || !ends_with_any_case(name, kModuleEnding)) {
      ok = pass_over_member(la, ar, archive_name, &tally, error);
      continue;
    }
    // The unpacked names become module names that the run prints.
    if (has_control_characters(name)) {
      *error = "ARCHIVE MEMBER " + printable(member) +
               " REFUSED: ITS NAME HOLDS CONTROL CHARACTERS";
      ok = false;
      break;
    }
    // No module has holes: a sparse member would be written out whole, its
    // holes as zeros, however large it claims to be.
    if (la.entry_sparse_count(entry) > 0) {
      *error = "ARCHIVE MEMBER " + printable(member) +
               " REFUSED: IT IS A SPARSE FILE";
      ok = false;
      break;
    }
    // A file is recorded in FOLDER only for a counted member with data, so
    // its list stays within the member cap (and random.fil).
    bool created = false;
    ok = unpack_member(la, ar, archive_name, folder, name, member, &tally,
                       &created, error);
    if (ok && created) modules->push_back(name);
  }
  la.read_free(ar);
  return ok;
}

// Unpacks the transfer into FOLDER with LA, which it then unloads, and
// runs the conversion on it.
int convert_unpacked(const CommandLine &line, FILE *input,
                     const std::string &archive_name, ArchiveLibrary *la,
                     PrivateFolder *folder) {
  std::vector<std::string> modules;
  std::string error;
  const bool unpacked =
      unpack_transfer_modules(*la, archive_name, folder, &modules, &error);
  unload_archive_library(la);
  if (!unpacked) {
    print_failure("\n" + error + "\n");
    return 1;
  }
  TransferNames names;
  if (!find_transfer_names(modules, &names, &error)) {
    print_failure(format_text("\nARCHIVE %s: %s\n",
                           printable(archive_name).c_str(), error.c_str()));
    return 1;
  }

  CommandLine run_line;
  run_line.options = line.options;
  const std::string output =
      line.names.size() > 1 ? line.names[1] : default_output_name(archive_name);
  std::string cell_id;
  if (line.names.size() > 2) {
    cell_id = line.names[2];
  } else if (names.cell_ids.size() == 1) {
    cell_id = names.cell_ids[0];
  } else {
    std::string found;
    for (const std::string &module : names.cell_modules)
      found += " " + printable(module);
    print_failure(format_text(
        names.cell_ids.empty()
            ? "\nARCHIVE %s HOLDS NO CELL MODULE %sCE..DDF%s\n"
            : "\nARCHIVE %s HOLDS %sCE..DDF MORE THAN ONCE:%s;"
              " GIVE THE CELL ID\n",
        printable(archive_name).c_str(), printable(names.prefix).c_str(),
        found.c_str()));
    return 1;
  }

  run_line.names = {folder->path + "/" + names.prefix, output, cell_id};
  RunFiles files;
  files.archive = archive_name;
  files.members = modules;
  // Staged beside the modules, so that any number of archive runs can share
  // a current folder, and removed with them.
  files.staging_path = add_private_file(folder, "random.fil");
  files.staging_folder_shown = "TMPDIR (" + printable(folder->base) + ")";
  // Messages name the archive's members, never the private folder.
  show_folder_as(folder->path + "/", printable(archive_name) + ":");
  const int code = run_torvelin(run_line, input, files);
  show_folder_as("", "");
  return code;
}

}  // namespace

bool is_transfer_archive(const std::string &name) {
  return archive_ending_length(name) > 0 &&
         inspect_path(name, nullptr) == PathKind::regular;
}

bool is_safe_member_name(const std::string &name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.size() >= 2 && name[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(name[0])))
    return false;
  size_t start = 0;
  for (;;) {
    const size_t end = name.find_first_of("/\\", start);
    const std::string part =
        name.substr(start, end == std::string::npos ? end : end - start);
    if (part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

std::string default_output_name(const std::string &archive) {
  std::string name = file_part(archive);
  name.resize(name.size() - archive_ending_length(name));
  const std::string transfer_ending = ".DEM.SDTS";
  if (name.size() > transfer_ending.size() &&
      ends_with_any_case(name, transfer_ending))
    name.resize(name.size() - transfer_ending.size());
  return name;
}

bool names_several_archives(const CommandLine &line) {
  if (line.names.size() < 2) return false;
  for (const std::string &name : line.names)
    if (!is_transfer_archive(name)) return false;
  return true;
}

bool archive_line_makes_sense(const CommandLine &line) {
  const std::vector<std::string> &names = line.names;
  std::string why;
  if (names.size() > 1 && is_transfer_archive(names[1]))
    why = printable(names[1]) + ", the output name, is an archive too";
  else if (names.size() > 2 && names[2].size() > 2)
    why = "'" + printable(names[2]) +
          "', the cell id, is longer than a cell id (L0)";
  if (why.empty()) return true;
  print_failure("\n" + why +
                ": to convert several archives, give only archives (torvelin "
                "A.tar.gz B.tar.gz ...), each to its own DEM\n");
  return false;
}

bool find_transfer_names(const std::vector<std::string> &modules,
                         TransferNames *names, std::string *error) {
  std::vector<std::string> catalogues;
  for (const std::string &module : modules)
    if (ends_with_any_case(module, module_suffix(kCatalogue)))
      catalogues.push_back(module);
  if (catalogues.size() != 1) {
    *error = catalogues.empty()
                 ? "NO CATALOGUE MODULE (....CATD.DDF) IN IT"
                 : "MORE THAN ONE CATALOGUE MODULE (" + catalogues[0] + ", " +
                       catalogues[1] + ")";
    return false;
  }
  const std::string &catalogue = catalogues[0];
  names->prefix =
      catalogue.substr(0, catalogue.size() - module_suffix(kCatalogue).size());
  names->cell_ids.clear();
  std::set<std::string> ids;
  std::string id;
  names->cell_modules.clear();
  for (const std::string &module : modules)
    if (cell_id_of(names->prefix, module, &id)) {
      ids.insert(id);
      names->cell_modules.push_back(module);
    }
  names->cell_ids.assign(ids.begin(), ids.end());
  std::sort(names->cell_modules.begin(), names->cell_modules.end());
  return true;
}

int run_torvelin_on_archives(const CommandLine &line, FILE *input) {
  struct Failed {
    std::string archive, what;
  };
  std::vector<Failed> failed;
  std::vector<std::string> outputs;  // the default output names taken
  for (const std::string &archive : line.names) {
    forget_failures();
    const std::string output = default_output_name(archive) + ".dem";
    if (std::find(outputs.begin(), outputs.end(), output) != outputs.end()) {
      print_failure(format_text(
          "\nARCHIVE %s: ITS DEM %s IS AN EARLIER ARCHIVE'S: NOT CONVERTED\n",
          printable(archive).c_str(), printable(output).c_str()));
    } else {
      outputs.push_back(output);
      CommandLine one = line;
      one.names = {archive};
      if (run_torvelin_on_archive(one, input) == 0) continue;
    }
    failed.push_back(Failed{archive, first_failure().empty()
                                         ? std::string("exit code 1")
                                         : first_failure()});
  }
  if (!failed.empty()) print_failure("\n");
  for (const Failed &f : failed)
    print_failure(format_text("%s gave no DEM: %s\n",
                              printable(f.archive).c_str(), f.what.c_str()));
  std::fflush(stdout);
  return failed.empty() ? 0 : 1;
}

int run_torvelin_on_archive(const CommandLine &line, FILE *input) {
  const std::string archive_name = line.names[0];
  ArchiveLibrary la;
  PrivateFolder folder;
  int code = 1;
  try {
    std::string error;
    // Loaded before anything is made, so a missing library leaves nothing.
    if (!load_archive_library(&la, &error) ||
        !make_private_folder(&folder, &error)) {
      print_failure("\n" + error + "\n");
    } else {
      code = convert_unpacked(line, input, archive_name, &la,
                              &folder);
    }
  } catch (const std::exception &e) {
    print_failure(format_text("\nTORVELIN STOPPED: %s\n", e.what()));
    code = 1;
  }
  unload_archive_library(&la);
  remove_private_folder(&folder);
  std::fflush(stdout);
  return code;
}
