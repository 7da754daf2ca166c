// ddfdump_walk.cpp — the converter's calling order, printed line by line.
#include "ddfdump_walk.h"

#include <string>

#include "iso8211.h"

namespace {

// Appends VALUE with every byte outside 0x21..0x7E, and the backslash, as
// \xHH.
void append_escaped(std::string *line, const std::string &value) {
  static const char hex[] = "0123456789abcdef";
  for (const char ch : value) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 0x21 && c <= 0x7E && c != '\\') {
      line->push_back(static_cast<char>(c));
    } else {
      line->push_back('\\');
      line->push_back('x');
      line->push_back(hex[c >> 4]);
      line->push_back(hex[c & 15]);
    }
  }
}

void emit(FILE *out, const std::string &line) {
  if (out) std::fwrite(line.data(), 1, line.size(), out);
}

}  // namespace

int ddfdump_walk(const char *name, FILE *out, long *subfields) {
  if (subfields) *subfields = 0;
  int level = 0;
  std::string ice, char_set;
  FILE *handle = nullptr;
  if (!ddf_begin_file(name, 'R', &level, &ice, &char_set, &handle)) {
    emit(out, "BEGIN 0\n");
    return 1;
  }
  std::string line = "BEGIN 1 level=" + std::to_string(level) + " ext=" + ice +
                     " charset=" + char_set + "\n";
  emit(out, line);

  int code = 0;
  int status = 0;
  std::string ddr;
  if (!ddf_read_ddr(handle, &ddr, &status)) {
    emit(out, "DDR 0 status=" + std::to_string(status) + "\n");
    code = 1;
  } else {
    emit(out, "DDR 1 status=" + std::to_string(status) +
                  " length=" + std::to_string(ddr.size()) + "\n");
    std::string tag, value, label, format;
    char leader_id = 0;
    int length = 0;
    status = -1;
    for (;;) {
      if (!ddf_read_subfield(handle, &tag, &leader_id, &value, &length,
                             &status)) {
        emit(out, "READ 0 status=" + std::to_string(status) + "\n");
        code = 2;
        break;
      }
      if (subfields) ++*subfields;
      const bool described =
          ddf_check_subfield(handle, tag.c_str(), &label, &format) != 0;
      if (out) {
        line = std::to_string(status);
        line += '\t';
        line += tag;
        line += '\t';
        line += leader_id;
        line += '\t';
        line += described ? label : "?";
        line += '\t';
        line += described ? format : "?";
        line += '\t';
        line += std::to_string(length);
        line += '\t';
        append_escaped(&line, value);
        line += '\n';
        emit(out, line);
      }
      if (status == DDF_STATUS_END_OF_FILE) {
        emit(out, "EOF\n");
        break;
      }
    }
  }
  const int ended = ddf_end_file(&handle);
  emit(out, "END " + std::to_string(ended) + "\n");
  return code;
}
