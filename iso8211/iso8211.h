/*
** iso8211.h — read-only ISO 8211 reader, the library beneath torvelin.
**
** A caller opens one file with ddf_begin_file, reads its data descriptive
** record once with ddf_read_ddr, then pulls subfields one per call with
** ddf_read_subfield (each optionally described by ddf_check_subfield) until
** the status says end of file, and closes it with ddf_end_file.  The handle
** is the buffered stream the reader opened; the reader finds its own state
** for the file by comparing handles.  The reader prints nothing (except the
** DOS build's three out-of-memory messages).
**
** Every text the reader hands back goes into a std::string that it sizes
** itself, so no file can overrun a caller's buffer.  Values keep their raw
** bytes (binary values may hold NUL bytes); the length is also reported.
**
** Build-time setting: TORVELIN_DOS=1 selects the DOS build's behaviour
** (values of up to 64000 bytes and memory messages); the default is the
** Win32 behaviour (128000 bytes, no messages).
*/
#ifndef ISO8211_H
#define ISO8211_H

#include <cstdint>
#include <cstdio>
#include <string>

/* Status codes set by ddf_read_subfield (and ddf_read_ddr). */
enum {
  DDF_STATUS_FAILURE = 0,         /* failure, or no value where one was due */
  DDF_STATUS_IN_FIELD = 1,        /* a subfield inside a field */
  DDF_STATUS_START_OF_RECORD = 2, /* first subfield of a data record */
  DDF_STATUS_END_OF_RECORD = 3,   /* last subfield of a record, file goes on */
  DDF_STATUS_END_OF_FILE = 4,     /* last subfield of the file */
  DDF_STATUS_END_OF_FIELD = 5,    /* last subfield of a field, record goes on */
  DDF_STATUS_START_OF_FIELD = 6   /* first subfield of a later field */
};

/* ISO 8211 terminators. */
enum { DDF_FIELD_TERMINATOR = 0x1E, DDF_UNIT_TERMINATOR = 0x1F };

/* The longest subfield value a field may hold; a longer one fails. */
#if defined(TORVELIN_DOS) && TORVELIN_DOS
enum { DDF_SCRATCH_SIZE = 64000 };
#else
enum { DDF_SCRATCH_SIZE = 128000 };
#endif

/* Opens NAME (mode 'R' or 'r') and peeks at its leader: interchange level,
** inline code extension indicator (1 character) and character set
** (3 characters).  The stream is stored in *handle at once.  1 or 0. */
int ddf_begin_file(const char *name, char mode, int *interchange_level,
                   std::string *inline_code_extension, std::string *char_set,
                   FILE **handle);

/* Releases everything held for the file, closes it, sets *handle to null. */
int ddf_end_file(FILE **handle);

/* Always sets *flag to 0 (binary subfields: first byte most significant);
** byte_order_of_ddf_flag (binary_values.h) names the order a flag stands
** for. */
int ddf_byte_order(int *flag);

/* Reads and parses the DDR and hands back its whole bytes; status 3 when
** data records follow, 4 at end of file, 0 on failure.  The DDR is read
** once: a later call hands back the same result, status and bytes. */
int ddf_read_ddr(FILE *handle, std::string *text, int *status);

/* Delivers the next subfield: its field tag, the record's leader identifier
** ('D' or 'R'), the value bytes and their count, and a status code. */
int ddf_read_subfield(FILE *handle, std::string *tag, char *leader_id,
                      std::string *value, int *value_length, int *status);

/* Label and format text of the subfield just delivered under TAG. */
int ddf_check_subfield(FILE *handle, const char *tag, std::string *label,
                       std::string *format);

/* A run of values handed out at once by ddf_read_value_run. */
struct DdfValueRun {
  const unsigned char *bytes = nullptr; /* the first value's bytes */
  int width = 0;                        /* bytes of each value */
  long count = 0;                       /* values; 0: none was handed out */
  int first_status = 0; /* what ddf_read_subfield would give the first */
  int status = 0;       /* ... and the last */
};

/* The rest of the current field's values at once, when they are a run of
** values of one binary item of whole bytes that share one label, as the
** cells of a (B(16)) field are.  When the current field is done and the
** record's next field is such a run, that field is started.  The values
** stand one after another from RUN->bytes (valid until the next call for
** the file); *TAG, *LEADER_ID, *LABEL and *FORMAT are what
** ddf_read_subfield and ddf_check_subfield would give each of them, and
** the value after the run is the next that ddf_read_subfield delivers.
** When the next subfield is not such a value, nothing is delivered and
** RUN->count is 0.  1, or 0 for an unknown handle. */
int ddf_read_value_run(FILE *handle, std::string *tag, char *leader_id,
                       std::string *label, std::string *format,
                       DdfValueRun *run);

/* Four bytes to a signed 32-bit integer; flag non-zero: first byte most
** significant, 0: the machine's own order.  Always 1.  binary_values.h
** decodes every width in an order named by a ByteOrder. */
int ddf_binary_long(const unsigned char bytes[4], int32_t *value, int flag);

#endif /* ISO8211_H */
