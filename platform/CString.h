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
    CString(const char* psz);                // implicit: texts convert freely
    CString(const char* pch, int nLength);   // exactly nLength bytes, NULs included
    explicit CString(char ch, int nRepeat = 1);
    ~CString();

    // Assignment and concatenation
    CString& operator=(const CString& src);
    CString& operator=(CString&& src) noexcept;
    CString& operator=(const char* psz);
    CString& operator=(char ch);
    CString& operator+=(const CString& src);
    CString& operator+=(const char* psz);
    CString& operator+=(char ch);
    void Append(const char* pch, int nLength);
    void AppendChar(char ch);
    // Replaces the text with exactly nLength bytes from pch.
    void SetString(const char* pch, int nLength);

    // Length and content
    int GetLength() const { return m_nDataLength; }
    BOOL IsEmpty() const { return m_nDataLength == 0; }
    void Empty();                            // keeps the storage for reuse
    operator const char*() const { return m_pchData; }
    const char* GetString() const { return m_pchData; }
    char GetAt(int nIndex) const { return CharAt(nIndex); }  // 0 when out of range
    // One overload per integer type, so that s[i] never competes with the
    // built-in subscript of the const char* conversion.
    char operator[](int nIndex) const { return GetAt(nIndex); }
    char operator[](unsigned nIndex) const { return CharAt(nIndex); }
    char operator[](long nIndex) const { return CharAt(nIndex); }
    char operator[](unsigned long nIndex) const { return CharAt(nIndex); }
    char operator[](long long nIndex) const { return CharAt(nIndex); }
    char operator[](unsigned long long nIndex) const { return CharAt(nIndex); }
    void SetAt(int nIndex, char ch);         // ignored when out of range

    // Comparison: negative, zero or positive, as strcmp
    int Compare(const char* psz) const;
    int CompareNoCase(const char* psz) const;  // ASCII letters folded to lower case

    // Extraction: counts and positions are clamped to the text
    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;

    // Searching: the position found, or -1
    int Find(char ch, int nStart = 0) const;
    int Find(const char* pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* pszCharSet) const;

    // Trimming.  White space is blank, tab, CR, LF, vertical tab and form
    // feed; the other forms remove the given character or any character of
    // the given set.
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(const char* pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(const char* pszTargets);
    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(const char* pszTargets);

    // Editing
    CString& MakeUpper();                    // ASCII letters only
    CString& MakeLower();
    int Replace(char chOld, char chNew);     // number of replacements
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(char ch);                     // number of characters removed
    int Insert(int nIndex, const char* psz); // new length
    int Insert(int nIndex, char ch);
    int Delete(int nIndex, int nCount = 1);  // new length

    // Formatting with printf-style formats, of any length
    void Format(const char* pszFormat, ...) CSTRING_PRINTF(2, 3);
    void FormatV(const char* pszFormat, va_list args) CSTRING_PRINTF(2, 0);
    void AppendFormat(const char* pszFormat, ...) CSTRING_PRINTF(2, 3);
    void AppendFormatV(const char* pszFormat, va_list args) CSTRING_PRINTF(2, 0);

    // Direct access to the storage, for APIs that write into a char buffer.
    // GetBuffer returns room for at least nMinLength characters and a NUL;
    // ReleaseBuffer sets the length to nNewLength, or with -1 to the length
    // of the NUL-terminated text in the buffer.
    char* GetBuffer(int nMinLength);
    char* GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    template <class TIndex>
    char CharAt(TIndex nIndex) const {
        if constexpr (TIndex(-1) < TIndex(0)) {
            if (nIndex < 0)
                return '\0';
        }
        return static_cast<unsigned long long>(nIndex) <
                       static_cast<unsigned long long>(m_nDataLength)
                   ? m_pchData[static_cast<int>(nIndex)]
                   : '\0';
    }
    void Reserve(int nLength);               // room for nLength chars + NUL
    void SetLength(int nLength);             // m_nDataLength and the NUL
    void FormatArgs(BOOL bAppend, const char* pszFormat, va_list args) CSTRING_PRINTF(3, 0);

    char* m_pchData;       // the text; points at a shared "" while unallocated
    int m_nDataLength;     // characters before the terminating NUL
    int m_nAllocLength;    // characters that fit before the NUL; 0 = unallocated
};

CString operator+(const CString& str1, const CString& str2);
CString operator+(const CString& str, const char* psz);
CString operator+(const char* psz, const CString& str);
CString operator+(const CString& str, char ch);
CString operator+(char ch, const CString& str);

// Comparison operators compare as Compare does.
bool operator==(const CString& str1, const CString& str2);
bool operator==(const CString& str, const char* psz);
bool operator==(const char* psz, const CString& str);
bool operator!=(const CString& str1, const CString& str2);
bool operator!=(const CString& str, const char* psz);
bool operator!=(const char* psz, const CString& str);
bool operator<(const CString& str1, const CString& str2);
bool operator<(const CString& str, const char* psz);
bool operator<(const char* psz, const CString& str);
bool operator>(const CString& str1, const CString& str2);
bool operator>(const CString& str, const char* psz);
bool operator>(const char* psz, const CString& str);
bool operator<=(const CString& str1, const CString& str2);
bool operator<=(const CString& str, const char* psz);
bool operator<=(const char* psz, const CString& str);
bool operator>=(const CString& str1, const CString& str2);
bool operator>=(const CString& str, const char* psz);
bool operator>=(const char* psz, const CString& str);

#endif  // PLATFORM_CSTRING_H
