// CString: a growable, NUL-terminated text of 8-bit characters.
//
// The class library's string: value semantics (copies are independent),
// CamelCase operations, lengths and positions as int.  The text may hold
// NUL bytes when it is built with an explicit length; every operation that
// takes a const char* reads up to its first NUL.  A null const char* is
// taken as the empty text.  Storage grows geometrically and is reused by
// assignments, so a string that is filled again and again in a loop stops
// allocating once it has reached its largest size.
#ifndef PLATFORM_CSTRING_H
#define PLATFORM_CSTRING_H

#include <cstdarg>

#include "PlatformTypes.h"

#if defined(__GNUC__) || defined(__clang__)
#if defined(__MINGW32__)
#define CSTRING_PRINTF(fmt, args) __attribute__((format(gnu_printf, fmt, args)))
#else
#define CSTRING_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#endif
#else
#define CSTRING_PRINTF(fmt, args)
#endif

class CString {
public:
    // Construction
    CString();
    CString(const CString& src);
    CString(CString&& src) noexcept;
    CString(const char* psz);               // implicit: texts convert freely
    CString(const char* pch, int nLength);  // exactly nLength bytes, NULs included
    ~CString();

    // Assignment and concatenation
    CString& operator=(const CString& src);
    CString& operator=(CString&& src) noexcept;
    CString& operator=(const char* psz);
    CString& operator+=(const CString& src);
    CString& operator+=(const char* psz);
    // Replaces the text with exactly nLength bytes from pch.
    void SetString(const char* pch, int nLength);

    // Length and content
    int GetLength() const { return m_nDataLength; }
    BOOL IsEmpty() const { return m_nDataLength == 0; }
    void Empty();  // keeps the storage for reuse
    operator const char*() const { return m_pchData; }
    const char* GetString() const { return m_pchData; }
    // The character at nIndex; 0 when out of range.
    char operator[](int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_nDataLength ? m_pchData[nIndex] : '\0';
    }

    // Comparison: negative, zero or positive, as strcmp
    int Compare(const char* psz) const;
    int CompareNoCase(const char* psz) const;  // ASCII letters folded to lower case

    // The first nCount characters (clamped to the text), and the position
    // of the last ch, or -1.
    CString Left(int nCount) const;
    int ReverseFind(char ch) const;

    // Formatting with printf-style formats, of any length
    void Format(const char* pszFormat, ...) CSTRING_PRINTF(2, 3);

    // Direct access to the storage, for APIs that write into a char buffer.
    // GetBuffer returns room for at least nMinLength characters and a NUL;
    // ReleaseBuffer sets the length to nNewLength, or with -1 to the length
    // of the NUL-terminated text in the buffer.
    char* GetBuffer(int nMinLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    void Reserve(int nLength);    // room for nLength chars + NUL
    void SetLength(int nLength);  // m_nDataLength and the NUL
    void Append(const char* pch, int nLength);

    char* m_pchData;     // the text; points at a shared "" while unallocated
    int m_nDataLength;   // characters before the terminating NUL
    int m_nAllocLength;  // characters that fit before the NUL; 0 = unallocated
};

CString operator+(const CString& str1, const CString& str2);
CString operator+(const CString& str, const char* psz);
CString operator+(const char* psz, const CString& str);

// Comparison operators compare as Compare does.
bool operator==(const CString& str1, const CString& str2);
bool operator==(const CString& str, const char* psz);
bool operator==(const char* psz, const CString& str);
bool operator!=(const CString& str1, const CString& str2);
bool operator!=(const CString& str, const char* psz);
bool operator!=(const char* psz, const CString& str);

// No ordering and no adding of single characters: with the const char*
// conversion, a < b would compare addresses and s + 'x' would move a
// pointer, both without a word from the compiler.
bool operator<(const CString& str1, const CString& str2) = delete;
bool operator>(const CString& str1, const CString& str2) = delete;
bool operator<=(const CString& str1, const CString& str2) = delete;
bool operator>=(const CString& str1, const CString& str2) = delete;
CString operator+(const CString& str, char ch) = delete;
CString operator+(char ch, const CString& str) = delete;

#endif  // PLATFORM_CSTRING_H
