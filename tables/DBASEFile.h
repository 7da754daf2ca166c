// DBASEFile: read access to one table in a dBASE III file (.dbf), and in
// the FoxPro tables of the same layout, whose binary Integer, Double,
// Currency and DateTime fields it reads as their values.
//
// The field layout is read once at Open and kept in memory; records are
// read from the file on demand, one at a time, into a one-record cache, so
// walking the table record by record reads each record exactly once.  The
// header is checked at Open: a file whose header, field layout or record
// length cannot be right is refused.  A record count larger than the file
// holds is tolerated: the records beyond the end of the file do not exist
// for the getters.  The reader never writes to the file.
#ifndef TABLES_DBASEFILE_H
#define TABLES_DBASEFILE_H

#include <cstdint>
#include <cstdio>

#include "CString.h"
#include "PlatformTypes.h"
#include "TextList.h"

// Field type codes of GetFieldInfo.
enum {
    DBF_NO_FIELD = -1,  // no such field, or no table open
    DBF_TEXT = 0,       // every other field, DateTime (T) included
    DBF_INTEGER = 1,    // N with no decimals, D (YYYYMMDD as a number), Integer (I)
    DBF_REAL = 2        // N with decimals, Double (B), Currency (Y)
};

class DBASEFile {
public:
    DBASEFile();
    explicit DBASEFile(const char* pszPath);  // then Open(pszPath, FALSE)
    virtual ~DBASEFile();

    // Opens the table (closing any open one first).  bReadWrite opens the
    // file for update, although the reader never writes.  FALSE, with the
    // reader closed, when the file cannot be opened or its header is not
    // that of a readable table.
    BOOL Open(const char* pszPath, BOOL bReadWrite);
    void Close();
    BOOL IsOpen() const { return m_bOpen; }

    int GetRecordCount() const { return m_bOpen ? m_nRecordCount : 0; }
    int GetFieldCount() const { return m_bOpen ? m_nFieldCount : 0; }
    // The records that the file really holds: the record count, or fewer
    // when the file ends before the last of them.
    int GetStoredRecordCount() const;

    // The field's type code; the name (into a buffer of at least 12 bytes:
    // at most 11 characters and a NUL, blank padding removed), length and
    // decimal count go where the pointers are not null.  DBF_NO_FIELD, with
    // nothing written, when there is no such field.
    int GetFieldInfo(int nField, char* pszName, int* pnLength, int* pnDecimals) const;

    // Cell getters: FALSE, with the output untouched, when the cell does not
    // exist (no table, record or field out of range, record beyond the end
    // of the file).  Blank numeric cells read as 0.
    BOOL GetInteger(int nRecord, int nField, int* pnValue);  // truncated toward zero
    BOOL GetDouble(int nRecord, int nField, double* pdValue);
    BOOL GetString(int nRecord, int nField, CString& strValue);  // white space trimmed
    // Any cell as display text: text cells trimmed, numeric and date cells
    // as their number with field length + 2 significant digits; binary
    // number cells (I, B, Y) as their whole value, DateTime cells as
    // "YYYYMMDD HH:MM:SS".  GetString gives binary cells the same text.
    BOOL GetValueAsString(int nRecord, int nField, CString& strValue);

    // The cell's text (NUL-terminated, blanks kept, cut at a NUL byte; a
    // DateTime cell's "YYYYMMDD HH:MM:SS"), or for N, D, I, B and Y fields
    // a pointer to its number in a slot shared by all readers; null when
    // the cell does not exist.  Valid until the next value read (of this
    // table for texts, of any table for numbers).
    const void* ReadFieldValue(int nRecord, int nField);

    // Empties the list, then (when a table is open) appends every field's
    // name and selects entry nSelection.  FALSE when no table is open.
    BOOL FillFieldNameList(TextList& list, int nSelection) const;

    // Called with the reader and the record index each time a record is
    // read from the file; null (the default) for none.  Returns the hook it
    // replaces.  For tests and measurements.
    typedef void (*RecordReadHook)(const DBASEFile* pReader, int nRecord);
    static RecordReadHook SetRecordReadHook(RecordReadHook pfnHook);

private:
    DBASEFile(const DBASEFile&) = delete;
    DBASEFile& operator=(const DBASEFile&) = delete;

    // How the cells of a field are read.
    enum FieldKind {
        KIND_TEXT,      // the cell's text
        KIND_NUMERIC,   // N and D: the number the text spells
        // The binary kinds, after KIND_NUMERIC.
        KIND_INTEGER,   // I, 4 bytes: a little-endian 32-bit integer
        KIND_DOUBLE,    // B, 8 bytes: a little-endian IEEE double
        KIND_CURRENCY,  // Y, 8 bytes: a little-endian 64-bit integer in ten-thousandths
        KIND_DATETIME   // T, 8 bytes: the Julian day and the milliseconds since midnight
    };

    BOOL ReadHeader();
    BOOL CellExists(int nRecord, int nField) const;
    // The cell's bytes in the record buffer, all of the field's length;
    // reads the record when it is not cached.  Null when the cell does not
    // exist.
    const unsigned char* ReadCellRaw(int nRecord, int nField);
    // The cell's bytes up to a NUL byte: their length through pnLength.
    const char* ReadCellBytes(int nRecord, int nField, int* pnLength);
    // The same bytes copied to m_pValueBuffer and NUL-terminated; for a
    // DateTime field its text.
    const char* ReadCellText(int nRecord, int nField, int* pnLength);
    // N and D fields: numbers spelt as text.
    BOOL IsNumericField(int nField) const;
    // I, B and Y fields: numbers stored as binary values.
    BOOL IsBinaryNumberField(int nField) const;
    // The number of a binary number cell.
    double BinaryNumber(int nField, const unsigned char* pCell) const;
    // The text of a binary cell (I, B, Y or T) for GetString and
    // GetValueAsString.
    void FormatBinaryCell(int nField, const unsigned char* pCell, CString& strValue) const;

    char* m_pValueBuffer;       // text of the cell last read, NUL-terminated
    char* m_pRecordBuffer;      // the record last read from the file
    int m_nCachedRecord;        // record held in m_pRecordBuffer, or -1
    char* m_pFieldDescriptors;  // the descriptors as read from offset 32
    char* m_pFieldTypes;        // type letter of each field
    char* m_pFieldKinds;        // how each field's cells are read (a FieldKind)
    int* m_pFieldDecimals;      // decimal count of each field
    int* m_pFieldLengths;       // length of each field
    int* m_pFieldOffsets;       // offset of each field inside its record
    int m_nFieldCount;
    int m_nHeaderLength;
    int m_nRecordLength;
    int m_nRecordCount;
    FILE* m_pFile;
    BOOL m_bOpen;
    int64_t m_nFileSize;      // bytes in the file, measured at Open
    int64_t m_nFilePosition;  // where the stream stands, or -1 when unknown
    BOOL m_bRecordHasNul;     // the cached record holds a NUL byte somewhere

    static double s_dValue;  // the shared numeric slot
    static RecordReadHook s_pfnRecordReadHook;
};

#endif  // TABLES_DBASEFILE_H
