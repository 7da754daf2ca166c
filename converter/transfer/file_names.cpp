#include "transfer/file_names.h"

#include <algorithm>
#include <cctype>

namespace {

bool same_letter(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) ==
         std::toupper(static_cast<unsigned char>(b));
}

size_t file_start(const std::string &path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

bool ends_with_any_case(const std::string &text, const std::string &ending) {
  return text.size() >= ending.size() &&
         std::equal(ending.begin(), ending.end(), text.end() - ending.size(),
                    same_letter);
}

bool starts_with_any_case(const std::string &text, const std::string &start) {
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(), same_letter);
}

std::string folder_part(const std::string &path) {
  return path.substr(0, file_start(path));
}

std::string file_part(const std::string &path) {
  return path.substr(file_start(path));
}

std::string with_lower_case_file_part(const std::string &path) {
  std::string lower = path;
  for (size_t i = file_start(path); i < lower.size(); ++i)
    lower[i] = char(std::tolower(static_cast<unsigned char>(lower[i])));
  return lower;
}
