/*
 * Turns bytes made by a test into a file on disk, and a file into lines of text that a test can
 * compare. dump_bytes chains the two halves: write_fixture stores the bytes, then dump_file lets
 * ddfdump_walk print into a second file, reads that back and cuts it at the line feeds. The line
 * functions build the expected text in the same tab-separated form. File names come from the
 * running test, so two fixtures of one test with the same suffix overwrite each other.
 */
#include "reader_test_support.h"

#include <gtest/gtest.h>

#include "ddfdump_walk.h"

namespace readertest {

namespace {

// The running test's name, which names its files; the two test programs
// (default and DOS build) run side by side in one folder, so the DOS one
// marks its own.
std::string test_name() {
  // Outside a running test this is null, and the name falls back to "fixture".
  const ::testing::TestInfo *info =
      ::testing::UnitTest::GetInstance()->current_test_info();
#if defined(TORVELIN_DOS) && TORVELIN_DOS
  std::string name = "dos_";
#else
  std::string name;
#endif
  name += info ? std::string(info->test_suite_name()) + "_" + info->name()
               : "fixture";
  // Parameterised tests have slashes in their names, which would be taken for folders.
  for (char &c : name)
    if (c == '/') c = '_';
  return name;
}

}  // namespace

std::string write_fixture(const std::string &bytes, const std::string &suffix) {
  const std::string path = "fixture_" + test_name() + suffix + ".ddf";
  EXPECT_TRUE(iso8211w::write_file(path, bytes));
  return path;
}

FILE *open_bytes(const std::string &bytes, const std::string &suffix) {
  return std::fopen(write_fixture(bytes, suffix).c_str(), "rb");
}

Dump dump_file(const std::string &path) {
  Dump dump;
  const std::string out_path = "dump_" + test_name() + ".txt";
  FILE *out = std::fopen(out_path.c_str(), "wb");
  // The code stays -1 here, which tells a dump that never ran from one that returned a code.
  if (!out) return dump;
  dump.code = ddfdump_walk(path.c_str(), out);
  std::fclose(out);
  FILE *in = std::fopen(out_path.c_str(), "rb");
  if (!in) return dump;
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) text.append(buf, n);
  std::fclose(in);
  std::remove(out_path.c_str());
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      // A last line without its line feed gets a mark, so it cannot equal a complete line.
      dump.lines.push_back(text.substr(at) + "<no line feed>");
      break;
    }
    dump.lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return dump;
}

Dump dump_bytes(const std::string &bytes) {
  return dump_file(write_fixture(bytes));
}

std::vector<std::string> subfield_lines(const Dump &dump) {
  std::vector<std::string> out;
  // Data lines begin with their status digit; the other lines begin with a word.
  for (const std::string &l : dump.lines)
    if (!l.empty() && l[0] >= '0' && l[0] <= '9') out.push_back(l);
  return out;
}

std::string line(int status, const std::string &tag, char leader,
                 const std::string &label, const std::string &format,
                 size_t length, const std::string &printed) {
  return std::to_string(status) + "\t" + tag + "\t" + leader + "\t" + label +
         "\t" + format + "\t" + std::to_string(length) + "\t" + printed;
}

std::string line(int status, const std::string &tag, char leader,
                 const std::string &label, const std::string &format,
                 const std::string &text) {
  return line(status, tag, leader, label, format, text.size(), text);
}

std::string real_data_dir() { return ISO8211_REAL_DATA_DIR; }

}  // namespace readertest
