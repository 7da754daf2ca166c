// CString: storage management, editing, searching and formatting.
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

inline int LengthOf(const char* psz) {
    return psz ? static_cast<int>(std::strlen(psz)) : 0;
}

inline bool IsWhiteSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

inline char ToLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch; }
inline char ToUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch; }

inline int Sign(int n) { return (n > 0) - (n < 0); }

}  // namespace

// ---- construction -------------------------------------------------------

CString::CString() : m_pchData(&g_chNil), m_nDataLength(0), m_nAllocLength(0) {}

CString::CString(const CString& src) : CString() {
    SetString(src.m_pchData, src.m_nDataLength);
}

CString::CString(CString&& src) noexcept
    : m_pchData(src.m_pchData), m_nDataLength(src.m_nDataLength),
      m_nAllocLength(src.m_nAllocLength) {
    src.m_pchData = &g_chNil;
    src.m_nDataLength = 0;
    src.m_nAllocLength = 0;
}

CString::CString(const char* psz) : CString() { SetString(psz, LengthOf(psz)); }

CString::CString(const char* pch, int nLength) : CString() { SetString(pch, nLength); }

CString::CString(char ch, int nRepeat) : CString() {
    if (nRepeat > 0) {
        Reserve(nRepeat);
        std::memset(m_pchData, ch, static_cast<size_t>(nRepeat));
        SetLength(nRepeat);
    }
}

CString::~CString() {
    if (m_nAllocLength)
        std::free(m_pchData);
}

// ---- storage ------------------------------------------------------------

void CString::Reserve(int nLength) {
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
    char* pNew = static_cast<char*>(
        m_nAllocLength ? std::realloc(m_pchData, static_cast<size_t>(nNew) + 1)
                       : std::malloc(static_cast<size_t>(nNew) + 1));
    if (!pNew)
        throw std::bad_alloc();  // out of memory: as operator new would do
    if (!m_nAllocLength)
        std::memcpy(pNew, m_pchData, static_cast<size_t>(m_nDataLength) + 1);
    m_pchData = pNew;
    m_nAllocLength = static_cast<int>(nNew);
}

void CString::SetLength(int nLength) {
    m_nDataLength = nLength;
    if (m_nAllocLength)
        m_pchData[nLength] = '\0';
}

void CString::SetString(const char* pch, int nLength) {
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

char* CString::GetBuffer(int nMinLength) {
    Reserve(nMinLength > m_nDataLength ? nMinLength : (m_nDataLength > 0 ? m_nDataLength : 1));
    return m_pchData;
}

char* CString::GetBufferSetLength(int nNewLength) {
    if (nNewLength < 0)
        nNewLength = 0;
    GetBuffer(nNewLength);
    SetLength(nNewLength);
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength) {
    if (!m_nAllocLength)
        return;
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_pchData, static_cast<size_t>(m_nAllocLength)));
    if (nNewLength > m_nAllocLength)
        nNewLength = m_nAllocLength;
    SetLength(nNewLength);
}

// ---- assignment and concatenation ---------------------------------------

CString& CString::operator=(const CString& src) {
    if (this != &src)
        SetString(src.m_pchData, src.m_nDataLength);
    return *this;
}

