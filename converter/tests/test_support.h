// test_support.h — small helpers shared by the converter's unit tests.
#ifndef CONVERTER_TESTS_TEST_SUPPORT_H
#define CONVERTER_TESTS_TEST_SUPPORT_H

#include <cstdio>
#include <string>
#include <vector>

#include "sdts_writer.h"
#include "torvelin.h"

// A fresh empty folder under the working folder, named NAME and the
// current test; returns its name with a '/' appended.
std::string fresh_folder(const std::string &name);

std::string read_file(const std::string &path);

// VALUES as the staging file holds them: 16 bits each, low byte first.
std::string le16(const std::vector<int> &values);

// A small transfer of ROWS × COLUMNS (values row * 1000 + column, from 1)
// whose base name lies in FOLDER.
sdtsw::DemTransfer small_transfer(const std::string &folder, int rows,
                                  int columns);

// A run set up to read the transfer T (its files found), with its DEM file
// open at DEM_PATH and CR LF line ends.
void begin_test_run(ConversionRun &run, const sdtsw::DemTransfer &t,
                    const std::string &dem_path);
// Opens PATH with MODE as the run's random.fil.
void open_test_staging(ConversionRun &run, const std::string &path,
                       const char *mode);
// Writes the run's DEM text into its DEM file (when nothing wrote it yet)
// and closes its files.
void end_test_run(ConversionRun &run);

#endif
