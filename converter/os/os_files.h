// os_files.h — the files the run writes: the DEM, which appears under its
// name whole or not at all, and random.fil, which the run holds as its own.
#ifndef CONVERTER_OS_OS_FILES_H
#define CONVERTER_OS_OS_FILES_H

#include <cstdio>
#include <string>

// The name that the DEM file NAME is written under: NAME itself, or the
// file that NAME links to (a symbolic link is written through, as opening
// it would write through it).
std::string output_target(const std::string &name);

// Creates a new file beside TARGET, under a name no other file has
// (.FILE.torvelin-XXXXXX for TARGET's file part FILE), open for writing in
// binary; its mode is TARGET's when TARGET exists, else a new file's.
// Registered for removal on a fatal signal.  Null (errno set) when it
// cannot be created.
FILE *create_temporary_output(const std::string &target,
                              std::string *temporary);

// Closes FILE and puts TEMPORARY in TARGET's place in one step, over any
// file of that name; false (errno set) when the close or the renaming
// failed, the temporary file then removed.
bool commit_temporary_output(FILE *file, const std::string &temporary,
                             const std::string &target);

// Closes FILE and removes TEMPORARY.
void discard_temporary_output(FILE *file, const std::string &temporary);

enum class StagingOpen { opened, in_use, failed };

// Opens NAME for reading and writing, creating it when missing (*CREATED
// then true), and takes the exclusive hold: an advisory lock, or no
// sharing on Win32, so that two runs in one folder cannot write into each
// other's cells.  A symbolic link planted under the name is not followed,
// and a name that is not a regular file is refused.  What the file holds
// is kept until staging writes over it.
StagingOpen open_own_staging_file(const char *name, FILE **file,
                                  bool *created);

// Removes the file NAME; false when it cannot be.
bool remove_file(const std::string &name);

#endif
