// reader_test_support.h — fixtures on disk and ddfdump-style walks for the
// reader's tests.
#ifndef ISO8211_TESTS_READER_TEST_SUPPORT_H
#define ISO8211_TESTS_READER_TEST_SUPPORT_H

#include <cstdio>
#include <string>
#include <vector>

#include "iso8211_writer.h"

namespace readertest {

using iso8211w::FT;
using iso8211w::UT;
// A DDR of 0000, 0001 and the fields given (level 2 unless told otherwise).
using iso8211w::ddr_with;
// A field description named after its tag.
using iso8211w::ddr_field;

// Writes BYTES to a file named after the running test (plus SUFFIX) in the
// working directory and returns its name.
std::string write_fixture(const std::string &bytes,
                          const std::string &suffix = "");

// Opens BYTES as a stream (through a fixture file), for the primitives.
FILE *open_bytes(const std::string &bytes, const std::string &suffix = "");

// ddfdump's output for a file, split into lines, and its exit code.
struct Dump {
  std::vector<std::string> lines;
  int code = -1;
};
Dump dump_file(const std::string &path);
Dump dump_bytes(const std::string &bytes);

// The subfield lines of a dump (without BEGIN, DDR, EOF, READ and END).
std::vector<std::string> subfield_lines(const Dump &dump);

// One data line as ddfdump prints it: a value of LENGTH bytes that prints
// as PRINTED (bytes outside 0x21..0x7E and the backslash as \xHH), or a
// TEXT of such bytes only, which prints as itself.
std::string line(int status, const std::string &tag, char leader,
                 const std::string &label, const std::string &format,
                 size_t length, const std::string &printed);
std::string line(int status, const std::string &tag, char leader,
                 const std::string &label, const std::string &format,
                 const std::string &text);

// Folder of the real SDTS transfer (the build's PROJECT_REAL_DATA_DIR).
std::string real_data_dir();

}  // namespace readertest

#endif
