// output_file.h — opening the DEM file so that a refusal harms nothing.
//
// The file is opened for writing without being emptied, so that the open
// file itself can be compared with the run's inputs (a link created or
// moved since the name was looked at cannot slip through).  The run then
// writes over it from its start and cuts it where the writing ended: an
// old DEM keeps its disk blocks, which costs less than emptying it and
// filling it anew.
#ifndef CONVERTER_OUTPUT_FILE_H
#define CONVERTER_OUTPUT_FILE_H

#include <cstdio>
#include <string>

// Opens NAME for writing in binary, creating it when missing and keeping
// what it holds; null when it cannot be opened.  Links are followed.
FILE *open_output_keeping_contents(const std::string &name);

// Hands on what is buffered and cuts FILE where its writing stands, when
// it is a regular file (a device such as /dev/null cannot be cut and needs
// no cutting); false when either fails.
bool cut_output_file(FILE *file);

#endif
