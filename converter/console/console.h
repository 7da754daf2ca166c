// console.h — what the run says: texts on standard output, and the copies
// of some of them that go ahead of the DEM file's first record.
#ifndef CONVERTER_CONSOLE_CONSOLE_H
#define CONVERTER_CONSOLE_CONSOLE_H

#include <string>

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

// Prints TEXT and, when DEM_TEXT is not null, appends it there too: the
// text the DEM file begins with.
void report_text(const std::string &text, std::string *dem_text);

// Ends the console line when the last text printed left it open (a module
// reader's message has no line break of its own at its end).
void end_console_line();

// The answer typed at a prompt ended the console line: the terminal echoed
// its line feed.
void note_line_ended_by_input();

// "reason: " and the system's text for the error number ERROR, and a line
// feed; empty when ERROR is 0 (the system said nothing).
std::string reason_line(int error);

#endif
