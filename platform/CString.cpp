// CString: storage management, concatenation, comparison and formatting.
#include "CString.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The text of every string that owns no storage yet.  It is never written:
// every mutation first gives the string storage of its own.
char g_chNil = '\0';

inline int LengthOf(const char* psz) { return psz ? static_cast<int>(std::strlen(psz)) : 0; }

inline char ToLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch; }

inline int Sign(int n) { return (n > 0) - (n < 0); }

}  // namespace

// ---- construction -------------------------------------------------------

CString::CString() : m_pchData(&g_chNil), m_nDataLength(0), m_nAllocLength(0) {}

CString::CString(const CString& src) : CString() { SetString(src.m_pchData, src.m_nDataLength); }

CString::CString(CString&& src) noexcept
    : m_pchData(src.m_pchData), m_nDataLength(src.m_nDataLength), m_nAllocLength(src.m_nAllocLength)
{
    src.m_pchData = &g_chNil;
    src.m_nDataLength = 0;
    src.m_nAllocLength = 0;
}

CString::CString(const char* psz) : CString() { SetString(psz, LengthOf(psz)); }

CString::CString(const char* pch, int nLength) : CString() { SetString(pch, nLength); }

CString::~CString()
{
    if (m_nAllocLength)
        std::free(m_pchData);
}

// ---- storage ------------------------------------------------------------

void CString::Reserve(int nLength)
{
    if (nLength <= m_nAllocLength)
        return;
    // Grow by half again at least, so repeated appends stay linear.
    long long nNew = static_cast<long long>(m_nAllocLength) + m_nAllocLength / 2;
    if (nNew < nLength)
        nNew = nLength;
    if (nNew < 15)
        nNew = 15;
    if (nNew > INT_MAX - 1)
        nNew = INT_MAX - 1;
    char* pNew = static_cast<char*>(m_nAllocLength ? std::realloc(m_pchData, static_cast<size_t>(nNew) + 1)
                                                   : std::malloc(static_cast<size_t>(nNew) + 1));
    if (!pNew)
        throw std::bad_alloc();  // out of memory: as operator new would do
    if (!m_nAllocLength)
        std::memcpy(pNew, m_pchData, static_cast<size_t>(m_nDataLength) + 1);
    m_pchData = pNew;
    m_nAllocLength = static_cast<int>(nNew);
}

void CString::SetLength(int nLength)
{
    m_nDataLength = nLength;
    if (m_nAllocLength)
        m_pchData[nLength] = '\0';
}

void CString::SetString(const char* pch, int nLength)
{
    if (!pch || nLength <= 0) {
        Empty();
        return;
    }
    if (pch >= m_pchData && pch <= m_pchData + m_nDataLength) {
        // The source lies inside this string: keep it while we copy.
        CString copy(pch, nLength);
        *this = static_cast<CString&&>(copy);
        return;
    }
    Reserve(nLength);
    std::memcpy(m_pchData, pch, static_cast<size_t>(nLength));
    SetLength(nLength);
}

void CString::Empty() { SetLength(0); }

char* CString::GetBuffer(int nMinLength)
{
    Reserve(nMinLength > m_nDataLength ? nMinLength : (m_nDataLength > 0 ? m_nDataLength : 1));
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (!m_nAllocLength)
        return;
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_pchData, static_cast<size_t>(m_nAllocLength)));
    if (nNewLength > m_nAllocLength)
        nNewLength = m_nAllocLength;
    SetLength(nNewLength);
}

// ---- assignment and concatenation ---------------------------------------

CString& CString::operator=(const CString& src)
{
    if (this != &src)
        SetString(src.m_pchData, src.m_nDataLength);
    return *this;
}

CString& CString::operator=(CString&& src) noexcept
{
    if (this != &src) {
        if (m_nAllocLength)
            std::free(m_pchData);
        m_pchData = src.m_pchData;
        m_nDataLength = src.m_nDataLength;
        m_nAllocLength = src.m_nAllocLength;
        src.m_pchData = &g_chNil;
        src.m_nDataLength = 0;
        src.m_nAllocLength = 0;
    }
    return *this;
}

CString& CString::operator=(const char* psz)
{
    SetString(psz, LengthOf(psz));
    return *this;
}

void CString::Append(const char* pch, int nLength)
{
    if (!pch || nLength <= 0)
        return;
    if (pch >= m_pchData && pch <= m_pchData + m_nDataLength) {
        CString copy(pch, nLength);  // appending a part of itself
        Append(copy.m_pchData, copy.m_nDataLength);
        return;
    }
    Reserve(m_nDataLength + nLength);
    std::memcpy(m_pchData + m_nDataLength, pch, static_cast<size_t>(nLength));
    SetLength(m_nDataLength + nLength);
}

CString& CString::operator+=(const CString& src)
{
    Append(src.m_pchData, src.m_nDataLength);
    return *this;
}

CString& CString::operator+=(const char* psz)
{
    Append(psz, LengthOf(psz));
    return *this;
}

CString operator+(const CString& str1, const CString& str2)
{
    CString result(str1);
    result += str2;
    return result;
}

CString operator+(const CString& str, const char* psz)
{
    CString result(str);
    result += psz;
    return result;
}

CString operator+(const char* psz, const CString& str)
{
    CString result(psz);
    result += str;
    return result;
}

// ---- characters and comparison ------------------------------------------

int CString::Compare(const char* psz) const { return Sign(std::strcmp(m_pchData, psz ? psz : "")); }

int CString::CompareNoCase(const char* psz) const
{
    const unsigned char* p1 = reinterpret_cast<const unsigned char*>(m_pchData);
    const unsigned char* p2 = reinterpret_cast<const unsigned char*>(psz ? psz : "");
    for (;; ++p1, ++p2) {
        const unsigned char c1 = static_cast<unsigned char>(ToLower(char(*p1)));
        const unsigned char c2 = static_cast<unsigned char>(ToLower(char(*p2)));
        if (c1 != c2)
            return c1 < c2 ? -1 : 1;
        if (!c1)
            return 0;
    }
}

bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
// ---- extraction and searching -------------------------------------------

CString CString::Left(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount > m_nDataLength)
        nCount = m_nDataLength;
    return CString(m_pchData, nCount);
}

int CString::ReverseFind(char ch) const
{
    for (int i = m_nDataLength - 1; i >= 0; --i)
        if (m_pchData[i] == ch)
            return i;
    return -1;
}

// ---- formatting ---------------------------------------------------------

// Formats into a scratch buffer on the stack, or for a long text into a
// temporary string of exactly the size vsnprintf asked for, then replaces
// the text with the result.  The arguments may point into this string's own
// text, so nothing of it is changed before formatting is done.
void CString::Format(const char* pszFormat, ...)
{
    if (!pszFormat) {
        Empty();
        return;
    }
    va_list args;
    va_start(args, pszFormat);
    char szScratch[256];
    va_list copy;
    va_copy(copy, args);
    const int nNeed = std::vsnprintf(szScratch, sizeof szScratch, pszFormat, copy);
    va_end(copy);
    if (nNeed < static_cast<int>(sizeof szScratch)) {
        // nNeed < 0 is an encoding error: the result is then empty
        SetString(szScratch, nNeed > 0 ? nNeed : 0);
    } else {
        CString text;
        text.Reserve(nNeed);
        std::vsnprintf(text.m_pchData, static_cast<size_t>(nNeed) + 1, pszFormat, args);
        text.SetLength(nNeed);
        *this = static_cast<CString&&>(text);
    }
    va_end(args);
}
