/* Reads every cell of a dBASE table with shapelib's DBFReadStringAttribute,
 * record by record, and prints the time taken and a checksum.
 *
 *   dbase_read_shapelib table.dbf
 *
 * Output: "<cells> <seconds> <checksum>" on one line.
 */
#include <shapefil.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: dbase_read_shapelib table.dbf\n");
    return 2;
  }
  double start = now();
  DBFHandle h = DBFOpen(argv[1], "rb");
  if (!h) {
    fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  int records = DBFGetRecordCount(h), fields = DBFGetFieldCount(h);
  unsigned long checksum = 0;
  for (int r = 0; r < records; ++r)
    for (int f = 0; f < fields; ++f) {
      const char *text = DBFReadStringAttribute(h, r, f);
      checksum += text ? strlen(text) : 0;
    }
  DBFClose(h);
  printf("%ld %.6f %lu\n", (long)records * fields, now() - start, checksum);
  return 0;
}
