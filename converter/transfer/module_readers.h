// module_readers.h — the eight module readers that fill the transfer
// description, run in this order.  Each opens, reads and closes its own
// module, the file found for it in run.files; false means the module could
// not be opened (the run then ends).  A module that opened but could not be
// read to its end sets run.grid_incomplete: the DEM may then describe the
// grid wrongly.
#ifndef CONVERTER_TRANSFER_MODULE_READERS_H
#define CONVERTER_TRANSFER_MODULE_READERS_H

#include "torvelin.h"

bool read_ddsh_module(ConversionRun &run);
bool read_iden_module(ConversionRun &run);
bool read_ddom_module(ConversionRun &run);
bool read_iref_module(ConversionRun &run);
bool read_xref_module(ConversionRun &run);
bool read_rsdf_module(ConversionRun &run);
bool read_spdm_module(ConversionRun &run);
bool read_ldef_module(ConversionRun &run);

// The eight in the order of the run, indexed as ModuleId.
extern bool (*const kModuleReaders[kDescriptiveEnd])(ConversionRun &);

// False, after the reader's open-failure message, when one of the eight
// modules is missing or not a regular file: the run can then be refused
// before it creates anything.
bool transfer_modules_present(const TransferFiles &files);

#endif
