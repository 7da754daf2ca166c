/*
 * Gathers the identities of the files a transfer is read from, so that a path about to be written
 * can be compared with them. transfer_input_files joins the archive, the module names and the
 * names parsed out of the catalogue, and add_if_present drops those that cannot be identified.
 * find_input_file then searches the list by identity, so another spelling of the same path does
 * not matter.
 */
#include "transfer/input_files.h"

#include "iso8211.h"
#include "transfer/module_reading.h"

namespace {

// The folder part of PATH, with its separator ("" when it has none).
std::string folder_of(const std::string &path) {
#if defined(_WIN32)
  const size_t end = path.find_last_of("/\\:");
#else
  const size_t end = path.find_last_of('/');
#endif
  // The cut at end + 1 keeps the separator: a/b/1234CATD.DDF gives a/b/, ready to have a file name
  // put after it.
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

// Duplicates are kept: a module that the catalogue also lists is entered twice, which does no harm
// to a search that stops at the first match.
void add_if_present(std::vector<InputFile> &inputs, const std::string &name) {
  InputFile input;
  input.name = name;
  if (inspect_path(name, &input.identity) != PathKind::missing &&
      input.identity.known)
    inputs.push_back(input);
}

}  // namespace

std::string catalogue_module_name(const TransferDescription &td) {
  return module_file_name(td.base_name, "CATD.DDF");
}

std::vector<std::string> catalogued_file_names(const std::string &catalogue) {
  std::vector<std::string> names;
  // A FIFO would block the open; only regular files are read.
  FILE *handle = nullptr;
  if (!open_module(catalogue, &handle)) return names;
  const std::string folder = folder_of(catalogue);
  std::string ddr, tag, value, label, format;
  int status = 0, length = 0;
  char leader_id = ' ';
  if (ddf_read_ddr(handle, &ddr, &status)) {
    status = -1;
    while (
        ddf_read_subfield(handle, &tag, &leader_id, &value, &length, &status) &&
        ddf_check_subfield(handle, tag.c_str(), &label, &format)) {
      if (tag == "CATD" && label == "FILE" && !value.empty())
        names.push_back(module_file_name(folder, value));
      // The last subfield arrives together with the end-of-file status, so this test follows the
      // push; made earlier, it would lose the last name.
      if (status == DDF_STATUS_END_OF_FILE) break;
    }
  }
  ddf_end_file(&handle);
  return names;
}

std::vector<InputFile> transfer_input_files(const TransferDescription &td,
                                            const std::string &archive) {
  std::vector<InputFile> inputs;
  if (!archive.empty()) add_if_present(inputs, archive);
  for (const std::string &name : transfer_module_names(td))
    add_if_present(inputs, name);
  const std::string catalogue = catalogue_module_name(td);
  add_if_present(inputs, catalogue);
  for (const std::string &name : catalogued_file_names(catalogue))
    add_if_present(inputs, name);
  return inputs;
}

const InputFile *find_input_file(const std::vector<InputFile> &inputs,
                                 const FileIdentity &identity) {
  for (const InputFile &input : inputs)
    if (same_file(input.identity, identity)) return &input;
  return nullptr;
}
