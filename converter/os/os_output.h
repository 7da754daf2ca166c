// os_output.h — opening the DEM file so that a refusal harms nothing.
//
// The file is opened for writing without being emptied, so that the open
// file itself can be compared with the run's inputs (a link created or
// moved since the name was looked at cannot slip through), and only then
// emptied.
#ifndef CONVERTER_OS_OS_OUTPUT_H
#define CONVERTER_OS_OS_OUTPUT_H

#include <cstdio>
#include <string>

// Opens NAME for writing in binary, creating it when missing and keeping
// what it holds; null when it cannot be opened.  Links are followed.
FILE *open_output_keeping_contents(const std::string &name);

// Cuts FILE to length 0 when it is a regular file (a device such as
// /dev/null cannot be cut and needs no cutting); false when that fails.
bool empty_output_file(FILE *file);

#endif
