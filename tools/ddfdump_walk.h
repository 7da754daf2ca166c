// ddfdump_walk.h — the walk of ddfdump over one file, shared with its
// fuzzer and benchmark.
#ifndef TOOLS_DDFDUMP_WALK_H
#define TOOLS_DDFDUMP_WALK_H

#include <cstdio>

// Walks NAME and prints every line to OUT (nothing when OUT is null);
// *SUBFIELDS, when given, gets the count of subfields read.  Returns
// ddfdump's exit code: 0 at end of file, 1 when the file cannot be opened or
// its DDR read, 2 when a read fails, 3 when OUT cannot be written.
int ddfdump_walk(const char *name, FILE *out, long *subfields = nullptr);

#endif
