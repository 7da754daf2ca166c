// make_sample_module OUT [ROWS COLUMNS] — writes an SDTS-style elevation
// cell module: one data record per grid row, each with its record
// identifier (0001), a CELL field naming the row and a CVLS field of
// COLUMNS 2-byte binary elevations, first byte most significant.  The
// default grid is 4 rows of 5 columns; the benchmark asks for 1700 x 2000.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "iso8211_writer.h"

using namespace iso8211w;

int main(int argc, char **argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: make_sample_module OUT [ROWS COLUMNS]\n");
    return 1;
  }
  const long rows = argc == 4 ? std::atol(argv[2]) : 4;
  const long columns = argc == 4 ? std::atol(argv[3]) : 5;
  if (rows < 1 || columns < 1 || columns > 40000) {
    std::fprintf(stderr, "make_sample_module: bad grid size\n");
    return 1;
  }

  std::string bytes = ddr_bytes(
      {control_field_0000("SAMPLE CELL MODULE"), record_id_field_0001(),
       ddr_field("CELL", "1600;&", "MODN!RCID!ROWI!COLI", "(A(4),I(6),2I(6))",
                 "CELL"),
       ddr_field("CVLS", "2600;&", "*ELEVATION", "(B(16))", "CELL VALUES")});

  // Record and field lengths grow with the row; wide lengths keep every
  // record below the leader's five digits only for small grids, so larger
  // ones give record length 0 (worked out by the reader).
  RecordOptions o;
  o.size_of_length = 6;
  o.size_of_position = 6;
  o.zero_record_length = 2 * columns + 200 > 99999;
  char number[32];
  for (long r = 1; r <= rows; ++r) {
    std::string id, name, cells;
    std::snprintf(number, sizeof number, "%6ld", r);
    id = number;
    name = "CEL0" + id;
    std::snprintf(number, sizeof number, "%6ld%6d", r, 1);
    name += number;
    cells.reserve(static_cast<size_t>(2 * columns));
    for (long c = 0; c < columns; ++c) {
      // A gentle slope with a ridge, in metres; one void cell in the sample.
      int z = static_cast<int>(100 + 3 * r + 2 * c + ((r + c) % 7) * 5);
      if (rows == 4 && columns == 5 && r == 2 && c == 3) z = -32767;
      cells += be16(z);
    }
    bytes += record_bytes({{"0001", id}, {"CELL", name}, {"CVLS", cells}}, o);
  }
  if (!write_file(argv[1], bytes)) {
    std::fprintf(stderr, "make_sample_module: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
