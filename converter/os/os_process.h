// os_process.h — the process around the run: its standard streams, and the
// files it removes when a signal ends it.
#ifndef CONVERTER_OS_OS_PROCESS_H
#define CONVERTER_OS_OS_PROCESS_H

#include <string>

// Opens standard input, output and error on the null device where they
// are closed, so that no file the run opens later can become one of them
// (the console text would go into it).  Call before any file is opened.
void open_missing_standard_streams();

// Makes a write past a file-size limit fail as a write (reported like any
// other) instead of ending the process without a word.
void ignore_file_size_signal();

// Registers the file PATH (a folder when FOLDER) for removal when a
// catchable signal whose default action ends the process does so: the
// files in the order given, then the folders.  A signal ignored or handled
// by whoever started the run keeps that; faults of the program itself
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL) keep their default.  Where the
// platform has no such signals, nothing is registered.
void remove_on_fatal_signal(const std::string &path, bool folder = false);

// Takes PATH off the list again (it was removed, or is to be kept).
void keep_on_fatal_signal(const std::string &path);

#endif
