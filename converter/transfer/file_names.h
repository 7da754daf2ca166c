// file_names.h — name endings and names in any case.
//
// Modules and archives are recognised by their endings whatever their
// case (4711catd.ddf, X.TAR.GZ), and the lower-case form of a module's name
// changes its file part only: the folder is kept as it was given.
#ifndef CONVERTER_TRANSFER_FILE_NAMES_H
#define CONVERTER_TRANSFER_FILE_NAMES_H

#include <string>

#include "os/os_paths.h"

// True when TEXT ends (starts) with ENDING (START), letters in any case.
bool ends_with_any_case(const std::string &text, const std::string &ending);
bool starts_with_any_case(const std::string &text, const std::string &start);

// True when A and B are the same name, letters in any case.
bool same_name_any_case(const std::string &a, const std::string &b);

// PATH with its file part in lower case.
std::string with_lower_case_file_part(const std::string &path);

#endif
