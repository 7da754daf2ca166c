// failure_reasons.h — the line that follows a message about a file the
// system would not give: what the system said, or what else was wrong.
#ifndef CONVERTER_RUN_FAILURE_REASONS_H
#define CONVERTER_RUN_FAILURE_REASONS_H

#include <string>

// "reason: " and the system's text for the error number ERROR, and a line
// feed; empty when ERROR is 0 (the system said nothing).
std::string reason_line(int error);

// The reason line for a module NAME that could not be opened: the system's
// reason, "not a regular file", or that it is no ISO 8211 file.
std::string module_open_reason_line(const std::string &name);

#endif