CString& CString::operator=(CString&& src) noexcept {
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

CString& CString::operator=(const char* psz) {
    SetString(psz, LengthOf(psz));
    return *this;
}

CString& CString::operator=(char ch) {
    SetString(&ch, 1);
    return *this;
}

void CString::Append(const char* pch, int nLength) {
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

void CString::AppendChar(char ch) {
    Reserve(m_nDataLength + 1);
    m_pchData[m_nDataLength] = ch;
    SetLength(m_nDataLength + 1);
}

CString& CString::operator+=(const CString& src) {
    Append(src.m_pchData, src.m_nDataLength);
    return *this;
}

CString& CString::operator+=(const char* psz) {
    Append(psz, LengthOf(psz));
    return *this;
}

CString& CString::operator+=(char ch) {
    AppendChar(ch);
    return *this;
}

CString operator+(const CString& str1, const CString& str2) {
    CString result(str1);
    result += str2;
    return result;
}

CString operator+(const CString& str, const char* psz) {
    CString result(str);
    result += psz;
    return result;
}

CString operator+(const char* psz, const CString& str) {
    CString result(psz);
    result += str;
    return result;
}

CString operator+(const CString& str, char ch) {
    CString result(str);
    result += ch;
    return result;
}

CString operator+(char ch, const CString& str) {
    CString result(ch);
    result += str;
    return result;
}

// ---- characters and comparison ------------------------------------------

void CString::SetAt(int nIndex, char ch) {
    if (nIndex >= 0 && nIndex < m_nDataLength)
        m_pchData[nIndex] = ch;  // a non-empty string always owns its storage
}

int CString::Compare(const char* psz) const {
    return Sign(std::strcmp(m_pchData, psz ? psz : ""));
}

int CString::CompareNoCase(const char* psz) const {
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
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
bool operator>(const char* a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
bool operator<=(const char* a, const CString& b) { return b.Compare(a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }
bool operator>=(const char* a, const CString& b) { return b.Compare(a) <= 0; }

// ---- extraction and searching -------------------------------------------

CString CString::Mid(int nFirst, int nCount) const {
    if (nFirst < 0)
        nFirst = 0;
    if (nFirst > m_nDataLength)
        nFirst = m_nDataLength;
    if (nCount < 0)
        nCount = 0;
    if (nCount > m_nDataLength - nFirst)
        nCount = m_nDataLength - nFirst;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, m_nDataLength); }
CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
    if (nCount < 0)
        nCount = 0;
    if (nCount > m_nDataLength)
        nCount = m_nDataLength;
    return CString(m_pchData + m_nDataLength - nCount, nCount);
}

int CString::Find(char ch, int nStart) const {
    if (nStart < 0)
        nStart = 0;
    for (int i = nStart; i < m_nDataLength; ++i)
        if (m_pchData[i] == ch)
            return i;
    return -1;
}

int CString::Find(const char* pszSub, int nStart) const {
    const int nSub = LengthOf(pszSub);
    if (nStart < 0)
        nStart = 0;
    for (int i = nStart; i + nSub <= m_nDataLength; ++i)
        if (std::memcmp(m_pchData + i, pszSub ? pszSub : "", static_cast<size_t>(nSub)) == 0)
            return i;
    return -1;
}

int CString::ReverseFind(char ch) const {
    for (int i = m_nDataLength - 1; i >= 0; --i)
        if (m_pchData[i] == ch)
            return i;
    return -1;
}

int CString::FindOneOf(const char* pszCharSet) const {
    if (!pszCharSet)
        return -1;
    for (int i = 0; i < m_nDataLength; ++i)
        if (m_pchData[i] && std::strchr(pszCharSet, m_pchData[i]))
            return i;
    return -1;
}

// ---- trimming -----------------------------------------------------------

namespace {

struct OneChar {
    char target;
    bool operator()(char ch) const { return ch == target; }
};
struct CharSet {
    const char* set;
    bool operator()(char ch) const { return ch && set && std::strchr(set, ch); }
};

// Removes the run of characters at the start (or the end) of str for which
// pred holds.
template <class Pred>
CString& CutLeading(CString& str, Pred pred) {
    const char* p = str.GetString();
    const int n = str.GetLength();
    int i = 0;
    while (i < n && pred(p[i]))
        ++i;
    str.Delete(0, i);
    return str;
}

template <class Pred>
CString& CutTrailing(CString& str, Pred pred) {
    const char* p = str.GetString();
    const int n = str.GetLength();
    int i = n;
    while (i > 0 && pred(p[i - 1]))
        --i;
    str.Delete(i, n - i);
    return str;
}

}  // namespace

CString& CString::TrimLeft() { return CutLeading(*this, IsWhiteSpace); }
CString& CString::TrimLeft(char chTarget) { return CutLeading(*this, OneChar{chTarget}); }
CString& CString::TrimLeft(const char* pszTargets) {
    return CutLeading(*this, CharSet{pszTargets});
}
CString& CString::TrimRight() { return CutTrailing(*this, IsWhiteSpace); }
CString& CString::TrimRight(char chTarget) { return CutTrailing(*this, OneChar{chTarget}); }
CString& CString::TrimRight(const char* pszTargets) {
    return CutTrailing(*this, CharSet{pszTargets});
}
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const char* pszTargets) {
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

// ---- editing ------------------------------------------------------------

CString& CString::MakeUpper() {
    for (int i = 0; i < m_nDataLength; ++i)
        m_pchData[i] = ToUpper(m_pchData[i]);
    return *this;
}

CString& CString::MakeLower() {
    for (int i = 0; i < m_nDataLength; ++i)
        m_pchData[i] = ToLower(m_pchData[i]);
    return *this;
}

int CString::Replace(char chOld, char chNew) {
    int nCount = 0;
    for (int i = 0; i < m_nDataLength; ++i)
        if (m_pchData[i] == chOld) {
            m_pchData[i] = chNew;
            ++nCount;
        }
    return nCount;
}

int CString::Replace(const char* pszOld, const char* pszNew) {
    const int nOld = LengthOf(pszOld);
    if (nOld == 0)
        return 0;
    CString result;
    int nCount = 0;
    int nFrom = 0;
    for (int nAt; (nAt = Find(pszOld, nFrom)) >= 0; nFrom = nAt + nOld) {
        result.Append(m_pchData + nFrom, nAt - nFrom);
        result += pszNew;
        ++nCount;
    }
    if (nCount) {
        result.Append(m_pchData + nFrom, m_nDataLength - nFrom);
        *this = static_cast<CString&&>(result);
    }
    return nCount;
}

int CString::Remove(char ch) {
    int nKept = 0;
    for (int i = 0; i < m_nDataLength; ++i)
        if (m_pchData[i] != ch)
            m_pchData[nKept++] = m_pchData[i];
    const int nRemoved = m_nDataLength - nKept;
    if (nRemoved)
        SetLength(nKept);
    return nRemoved;
}

int CString::Insert(int nIndex, const char* psz) {
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > m_nDataLength)
        nIndex = m_nDataLength;
    const CString insert(psz);  // psz may point into this string
    const CString tail = Mid(nIndex);
    SetLength(nIndex);
    *this += insert;
    *this += tail;
    return m_nDataLength;
}

int CString::Insert(int nIndex, char ch) {
    const char sz[2] = {ch, '\0'};
    if (!ch)
        return m_nDataLength;
    return Insert(nIndex, sz);
}

int CString::Delete(int nIndex, int nCount) {
    if (nIndex < 0)
        nIndex = 0;
    if (nCount <= 0 || nIndex >= m_nDataLength)
        return m_nDataLength;
    if (nCount > m_nDataLength - nIndex)
        nCount = m_nDataLength - nIndex;
    std::memmove(m_pchData + nIndex, m_pchData + nIndex + nCount,
                 static_cast<size_t>(m_nDataLength - nIndex - nCount));
    SetLength(m_nDataLength - nCount);
    return m_nDataLength;
}

// ---- formatting ---------------------------------------------------------

// Formats into a scratch buffer on the stack, or for a long text into a
// temporary string of exactly the size vsnprintf asked for, then replaces
// or extends the text with the result.  The arguments may point into this
// string's own text, so nothing of it is changed before formatting is done.
void CString::FormatArgs(BOOL bAppend, const char* pszFormat, va_list args) {
    if (!pszFormat) {
        if (!bAppend)
            Empty();
        return;
    }
    char szScratch[256];
    va_list copy;
    va_copy(copy, args);
    const int nNeed = std::vsnprintf(szScratch, sizeof szScratch, pszFormat, copy);
    va_end(copy);
    if (nNeed < static_cast<int>(sizeof szScratch)) {
        // nNeed < 0 is an encoding error: the result is then empty
        const int nLength = nNeed > 0 ? nNeed : 0;
        if (bAppend)
            Append(szScratch, nLength);
        else
            SetString(szScratch, nLength);
        return;
    }
    CString text;
    text.Reserve(nNeed);
    std::vsnprintf(text.m_pchData, static_cast<size_t>(nNeed) + 1, pszFormat, args);
    text.SetLength(nNeed);
    if (bAppend)
        Append(text.m_pchData, text.m_nDataLength);
    else
        *this = static_cast<CString&&>(text);
}

void CString::FormatV(const char* pszFormat, va_list args) {
    FormatArgs(FALSE, pszFormat, args);
}

void CString::AppendFormatV(const char* pszFormat, va_list args) {
    FormatArgs(TRUE, pszFormat, args);
}

void CString::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}
