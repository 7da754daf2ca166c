// DataFile: a plain data file read line by line.
//
// The file is opened in binary mode; lines may end in CR, LF or CR LF, in
// any mix.  Reading passes over empty lines and, on request, over lines
// that begin with chosen characters.  A line longer than the caller's
// buffer is cut to fit and the rest of it is passed over.  A line that
// begins with the DOS end-of-file mark (26) ends the reading there.
#ifndef TABLES_DATAFILE_H
#define TABLES_DATAFILE_H

#include <cstdio>

#include "CString.h"
#include "PlatformTypes.h"

class DataFile {
public:
    DataFile();
    explicit DataFile(const char* pszPath);  // then Open(pszPath); see IsOpen
    virtual ~DataFile();

    // Opens the file for reading, closing any file open before.
    BOOL Open(const char* pszPath);
    BOOL IsOpen() const { return m_pFile != nullptr; }
    void Close();

    // Delivers the next line that is not empty into pszBuffer, which holds
    // nCapacity characters including the NUL: a longer line is cut to
    // nCapacity - 1 characters and the rest of it is passed over.  FALSE at
    // the end of the file or at a line that begins with character 26 (the
    // buffer then holds an empty text), and with no file open, no buffer or
    // a capacity below 1 (then nothing is read or written).
    BOOL ReadLine(char* pszBuffer, int nCapacity);
    // ReadLine until a line comes whose first character is not one of
    // pszSkip; the result of the last ReadLine.
    BOOL ReadLineSkipping(char* pszBuffer, int nCapacity, const char* pszSkip);

    int GetPosition() const;              // byte offset; -1 with no file open
    BOOL Seek(int nOffset, int nOrigin);  // origin SEEK_SET, SEEK_CUR or SEEK_END
    void Rewind();                        // to the start, end of file cleared
    int GetLength();                      // file size; leaves the file rewound
    // Reads the whole file into pBuffer, which holds nCapacity bytes (no NUL
    // is added), and rewinds.  FALSE with no file open, when the file is
    // larger than the buffer (nothing is read), or when fewer bytes than
    // the file's length could be read.  *pnRead, when given, receives the
    // number of bytes read.
    BOOL ReadAll(void* pBuffer, int nCapacity, int* pnRead = nullptr);

    // Index of the line last delivered, counted from 0; -1 after Open,
    // Seek and Rewind.
    int GetLineIndex() const { return m_nLineIndex; }
    // The path given to the last successful Open; empty after Close.
    const CString& GetFileName() const { return m_strFileName; }

private:
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    int m_nLineIndex;
    CString m_strFileName;
    FILE* m_pFile;
};

#endif  // TABLES_DATAFILE_H
