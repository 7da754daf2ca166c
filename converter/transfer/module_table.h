// module_table.h — the files of a transfer, found once.
//
// A run reads nine modules (base name + suffix) and the catalogue, and
// refuses to write over any file the transfer holds.  Each module's file
// is found once, before anything else is done with it: under its name as
// formed (base name as given, suffix in upper case), else with its file part
// in lower case (4711cel0.ddf), else in any mix of cases that the folder
// holds (4711CEL0.ddf).  What was found (which name, what kind of file, its
// identity and size) serves every later step: the presence test, the
// list of inputs, the readers, the grid check and staging.
#ifndef CONVERTER_TRANSFER_MODULE_TABLE_H
#define CONVERTER_TRANSFER_MODULE_TABLE_H

#include <cstdint>
#include <string>
#include <vector>

#include "os/os_identity.h"

// The modules, in the order the run reads the first eight; then the cell
// module and the catalogue.
enum ModuleId {
  kDdsh,
  kIden,
  kDdom,
  kIref,
  kXref,
  kRsdf,
  kSpdm,
  kLdef,
  kCell,
  kCatalogue,
  kModuleCount
};

// The first module that describes the transfer, and the one past the last.
constexpr int kFirstDescriptive = kDdsh;
constexpr int kDescriptiveEnd = kCell;

struct ModuleFile {
  std::string formed;  // base name + suffix as formed
  std::string name;    // the file found, or FORMED when none was
  PathKind kind = PathKind::missing;
  FileIdentity identity;
  int64_t size = -1;  // bytes, -1 when unknown
  // The disk it takes is less than its size: it may have holes (or be
  // compressed), which only a closer look tells.
  bool maybe_sparse = false;
};

// A file the run must not write over.
struct InputFile {
  std::string name;
  FileIdentity identity;
};

struct TransferFiles {
  ModuleFile modules[kModuleCount];
  // The archive given, the modules found, the catalogue and every file it
  // lists, whether or not the run reads it.
  std::vector<InputFile> inputs;
};

// Every module's file name ends so, in any case.
constexpr const char *kModuleEnding = ".DDF";

// The code of the cell module of the cell id CELL_ID, as it follows the
// base name in the module's file name and names the module in DDSH: "CE"
// + cell id.
std::string cell_module_code(const std::string &cell_id);

// The suffix of module ID for the cell id CELL_ID: "DDSH.DDF" ...,
// "CE" + cell id + ".DDF", "CATD.DDF".
std::string module_suffix(int id, const std::string &cell_id = "");

// The cell id of NAME (a file part) when it is the cell module of the
// transfer whose file names begin with PREFIX, letters in any case; false
// when it is none.
bool cell_id_of(const std::string &prefix, const std::string &name,
                std::string *cell_id);

// Finds the modules of the transfer BASE with the cell id CELL_ID.
TransferFiles find_transfer_files(const std::string &base,
                                  const std::string &cell_id);

// Fills FILES.inputs: ARCHIVE (when not empty), the modules that exist, and
// the files the catalogue lists, each in the catalogue's folder.
void list_input_files(TransferFiles &files, const std::string &archive);

// The input that is the same file as IDENTITY, or null.
const InputFile *find_input_file(const TransferFiles &files,
                                 const FileIdentity &identity);

#endif
