/*
** reader_file.cpp — the registry of open files, opening and closing a file,
** the byte-order report and the end-of-file probe.
**
** Open files hang in a doubly linked list behind one dummy head record.
** The head exists while at least one file is open; new files go directly
** after it.  Every operation starts by finding the file of its handle,
** which becomes the process-wide current file.
*/
#include <new>

#include "reader_internal.h"

namespace iso8211 {

namespace {

ReaderFile *registry_head = nullptr;

/* The head goes with the last open file. */
void drop_head_when_empty() {
  if (registry_head && !registry_head->next) {
    delete registry_head;
    registry_head = nullptr;
  }
}

void unregister(ReaderFile *file) {
  if (file->previous) file->previous->next = file->next;
  if (file->next) file->next->previous = file->previous;
  if (current_file == file) current_file = nullptr;
  delete file;
  drop_head_when_empty();
}

/* Reads and drops N bytes; false on a short read. */
bool skip_bytes(ByteSource &source, int n) {
  for (int i = 0; i < n; ++i)
    if (source.next() == EOF) return false;
  return true;
}

/* Peeks at the leader: interchange level, inline code extension indicator
** and character set.  The bytes read are kept for the DDR's parse. */
bool peek_leader(ReaderFile *file, int *level, std::string *ice,
                 std::string *char_set) {
  ByteSource source{file->stream, &file->ddr_bytes};
  return skip_bytes(source, 5) && read_leader_number(source, 1, level) &&
         *level >= 1 && *level <= 3 && skip_bytes(source, 1) &&
         read_leader_chars(source, ice, 1) && skip_bytes(source, 9) &&
         read_leader_chars(source, char_set, 3);
}

}  // namespace

ReaderFile *current_file = nullptr;

ReaderFile *search_reader_file(FILE *handle) {
  if (!handle || !registry_head) return nullptr;
  for (ReaderFile *f = registry_head->next; f; f = f->next) {
    if (f->stream == handle) {
      current_file = f;
      return f;
    }
  }
  return nullptr;
}

int probe_end_of_file(FILE *handle, int *status) {
  ReaderFile *file = find_reader_file(handle);
  if (!file) return 0;
  const int c = std::getc(file->stream);
  const bool at_end = c == EOF || std::feof(file->stream);
  if (at_end || c == 0x1A || c == '^') *status = DDF_STATUS_END_OF_FILE;
  /* Step back over the byte; one byte of push-back is always possible. */
  if (!at_end && std::ungetc(c, file->stream) == EOF) return 0;
  return 1;
}

}  // namespace iso8211

using namespace iso8211;

int ddf_begin_file(const char *name, char mode, int *interchange_level,
                   std::string *inline_code_extension, std::string *char_set,
                   FILE **handle) {
  const bool reading = mode == 'R' || mode == 'r';
  const bool writing = mode == 'W' || mode == 'w';
  if (!reading && !writing) return 0;
  FILE *stream = std::fopen(name, reading ? "rb" : "wb+");
  *handle = stream;
  if (!stream) return 0;

  ReaderFile *file = nullptr;
  try {
    if (!registry_head) registry_head = new ReaderFile;
    file = new ReaderFile;
    file->stream_buffer.resize(STREAM_BUFFER_SIZE);
  } catch (const std::bad_alloc &) {
    std::fclose(stream);
    *handle = nullptr;
    delete file;
    drop_head_when_empty();
    return 0;
  }
  std::setvbuf(stream, file->stream_buffer.data(), _IOFBF,
               file->stream_buffer.size());
  file->stream = stream;
  file->previous = registry_head;
  file->next = registry_head->next;
  if (file->next) file->next->previous = file;
  registry_head->next = file;
  current_file = file;

  if (writing) {
    /* The caller gives the leader values of the file to be written. */
    file->interchange_level = *interchange_level;
    file->inline_code_extension =
        inline_code_extension->empty() ? ' ' : (*inline_code_extension)[0];
    file->char_set = *char_set;
    return 1;
  }
  try {
    if (peek_leader(file, interchange_level, inline_code_extension, char_set))
      return 1;
  } catch (const std::bad_alloc &) {
  }
  /* A file that is not ISO 8211 is closed and forgotten at once, so that
  ** nothing of it is left behind. */
  std::fclose(stream);
  *handle = nullptr;
  unregister(file);
  return 0;
}

int ddf_end_file(FILE **handle) {
  if (!handle) return 0;
  ReaderFile *file = find_reader_file(*handle);
  if (!file) return 0;
  release_data_record(file);
  file->fields.clear();
  std::rewind(file->stream);
  /* A failed close still ends the stream, so the file's record goes too. */
  const bool closed = std::fclose(file->stream) == 0;
  *handle = nullptr;
  unregister(file);
  return closed ? 1 : 0;
}

int ddf_byte_order(int *flag) {
  *flag = 0;
  return 1;
}
