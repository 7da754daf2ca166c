/*
** reader_file.cpp — the registry of open files, opening and closing a file,
** the byte-order report and the end-of-file probe.
**
** Open files hang in a list, the newest first.  Every operation starts by
** finding the file of its handle, which becomes the process-wide current
** file.
*/
#include <new>

#include "reader_internal.h"

namespace iso8211 {

namespace {

/* Bytes of an open file's stream buffer: records are read in larger runs
** than the C library's default of a few KiB. */
const size_t STREAM_BUFFER_SIZE = 65536;

/* An open file: its state, its stream's buffer (freed after the stream is
** closed) and the next file of the list. */
struct OpenFile {
  ReaderFile file;
  std::vector<char> stream_buffer;
  OpenFile *next = nullptr;
};

OpenFile *open_files = nullptr;

/* Takes FILE out of the list and frees all that it holds. */
void forget(ReaderFile *file) {
  for (OpenFile **link = &open_files; *link; link = &(*link)->next) {
    if (&(*link)->file != file) continue;
    OpenFile *open = *link;
    *link = open->next;
    if (current_file == file) current_file = nullptr;
    delete open;
    return;
  }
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
  if (!handle) return nullptr;
  for (OpenFile *open = open_files; open; open = open->next) {
    if (open->file.stream == handle) {
      current_file = &open->file;
      return current_file;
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

  OpenFile *open = nullptr;
  try {
    open = new OpenFile;
    open->stream_buffer.resize(STREAM_BUFFER_SIZE);
  } catch (const std::bad_alloc &) {
    std::fclose(stream);
    *handle = nullptr;
    delete open;
    return 0;
  }
  std::setvbuf(stream, open->stream_buffer.data(), _IOFBF,
               open->stream_buffer.size());
  ReaderFile *file = &open->file;
  file->stream = stream;
  open->next = open_files;
  open_files = open;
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
  forget(file);
  return 0;
}

int ddf_end_file(FILE **handle) {
  if (!handle) return 0;
  ReaderFile *file = find_reader_file(*handle);
  if (!file) return 0;
  /* A close that fails ends the stream too, so the file's record goes
  ** either way. */
  const bool closed = std::fclose(file->stream) == 0;
  *handle = nullptr;
  forget(file);
  return closed ? 1 : 0;
}

int ddf_byte_order(int *flag) {
  *flag = 0;
  return 1;
}
