// DataFile: line reading over a binary stream.
#include "DataFile.h"

#include <cstring>

namespace {

const int kEndOfFileMark = 26;  // Ctrl-Z, the end of DOS text files

inline bool IsLineEnd(int ch) { return ch == '\r' || ch == '\n'; }

}  // namespace

DataFile::DataFile() : m_nLineIndex(-1), m_pFile(nullptr) {}

DataFile::DataFile(const char* pszPath) : DataFile() { Open(pszPath); }

DataFile::~DataFile() { Close(); }

BOOL DataFile::Open(const char* pszPath)
{
    Close();
    m_nLineIndex = -1;
    if (!pszPath)
        return FALSE;
    m_pFile = std::fopen(pszPath, "rb");
    if (!m_pFile)
        return FALSE;
    m_strFileName = pszPath;
    return TRUE;
}

void DataFile::Close()
{
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    m_strFileName.Empty();
}

BOOL DataFile::ReadLine(char* pszBuffer, int nCapacity)
{
    if (!m_pFile || !pszBuffer || nCapacity < 1)
        return FALSE;
    // Pass over line ends until a character of a line, or the end, comes.
    int ch;
    do
        ch = std::getc(m_pFile);
    while (IsLineEnd(ch));
    ++m_nLineIndex;
    if (ch == EOF || ch == kEndOfFileMark) {
        pszBuffer[0] = '\0';
        if (ch == kEndOfFileMark) {
            // The marked line is consumed up to its end, which stays for the
            // next call to pass over.
            while ((ch = std::getc(m_pFile)) != EOF && !IsLineEnd(ch)) {
            }
            if (ch != EOF)
                std::ungetc(ch, m_pFile);
        }
        return FALSE;
    }
    // Copy what fits, pass over the rest; the line end is consumed.
    int n = 0;
    for (; ch != EOF && !IsLineEnd(ch); ch = std::getc(m_pFile))
        if (n < nCapacity - 1)
            pszBuffer[n++] = char(ch);
    pszBuffer[n] = '\0';
    return TRUE;
}

BOOL DataFile::ReadLineSkipping(char* pszBuffer, int nCapacity, const char* pszSkip)
{
    for (;;) {
        if (!ReadLine(pszBuffer, nCapacity))
            return FALSE;
        const char chFirst = pszBuffer[0];
        if (chFirst == '\0' || !pszSkip || !std::strchr(pszSkip, chFirst))
            return TRUE;
    }
}

int DataFile::GetPosition() const { return m_pFile ? static_cast<int>(std::ftell(m_pFile)) : -1; }

BOOL DataFile::Seek(int nOffset, int nOrigin)
{
    m_nLineIndex = -1;
    return m_pFile && std::fseek(m_pFile, nOffset, nOrigin) == 0;
}

void DataFile::Rewind()
{
    m_nLineIndex = -1;
    if (m_pFile)
        std::rewind(m_pFile);
}

int DataFile::GetLength()
{
    const int nLength = Seek(0, SEEK_END) ? GetPosition() : 0;
    Rewind();
    return nLength > 0 ? nLength : 0;
}

BOOL DataFile::ReadAll(void* pBuffer, int nCapacity, int* pnRead)
{
    if (pnRead)
        *pnRead = 0;
    if (!m_pFile)
        return FALSE;
    const int nLength = GetLength();
    if (nLength > nCapacity || (nLength > 0 && !pBuffer)) {
        return FALSE;
    }
    const size_t nRead = nLength > 0 ? std::fread(pBuffer, 1, size_t(nLength), m_pFile) : 0;
    Rewind();
    if (pnRead)
        *pnRead = static_cast<int>(nRead);
    return nRead == size_t(nLength);
}
