// name_hints.h — what torvelin says when the names it is given do not lead
// to a transfer: what it looked for, and what to give instead.
#ifndef CONVERTER_TRANSFER_NAME_HINTS_H
#define CONVERTER_TRANSFER_NAME_HINTS_H

#include <string>
#include <vector>

#include "torvelin.h"

// The length of NAME's ending when it is one of the archives torvelin
// reads natively (.tar, .tar.gz, .tgz, in any case), else 0.
size_t archive_ending_length(const std::string &name);

// When the cell module of TD is missing and its base name is itself a
// module's file name (4711CATD.DDF: the base, 4 characters and .DDF, in any
// case), prints so and takes that module's transfer as the base name; true
// then.
bool take_module_file_as_base(TransferDescription &td,
                              const TransferFiles &files);

// The lines that follow the message that the cell module CELL cannot be
// opened: why, or what was looked for, and what to give instead when the
// base name is a folder, names an archive of another kind, or lies beside
// other transfers; for a transfer unpacked from ARCHIVE, the modules it
// held (MEMBERS).  Names from a listing or an archive are printed
// printable.
void print_cell_module_hint(const TransferDescription &td,
                            const ModuleFile &cell, const std::string &archive,
                            const std::vector<std::string> &members);

// When NAME is an existing file of an archive kind this build does not read
// (.zip, .tar.bz2 ...; and .tar, .tar.gz, .tgz in a build without archive
// input), prints so and how to unpack it; true then.
bool refuse_archive_input(const std::string &name);

#endif
