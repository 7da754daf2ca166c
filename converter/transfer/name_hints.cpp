#include "transfer/name_hints.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "os/os_identity.h"
#include "transfer/file_names.h"
#include "console/console.h"
#include "os/os_paths.h"
#include "transfer/module_reading.h"

namespace {

// At most this many transfers, or an archive's modules, are named in a
// hint.
const size_t kTransfersNamed = 5;
const size_t kModulesNamed = 12;

// The ending of NAME when it is an archive of a kind torvelin does not
// read, else null.
const char *foreign_archive_ending(const std::string &name) {
  if (archive_ending_length(name) > 0) return nullptr;
  for (const char *ending :
       {".zip", ".tar.bz2", ".tbz2", ".tbz", ".tar.xz", ".txz", ".tar.zst",
        ".tzst", ".7z", ".rar", ".gz", ".bz2", ".xz"})
    if (ends_with_any_case(name, ending)) return ending;
  return nullptr;
}

// The base names of the transfers in FOLDER ("" for the current one): the
// names of its catalogue modules less CATD.DDF, with the folder as given.
std::vector<std::string> transfers_in(const std::string &folder) {
  std::vector<std::string> bases;
  std::error_code error;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error);
  for (; !error && it != std::filesystem::directory_iterator();
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    const std::string catalogue = module_suffix(kCatalogue);
    if (name.size() > catalogue.size() && ends_with_any_case(name, catalogue))
      bases.push_back(printable(joined_path(
          folder, name.substr(0, name.size() - catalogue.size()))));
  }
  std::sort(bases.begin(), bases.end());
  return bases;
}

// The first MOST of NAMES, and "..." for the rest.
std::string listed(const std::vector<std::string> &names, size_t most) {
  std::string text;
  for (size_t i = 0; i < names.size() && i < most; ++i)
    text += (i ? ", " : "") + names[i];
  if (names.size() > most) text += ", ...";
  return text;
}

// What was looked for: the cell module's name as the run forms it, and in
// lower case.
std::string looked_for(const ModuleFile &cell) {
  const std::string name = shown_name(cell.formed);
  const std::string lower = shown_name(with_lower_case_file_part(cell.formed));
  if (lower == name) return "looked for " + name + ": it does not exist\n";
  return "looked for " + name + " and " + lower + ": neither exists\n";
}

// That NAME, ending in ENDING, is an archive of a kind this build does not
// read, and what to do instead.
std::string foreign_archive_line(const std::string &name, const char *ending) {
#if TORVELIN_ARCHIVES
  return format_text("%s is a %s archive, which torvelin does not read: it "
                     "reads .tar, .tar.gz and .tgz archives; or unpack it "
                     "and give the transfer's base name\n",
                     name.c_str(), ending);
#else
  return format_text("%s is a %s archive, and this build reads no archives: "
                     "unpack it (tar -xf %s) and give the transfer's base "
                     "name\n",
                     name.c_str(), ending, name.c_str());
#endif
}

}  // namespace

size_t archive_ending_length(const std::string &name) {
  for (const char *ending : {".tar.gz", ".tgz", ".tar"})
    if (ends_with_any_case(name, ending)) return std::strlen(ending);
  return 0;
}

bool take_module_file_as_base(TransferDescription &td,
                              const TransferFiles &files) {
  const std::string &name = td.base_name;
  const size_t file_start = file_part_start(name);
  // The base, then four characters such as CATD, then .DDF.
  if (name.size() < file_start + 9 || !ends_with_any_case(name, kModuleEnding) ||
      files.modules[kCell].kind != PathKind::missing)
    return false;
  const std::string base = name.substr(0, name.size() - 8);
  print_text(format_text("\n%s is a module file: taking %s as the base name\n",
                         name.c_str(), base.c_str()));
  td.base_name = base;
  return true;
}

void print_cell_module_hint(const TransferDescription &td,
                            const ModuleFile &cell, const std::string &archive,
                            const std::vector<std::string> &members) {
  const std::string &base = td.base_name;
  if (cell.kind != PathKind::missing) {
    print_failure(module_open_reason_line(cell));
    return;
  }
  print_failure(looked_for(cell));
  if (!archive.empty()) {
    // The modules of the archive, not the folder they were unpacked in.
    std::vector<std::string> names;
    for (const std::string &member : members) names.push_back(printable(member));
    std::sort(names.begin(), names.end());
    print_failure(format_text("the modules in %s: %s\n",
                              printable(archive).c_str(),
                              listed(names, kModulesNamed).c_str()));
    return;
  }
  std::error_code error;
  if (!base.empty() && std::filesystem::is_directory(base, error)) {
    const std::vector<std::string> bases = transfers_in(base);
    if (bases.size() == 1)
      print_failure(base + " is a folder holding one transfer: give " +
                    bases[0] + "\n");
    else if (bases.size() > 1)
      print_failure(format_text(
          "%s is a folder holding %lu transfers: give one of %s\n",
          base.c_str(), static_cast<unsigned long>(bases.size()),
          listed(bases, kTransfersNamed).c_str()));
    else
      print_failure(base + " is a folder without a transfer (no CATD.DDF "
                           "module in it)\n");
    return;
  }
  if (const char *ending = foreign_archive_ending(base)) {
    print_failure(foreign_archive_line(base, ending));
    return;
  }
  const std::vector<std::string> bases = transfers_in(folder_part(base));
  if (!bases.empty())
    print_failure(format_text("the transfers in that folder: %s\n",
                              listed(bases, kTransfersNamed).c_str()));
}

bool refuse_archive_input(const std::string &name) {
  if (inspect_path(name, nullptr) != PathKind::regular) return false;
  if (const char *ending = foreign_archive_ending(name)) {
    print_failure("\n" + foreign_archive_line(name, ending));
    std::fflush(stdout);
    return true;
  }
#if TORVELIN_ARCHIVES
  return false;
#else
  if (archive_ending_length(name) == 0) return false;
  print_failure(format_text(
      "\n%s is an archive, and this build reads no archives: unpack it "
      "first (tar -xzf %s, which Windows 10 and later have) and give the "
      "transfer's base name, the characters before CATD.DDF\n",
      name.c_str(), name.c_str()));
  std::fflush(stdout);
  return true;
#endif
}
