/*
** descriptors.cpp — the tokenizer with its empty marker, label descriptors
** ("MODN!RCID", "*X!Y") and numeric array descriptors ("2,10,20").
*/
#include <cstring>

#include "reader_internal.h"

namespace iso8211 {

namespace {

/* The one-byte text that stands for an empty item before tokenizing. */
const char EMPTY_MARKER = '\xff';

}  // namespace

bool is_empty_marker(const char *token) {
  return token[0] == EMPTY_MARKER && token[1] == 0;
}

// Works like strtok, but the caller holds the cursor, so two tokenizations can be nested. It
// overwrites the delimiter behind each token with a NUL, and neighbouring delimiters count as one.
char *next_token(char **cursor, const char *delimiters) {
  char *p = *cursor;
  while (*p && std::strchr(delimiters, *p)) ++p;
  if (!*p) {
    *cursor = p;
    return nullptr;
  }
  char *token = p;
  while (*p && !std::strchr(delimiters, *p)) ++p;
  if (*p) {
    *p = 0;
    /* A delimiter that was the text's last character leaves the cursor on
    ** the NUL, so that the next call finds no token. */
    *cursor = p[1] ? p + 1 : p;
  } else {
    *cursor = p;
  }
  return token;
}

// Puts a marker before a leading terminator and after a unit terminator that another terminator
// follows. Two unit terminators between A and B thus give three tokens, the middle one the marker.
// Text behind a NUL byte is dropped.
int mark_empty_tokens(std::string *text) {
  const char *old = text->c_str();
  const size_t n = std::strlen(old);
  std::string marked;
  marked.reserve(n + n / 2 + 1);
  if (old[0] == DDF_FIELD_TERMINATOR || old[0] == DDF_UNIT_TERMINATOR)
    marked.push_back(EMPTY_MARKER);
  for (size_t i = 0; i < n; ++i) {
    marked.push_back(old[i]);
    if (old[i] == DDF_UNIT_TERMINATOR && (old[i + 1] == DDF_UNIT_TERMINATOR ||
                                          old[i + 1] == DDF_FIELD_TERMINATOR))
      marked.push_back(EMPTY_MARKER);
  }
  text->swap(marked);
  return 1;
}

// Builds one label group per '*' part. "*X!Y" is marked to hold an empty first group, giving one
// empty label and then X and Y; label_row_length then finds a first group of one and usually takes
// the second group's size, 2.
int parse_labels(FieldDescription *field, const char *descriptor) {
  field->labels.clear();
  field->labels_move = false;
  const size_t n = std::strlen(descriptor);
  if (n == 0) return 1;

  /* Mark the empty labels, which the tokenizer would otherwise skip. */
  std::string marked;
  marked.reserve(2 * n + 2);
  if (descriptor[0] == '!' || descriptor[0] == '*')
    marked.push_back(EMPTY_MARKER);
  for (size_t i = 0; i < n; ++i) {
    const char c = descriptor[i];
    marked.push_back(c);
    // For the last character this reads the closing NUL, so "A!" yields A and an empty label.
    const char after = descriptor[i + 1];
    if ((c == '!' || c == '*') && (after == '!' || after == '*' || after == 0))
      marked.push_back(EMPTY_MARKER);
  }

  char *groups = &marked[0];
  // The outer call has already ended the group with a NUL, so the inner loop cannot run into the
  // next group.
  while (char *group = next_token(&groups, "*")) {
    field->labels.emplace_back();
    std::vector<std::string> &labels = field->labels.back();
    char *cursor = group;
    while (char *label = next_token(&cursor, "!")) {
      if (is_empty_marker(label))
        labels.emplace_back();
      else
        labels.emplace_back(label);
    }
    if (labels.size() > 1) field->labels_move = true;
  }
  return 1;
}

// The first item is the number of dimensions and that many extents follow: "2,10,20" returns 2
// with extents 10 and 20. Descriptors in the DDR and in the data share this through next_item.
int parse_array_extents(ArrayItemSource next_item, void *context,
                        std::vector<int> *extents) {
  auto item_value = [&](int *value) -> bool {
    const char *text = nullptr;
    size_t length = 0;
    // Seven characters and the NUL fill item. The copy is needed because a source's items end at a
    // delimiter, not at a NUL.
    if (!next_item(context, &text, &length) || length > 7) return false;
    char item[8];
    std::memcpy(item, text, length);
    item[length] = 0;
    scan_integer(item, value);
    return true;
  };
  int count = 0;
  if (!item_value(&count) || count < 2) return 0;
  extents->clear();
  for (int i = 0; i < count; ++i) {
    int extent = 0;
    if (!item_value(&extent)) return 0;
    extents->push_back(extent);
  }
  return count;
}

namespace {

/* Items of a DDR descriptor run to the next comma or to its end. */
struct DescriptorItems {
  const char *at, *end;
};

bool next_descriptor_item(void *context, const char **item, size_t *length) {
  DescriptorItems *d = static_cast<DescriptorItems *>(context);
  // The last item leaves at one past end, which stops the next call. At end itself an empty item
  // is still returned, as after a trailing comma.
  if (d->at > d->end) return false;
  const char *comma = d->at;
  while (comma < d->end && *comma != ',') ++comma;
  *item = d->at;
  *length = static_cast<size_t>(comma - d->at);
  d->at = comma + 1;
  return true;
}

}  // namespace

int parse_array_descriptor(FieldDescription *field, const char *descriptor) {
  DescriptorItems items{descriptor, descriptor + std::strlen(descriptor)};
  std::vector<int> extents;
  const int count = parse_array_extents(next_descriptor_item, &items, &extents);
  if (!count) return 0;
  field->dimension_count = count;
  field->row_length = extents[0];
  return 1;
}

}  // namespace iso8211
