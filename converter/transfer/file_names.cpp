/*
 * Compares names and their endings byte by byte through toupper, so that letters match in either
 * case, and lower-cases a path from the start of its file part onwards.
 */
#include "transfer/file_names.h"

#include <algorithm>
#include <cctype>

namespace {

bool same_letter(char a, char b) {
  // Without the casts a negative char would reach toupper, which is undefined behaviour.
  return std::toupper(static_cast<unsigned char>(a)) ==
         std::toupper(static_cast<unsigned char>(b));
}

}  // namespace

bool ends_with_any_case(const std::string &text, const std::string &ending) {
  // The size test must come first: a longer ending would start before the text does.
  return text.size() >= ending.size() &&
         std::equal(ending.begin(), ending.end(), text.end() - ending.size(),
                    same_letter);
}

bool starts_with_any_case(const std::string &text, const std::string &start) {
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(), same_letter);
}

bool same_name_any_case(const std::string &a, const std::string &b) {
  return a.size() == b.size() && ends_with_any_case(a, b);
}

std::string with_lower_case_file_part(const std::string &path) {
  std::string lower = path;
  for (size_t i = file_part_start(path); i < lower.size(); ++i)
    lower[i] = char(std::tolower(static_cast<unsigned char>(lower[i])));
  return lower;
}
