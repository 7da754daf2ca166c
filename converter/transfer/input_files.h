// input_files.h — the files a run reads, known by identity, so that no
// file it writes can be one of them.
//
// They are the archive the transfer came from, the nine modules the run
// reads, the catalogue module and every file the catalogue lists, whether
// or not the run reads it: writing the DEM or random.fil over any of them
// would destroy the transfer.  Files that do not exist are left out.
#ifndef CONVERTER_TRANSFER_INPUT_FILES_H
#define CONVERTER_TRANSFER_INPUT_FILES_H

#include <string>
#include <vector>

#include "os/os_identity.h"
#include "torvelin.h"

struct InputFile {
  std::string name;
  FileIdentity identity;
};

// The catalogue module's file name: base name + "CATD.DDF".
std::string catalogue_module_name(const TransferDescription &td);

// The file names the catalogue module CATALOGUE lists (its CATD FILE
// values), each in the catalogue's folder.  Nothing when it is missing,
// not a regular file, or cannot be read; the names read before a failure
// are kept.
std::vector<std::string> catalogued_file_names(const std::string &catalogue);

// The existing input files of the transfer TD, and ARCHIVE when not empty.
std::vector<InputFile> transfer_input_files(const TransferDescription &td,
                                            const std::string &archive);

// The input that is the same file as IDENTITY, or null.
const InputFile *find_input_file(const std::vector<InputFile> &inputs,
                                 const FileIdentity &identity);

#endif
