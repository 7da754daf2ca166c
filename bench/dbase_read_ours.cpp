// Reads every cell of a dBASE table with DBASEFile::GetValueAsString,
// record by record, and prints the time taken, a checksum and how many
// record reads reached the file.
//
//   dbase_read_ours table.dbf
//
// Output: "<cells> <seconds> <checksum> <record reads>" on one line.
#include <chrono>
#include <cstdio>

#include "DBASEFile.h"

namespace {
long g_nRecordReads = 0;
void CountRead(const DBASEFile *, int) { ++g_nRecordReads; }
}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dbase_read_ours table.dbf\n");
    return 2;
  }
  DBASEFile::SetRecordReadHook(&CountRead);
  const auto start = std::chrono::steady_clock::now();
  DBASEFile db(argv[1]);
  if (!db.IsOpen()) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  const int nRecords = db.GetRecordCount(), nFields = db.GetFieldCount();
  unsigned long checksum = 0;
  CString text;
  for (int r = 0; r < nRecords; ++r)
    for (int f = 0; f < nFields; ++f)
      if (db.GetValueAsString(r, f, text))
        checksum += unsigned(text.GetLength());
  db.Close();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  std::printf("%ld %.6f %lu %ld\n", long(nRecords) * nFields, seconds, checksum,
              g_nRecordReads);
  return 0;
}
