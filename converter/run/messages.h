// messages.h — console messages, and the copies some of them leave in the
// DEM file.
//
// Every message goes to standard output.  Those that the DEM file also
// receives are written there with the DEM file's line ends, as a text-mode
// file holds them (a line feed alone when the blocks have none).
#ifndef CONVERTER_RUN_MESSAGES_H
#define CONVERTER_RUN_MESSAGES_H

#include <cstdio>
#include <string>

#include "torvelin.h"

// printf into a string of any length.
std::string format_text(const char *format, ...)
#if defined(__MINGW_PRINTF_FORMAT)
    __attribute__((format(__MINGW_PRINTF_FORMAT, 1, 2)))
#elif defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Writes TEXT to standard output as it stands.
void print_text(const std::string &text);

// Ends the console line when the last text printed left it open (a module
// reader's message has no line break of its own at its end).
void end_console_line();

// The answer typed at a prompt ended the console line: the terminal echoed
// its line feed.
void note_line_ended_by_input();

// Writes TEXT into the DEM file, each line feed as the line end ENDS;
// nothing while the file is not open.
void write_dem_text(DemOutput &dem, const std::string &text, LineEnds ends);

// Prints TEXT and, when ALSO_DEM, writes it into the run's DEM file too.
void report(ConversionRun &run, const std::string &text, bool also_dem);

#endif
