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

// Quiet: progress texts are left out, and failures go to standard error.
void set_quiet(bool quiet);
bool is_quiet();

// Writes the progress text TEXT (the banner, prompts, the summary, the
// stars, the report) to standard output as it stands; nothing when quiet.
void print_text(const std::string &text);

// A star of the line of progress stars, one a column.
void print_star();

// Writes TEXT, a failure message, its reason or a warning: on standard
// output with the rest, or on standard error when quiet.  The first line of
// the first one since forget_failures is kept (first_failure).
void print_failure(const std::string &text);

// The first line of the first failure printed since forget_failures.
const std::string &first_failure();
void forget_failures();

// Prints the failure TEXT and, when DEM_TEXT is not null, appends it there
// too: the text the DEM file begins with.
void report_text(const std::string &text, std::string *dem_text);

// True when every text so far reached standard output; else false, after
// a message on standard error.
bool console_written();

// NAME as it may go to a terminal: control characters (C0, DEL and C1,
// raw or UTF-8 encoded) as \xNN, so that a file's name cannot retitle a
// window, clear the screen or start a line of its own.
std::string printable(const std::string &name);

// Ends the console line when the last text printed left it open (a module
// reader's message has no line break of its own at its end).
void end_console_line();

// The answer typed at a prompt ended the console line: the terminal echoed
// its line feed.
void note_line_ended_by_input();

// "reason: " and the system's text for the error number ERROR, and a line
// feed; empty when ERROR is 0 (the system said nothing).
std::string reason_line(int error);

// Names under FOLDER (a private folder of the run's, with its separator)
// are shown as SHOWN followed by the rest of the name ("" forgets it).
void show_folder_as(const std::string &folder, const std::string &shown);

// The file name PATH as messages print it: printable, and under the name
// show_folder_as gave its folder.
std::string shown_name(const std::string &path);

// Names under FOLDER (a private folder of the run's, with its separator)
// are shown as SHOWN followed by the rest of the name ("" forgets it).
void show_folder_as(const std::string &folder, const std::string &shown);

// The file name PATH as messages print it: printable, and under the name
// show_folder_as gave its folder.
std::string shown_name(const std::string &path);

#endif
