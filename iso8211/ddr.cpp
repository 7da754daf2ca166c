/*
** ddr.cpp — the data descriptive record: its leader, its directory and one
** FieldDescription per field (controls, labels or numeric array descriptor,
** format controls; the field's name is passed over), the tag checks and
** ddf_read_ddr.
**
** The record is read from the file once.  Its parse reads through the
** bytes kept in the ReaderFile, starting with the leader that
** ddf_begin_file peeked at, and keeps each byte it takes from the stream;
** ddf_read_ddr hands back those bytes.
*/
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "reader_internal.h"

namespace iso8211 {

namespace {

/* The descriptive record's leader. */
struct DdrLeader : LeaderTail {
  int record_length = 0;
  int interchange_level = 0;
  char leader_id = 0;
  char inline_code_extension = 0;
  char version = 0;
  char application = 0;
  int field_control_length = 0;
};

/* Where a field description stands in the DDR's field area. */
struct DdrEntry {
  int length = 0;
  int position = -1;
};

int read_ddr_leader(ByteSource &source, DdrLeader *l) {
  if (!read_leader_number(source, 5, &l->record_length)) return 0;
  if (!read_leader_number(source, 1, &l->interchange_level)) return 0;
  if (l->interchange_level < 1 || l->interchange_level > 3) return 0;
  if (!read_leader_char(source, &l->leader_id) || l->leader_id != 'L') return 0;
  if (!read_leader_char(source, &l->inline_code_extension)) return 0;
  if (!read_leader_char(source, &l->version)) return 0;
  if (!read_leader_char(source, &l->application)) return 0;
  if (!read_leader_number(source, 2, &l->field_control_length)) return 0;
  if (l->field_control_length != (l->interchange_level == 1 ? 0 : 6)) return 0;
  return read_leader_tail(source, l);
}

/* Reads exactly N bytes of the DDR into *OUT, from the bytes kept and, past
** them, from the stream (kept too), in chunks. */
int read_ddr_bytes(ByteSource &source, std::string *out, long n) {
  out->clear();
  if (n < 0) return 0;
  std::string &kept = *source.kept;
  const size_t wanted = static_cast<size_t>(n);
  if (kept.size() - source.at < wanted &&
      !append_record_bytes(
          source.stream, &kept,
          static_cast<long>(wanted - (kept.size() - source.at)))) {
    source.at = kept.size();
    return 0;
  }
  out->assign(kept, source.at, wanted);
  source.at += wanted;
  return 1;
}

// Empty text counts as numeric, but read_field_description calls this only with a token, and a
// token has at least one character.
bool is_numeric_descriptor(const char *text) {
  for (; *text; ++text)
    if (!((*text >= '0' && *text <= '9') || *text == ',')) return false;
  return true;
}

/* The field description's data after its controls (levels 2 and 3). */
int read_field_description(ByteSource &source, FieldDescription *field,
                           long rest) {
  const char code = field->structure_code();
  std::string data;
  if (code == '0' && rest < 2) return read_ddr_bytes(source, &data, rest);
  if (!read_ddr_bytes(source, &data, rest)) return 0;
  mark_empty_tokens(&data);

  const char *delimiters = "\x1e\x1f";
  char *cursor = &data[0];
  const char *name = next_token(&cursor, delimiters);
  if (code != '0') {
    const char *descriptor = name ? next_token(&cursor, delimiters) : nullptr;
    if (descriptor && !is_empty_marker(descriptor)) {
      if (code == '2' && is_numeric_descriptor(descriptor)) {
        if (!parse_array_descriptor(field, descriptor)) return 0;
      } else if (!parse_labels(field, descriptor)) {
        return 0;
      }
    }
    if (!descriptor) return 1;
  } else if (!name) {
    return 1;
  }
  const char *format = next_token(&cursor, delimiters);
  if (format && !is_empty_marker(format))
    return parse_format_controls(field, format);
  return 1;
}

/* The field area: one description per directory entry, each ENTRY's
** length of bytes in directory order. */
int read_field_area(ByteSource &source, const DdrLeader &leader,
                    const std::vector<DdrEntry> &entries,
                    std::vector<FieldDescription> *fields) {
  const int level = leader.interchange_level;
  const int control_length = leader.field_control_length;
  std::string item;
  for (size_t i = 0; i < fields->size(); ++i) {
    FieldDescription &field = (*fields)[i];
    const int length = entries[i].length;
    int number = -1;
    const bool control = tag_number(field.tag, &number);
    if (control && number == 0) {
      /* The file control field is consumed; nothing of it is used. */
      if (level > 1 && !read_leader_chars(source, &item, control_length))
        return 0;
      if (!read_ddr_bytes(
              source, &item,
              static_cast<long>(length) - (level > 1 ? control_length : 0)))
        return 0;
    } else if (control && number == 2) {
      if (!read_leader_chars(source, &item, length)) return 0;
    } else if (level == 1) {
      /* The field's name, which nothing uses. */
      if (!read_leader_chars(source, &item, length)) return 0;
    } else {
      if (!read_leader_chars(source, &field.controls, control_length)) return 0;
      if (!read_field_description(source, &field,
                                  static_cast<long>(length) - control_length))
        return 0;
    }
  }
  return 1;
}

}  // namespace

bool tag_number(const std::string &tag, int *number) {
  return !tag.empty() && scan_integer(tag.c_str(), number);
}

namespace {

/* A tag of up to 7 bytes as one number (its bytes and its length); false
** for a longer one. */
bool pack_tag(const char *tag, size_t length, uint64_t *key) {
  // The key has 8 bytes: the lowest holds the length, which leaves room for 7 tag bytes.
  if (length > 7) return false;
  *key = length;
  // Byte i goes to bits 8 * (i + 1) and up, so "AB" becomes 0x424102. The unsigned char cast keeps
  // a byte above 127 from spreading its sign over the higher bits.
  for (size_t i = 0; i < length; ++i) {
    *key |= static_cast<uint64_t>(static_cast<unsigned char>(tag[i]))
            << (8 * (i + 1));
  }
  return true;
}

/* At levels 1 and 2: control tags first, ascending, 0001 among them, and
** no tag twice. */
int check_ddr_tags(const ReaderFile *file) {
  bool data_tag_seen = false;
  int highest_control = -1;
  bool record_id_seen = false;
  std::vector<std::string> tags;
  tags.reserve(file->fields.size());
  for (const FieldDescription &field : file->fields) {
    int number = -1;
    // A numeric tag of 10 or more counts as a data tag, and no control tag may follow it.
    if (tag_number(field.tag, &number) && number >= 0 && number <= 9) {
      /* Control tags stand first, in strictly ascending order. */
      if (data_tag_seen || number <= highest_control) return 0;
      highest_control = number;
      if (number == 1) record_id_seen = true;
    } else {
      data_tag_seen = true;
    }
    tags.push_back(field.tag);
  }
  /* No tag may appear twice. */
  std::sort(tags.begin(), tags.end());
  if (std::adjacent_find(tags.begin(), tags.end()) != tags.end()) return 0;
  return record_id_seen ? 1 : 0;
}

/* Parses the DDR from its first byte, reading it through FILE's kept
** bytes, into FILE's field descriptions; *LENGTH gets its record length
** (worked out from the directory when the leader gives 0). */
int parse_ddr(ReaderFile *file, long long *length) {
  ByteSource source{file->stream, &file->ddr_bytes};
  file->fields.clear();
  file->field_index.clear();
  file->current_field = -1;
  DdrLeader leader;
  if (!read_ddr_leader(source, &leader)) return 0;
  file->interchange_level = leader.interchange_level;
  file->inline_code_extension = leader.inline_code_extension;
  file->char_set = leader.char_set;
  file->size_of_tag = leader.size_of_tag;

  std::vector<DdrEntry> entries;
  for (long consumed = 0; consumed < leader.directory_size();
       consumed += leader.entry_size()) {
    FieldDescription field;
    DdrEntry entry;
    if (!read_directory_entry(source, leader, &field.tag, &entry.length,
                              &entry.position))
      return 0;
    file->fields.push_back(std::move(field));
    entries.push_back(entry);
  }
  if (source.next() == EOF) return 0;

  *length = leader.record_length;
  if (*length == 0) {
    *length = leader.base_address;
    if (!entries.empty())
      *length += static_cast<long long>(entries.back().position) +
                 entries.back().length;
  }
  if (!read_field_area(source, leader, entries, &file->fields)) return 0;
  if (leader.interchange_level < 3 && !check_ddr_tags(file)) return 0;
  /* The index keeps the first description of each tag (level 3 files may
  ** repeat a tag). */
  file->field_index.reserve(file->fields.size());
  for (size_t i = 0; i < file->fields.size(); ++i) {
    const std::string &tag = file->fields[i].tag;
    uint64_t key = 0;
    if (pack_tag(tag.data(), tag.size(), &key))
      file->field_index.emplace(key, static_cast<int>(i));
  }
  file->current_field = -1;
  return 1;
}

/* Reads and parses the DDR, and puts the stream right after it. */
int read_ddr(ReaderFile *file, int *status) {
  long long length = 0;
  if (!parse_ddr(file, &length)) {
    if (std::feof(file->stream)) *status = DDF_STATUS_END_OF_FILE;
    return 0;
  }
  if (length < 0 || length > LONG_MAX || length > INT_MAX) return 0;
  /* The parse has read up to the end of the field area, which is the
  ** record's end in every file that is not damaged, and the stream stands
  ** there.  Otherwise the rest of a longer record is read, or the stream is
  ** put back to the end of a shorter one. */
  std::string &bytes = file->ddr_bytes;
  const size_t size = static_cast<size_t>(length);
  if (bytes.size() < size) {
    if (!append_record_bytes(file->stream, &bytes,
                             static_cast<long>(size - bytes.size())))
      return 0;
  } else if (bytes.size() > size) {
    if (std::fseek(file->stream, static_cast<long>(size), SEEK_SET) != 0)
      return 0;
    bytes.resize(size);
  }
  if (!probe_end_of_file(file->stream, status)) return 0;
  if (*status != DDF_STATUS_END_OF_FILE) *status = DDF_STATUS_END_OF_RECORD;
  return 1;
}

int indexed_field(const ReaderFile *file, const char *tag, size_t length) {
  uint64_t key = 0;
  if (!pack_tag(tag, length, &key)) return -1;
  const auto found = file->field_index.find(key);
  return found == file->field_index.end() ? -1 : found->second;
}

}  // namespace

int field_index(const ReaderFile *file, const char *tag) {
  /* Tags are at most 7 bytes; a longer text names no description, so the
  ** count stops at 8. */
  size_t n = 0;
  while (n < 8 && tag[n]) ++n;
  return indexed_field(file, tag, n);
}

int field_index(const ReaderFile *file, const std::string &tag) {
  return indexed_field(file, tag.data(), tag.size());
}

}  // namespace iso8211

using namespace iso8211;

int ddf_read_ddr(FILE *handle, std::string *text, int *status) {
  *status = DDF_STATUS_FAILURE;
  ReaderFile *file = find_reader_file(handle);
  if (!file) return 0;
  /* The record is read once; a later call hands back the same. */
  if (file->ddr_result < 0) {
    int result = 0;
    try {
      result = read_ddr(file, status);
    } catch (const std::bad_alloc &) {
      *status = DDF_STATUS_FAILURE;
    }
    file->ddr_result = result;
    file->ddr_status = *status;
  }
  *status = file->ddr_status;
  if (!file->ddr_result) return 0;
  try {
    *text = file->ddr_bytes;
  } catch (const std::bad_alloc &) {
    *status = DDF_STATUS_FAILURE;
    return 0;
  }
  return 1;
}
