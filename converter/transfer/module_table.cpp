/*
 * Settles which file on disk stands for each module of a transfer, then gathers the files a run
 * must not write over. find_transfer_files forms each name and tries it against the folder, and
 * its result is what list_input_files works on, so it comes first. The catalogue is then read
 * subfield by subfield to add the files it lists, found by the same search. find_input_file
 * answers from that list by file identity, so it finds nothing until the list is filled.
 */
#include "transfer/module_table.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "transfer/file_names.h"
#include "transfer/module_reading.h"

std::string cell_module_code(const std::string &cell_id) {
  return "CE" + cell_id;
}

// The null entry in kCodes is the cell module's place: its code depends on CELL_ID, so kCell must
// branch off before a string is built from the table.
std::string module_suffix(int id, const std::string &cell_id) {
  static const char *const kCodes[kModuleCount] = {
      "DDSH", "IDEN", "DDOM", "IREF", "XREF",
      "RSDF", "SPDM", "LDEF", nullptr, "CATD"};
  return (id == kCell ? cell_module_code(cell_id) : std::string(kCodes[id])) +
         kModuleEnding;
}

// The name must be longer than start and ending together, so an id is never empty. With prefix
// "4711", "4711cel0.ddf" has 12 characters against 6 + 4 and gives "l0", in the case the name has.
bool cell_id_of(const std::string &prefix, const std::string &name,
                std::string *cell_id) {
  const std::string start = prefix + cell_module_code("");
  const size_t ending = std::string(kModuleEnding).size();
  if (name.size() <= start.size() + ending ||
      !starts_with_any_case(name, start) ||
      !ends_with_any_case(name, kModuleEnding))
    return false;
  *cell_id = name.substr(start.size(), name.size() - start.size() - ending);
  return true;
}

namespace {

// The names in one folder, listed once and only when a name is not found
// as formed or in lower case.
struct FolderListing {
  std::string folder;
  bool listed = false;
  std::vector<std::string> names;  // sorted, so that a choice is stable
};

const std::vector<std::string> &names_in(FolderListing &listing) {
  if (listing.listed) return listing.names;
  // Set before the folder is read, so a folder that cannot be listed is not tried again for each
  // name.
  listing.listed = true;
  std::error_code error;
  std::filesystem::directory_iterator it(
      listing.folder.empty() ? "." : listing.folder, error);
  for (; !error && it != std::filesystem::directory_iterator();
       it.increment(error))
    listing.names.push_back(it->path().filename().string());
  std::sort(listing.names.begin(), listing.names.end());
  return listing.names;
}

// Looks at NAME for FOUND; true when it exists.
bool look_at(const std::string &name, ModuleFile *found) {
  int64_t allocated = -1;
  found->kind = inspect_path(name, &found->identity, &found->size, &allocated);
  // An allocation still at -1 is unknown and does not count as sparse.
  found->maybe_sparse = allocated >= 0 && allocated < found->size;
  found->name = name;
  return found->kind != PathKind::missing;
}

// Finds FILE in LISTING's folder, into FOUND.
void find_in(FolderListing &listing, const std::string &file,
             ModuleFile *found) {
  const std::string formed = listing.folder + file;
  if (look_at(formed, found)) return;
  const std::string lower = with_lower_case_file_part(formed);
  if (lower != formed && look_at(lower, found)) return;
  for (const std::string &name : names_in(listing))
    if (same_name_any_case(name, file) && look_at(listing.folder + name, found))
      return;
  // The looks above may have left another spelling in FOUND; this puts back the formed name with
  // its own result.
  look_at(formed, found);
}

void add_input(TransferFiles &files, const std::string &name,
               const FileIdentity &identity) {
  // A file without a known identity could not be matched later, so it is left out.
  if (identity.known) files.inputs.push_back(InputFile{name, identity});
}

}  // namespace

TransferFiles find_transfer_files(const std::string &base,
                                  const std::string &cell_id) {
  TransferFiles files;
  // Shared by all the modules, so the folder is listed at most once.
  FolderListing listing;
  listing.folder = folder_part(base);
  const std::string start = file_part(base);
  for (int id = 0; id < kModuleCount; ++id) {
    ModuleFile &m = files.modules[id];
    find_in(listing, start + module_suffix(id, cell_id), &m);
    m.formed = base + module_suffix(id, cell_id);
  }
  return files;
}

void list_input_files(TransferFiles &files, const std::string &archive) {
  files.inputs.clear();
  if (!archive.empty()) {
    FileIdentity identity;
    inspect_path(archive, &identity);
    add_input(files, archive, identity);
  }
  for (const ModuleFile &m : files.modules)
    if (m.kind != PathKind::missing) add_input(files, m.name, m.identity);
  // The files the catalogue lists (its CATD FILE values), in its folder;
  // those read before a failure count.
  ModuleReading reading;
  const ModuleFile &catalogue = files.modules[kCatalogue];
  if (!open_module_reading(reading, catalogue, nullptr, nullptr)) return;
  FolderListing listing;
  listing.folder = folder_part(catalogue.name);
  if (read_module_ddr(reading))
    read_module_steps(reading, [&](const Subfield &sub) {
      if (sub.tag != "CATD" || sub.label != "FILE" || sub.value.empty())
        return;
      // The modules the run reads are inputs already.
      for (const ModuleFile &m : files.modules)
        if (m.kind != PathKind::missing &&
            m.name == listing.folder + sub.value)
          return;
      ModuleFile listed;
      find_in(listing, sub.value, &listed);
      if (listed.kind != PathKind::missing)
        add_input(files, listed.name, listed.identity);
    });
  // Reached after a failed descriptive record too, since the module was opened.
  end_module_reading(reading);
}

// The pointer points into FILES.inputs and holds only until that list changes.
const InputFile *find_input_file(const TransferFiles &files,
                                 const FileIdentity &identity) {
  for (const InputFile &input : files.inputs)
    if (same_file(input.identity, identity)) return &input;
  return nullptr;
}
