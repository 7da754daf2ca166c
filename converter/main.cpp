// torvelin: SDTS elevation transfer to USGS DEM file.
#include <cstdio>

#include "run.h"

int main(int argc, char **argv) { return run_torvelin(argc, argv, stdin); }
