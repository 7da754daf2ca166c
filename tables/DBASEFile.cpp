// DBASEFile: header checks, the one-record cache and the cell getters.
#include "DBASEFile.h"

#include <new>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "NumberText.h"

double DBASEFile::s_dValue = 0.0;
DBASEFile::RecordReadHook DBASEFile::s_pfnRecordReadHook = nullptr;

namespace {

const int kHeaderSize = 32;
const int kDescriptorSize = 32;

inline unsigned ReadLE16(const unsigned char* p) { return p[0] | (unsigned(p[1]) << 8); }
inline uint32_t ReadLE32(const unsigned char* p)
{
    return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t ReadLE64(const unsigned char* p) { return ReadLE32(p) | (uint64_t(ReadLE32(p + 4)) << 32); }

// The width of a FoxPro binary field of this type letter: I 4 bytes, B, Y
// and T 8; 0 for every other letter.
int BinaryWidth(char chType)
{
    switch (chType) {
    case 'I':
        return 4;
    case 'B':
    case 'Y':
    case 'T':
        return 8;
    default:
        return 0;
    }
}

// Longest text FormatCurrency writes, with its NUL: "-922337203685477.5808".
const int kCurrencyTextSize = 22;

// A currency amount in ten-thousandths as exact decimal text: a minus for
// negative amounts, the whole units, then the point and the fraction's
// digits without the zeros that end it (none when the fraction is 0).
void FormatCurrency(int64_t nAmount, char* psz)
{
    uint64_t nMagnitude = nAmount < 0 ? 0 - uint64_t(nAmount) : uint64_t(nAmount);
    char digits[20];  // least significant first, at least one before the point
    int nDigits = 0;
    do {
        digits[nDigits++] = char('0' + nMagnitude % 10);
        nMagnitude /= 10;
    } while (nMagnitude != 0 || nDigits < 5);
    char* p = psz;
    if (nAmount < 0)
        *p++ = '-';
    for (int i = nDigits - 1; i >= 4; --i)
        *p++ = digits[i];
    int nFirstKept = 0;  // the fraction's last digit that is not 0
    while (nFirstKept < 4 && digits[nFirstKept] == '0')
        ++nFirstKept;
    if (nFirstKept < 4) {
        *p++ = '.';
        for (int i = 3; i >= nFirstKept; --i)
            *p++ = digits[i];
    }
    *p = '\0';
}

// "YYYYMMDD HH:MM:SS" of a Julian day number and the milliseconds since
// its midnight, in the Gregorian calendar (extended before its start):
// whole seconds, milliseconds of more than a day carried into the date.
// Years before 1 are astronomical (0, -1, ...).  At most 21 characters.
void FormatDateTime(uint32_t nDay, uint32_t nMilliseconds, char* psz, size_t nSize)
{
    const int64_t nSeconds = nMilliseconds / 1000;
    const int64_t j = int64_t(nDay) + nSeconds / 86400;
    const int nSecondOfDay = int(nSeconds % 86400);
    // The Julian day number as a Gregorian date.
    const int64_t f = j + 1401 + (((4 * j + 274277) / 146097) * 3) / 4 - 38;
    const int64_t e = 4 * f + 3;
    const int64_t h = 5 * ((e % 1461) / 4) + 2;
    const int nDayOfMonth = int((h % 153) / 5 + 1);
    const int nMonth = int((h / 153 + 2) % 12 + 1);
    const int nYear = int(e / 1461 - 4716 + (14 - nMonth) / 12);
    std::snprintf(psz, nSize, "%04d%02d%02d %02d:%02d:%02d", nYear, nMonth, nDayOfMonth, nSecondOfDay / 3600,
                  nSecondOfDay / 60 % 60, nSecondOfDay % 60);
}

// Room for FormatDateTime's text and its NUL.
const int kDateTimeTextSize = 22;

// The text of a DateTime cell: empty for day 0, and for a cell of blanks
// that never held a time.
void FormatDateTimeCell(const unsigned char* pCell, char* psz)
{
    const uint32_t nDay = ReadLE32(pCell);
    if (nDay == 0 || std::memcmp(pCell, "        ", 8) == 0)
        psz[0] = '\0';
    else
        FormatDateTime(nDay, ReadLE32(pCell + 4), psz, kDateTimeTextSize);
}

// 64-bit positioning: tables may be larger than a long can address on
// Windows.
int SeekTo(FILE* pFile, int64_t nOffset, int nOrigin)
{
#ifdef _WIN32
    return _fseeki64(pFile, nOffset, nOrigin);
#else
    return fseeko(pFile, static_cast<off_t>(nOffset), nOrigin);
#endif
}

int64_t TellPosition(FILE* pFile)
{
#ifdef _WIN32
    return _ftelli64(pFile);
#else
    return static_cast<int64_t>(ftello(pFile));
#endif
}

// A double truncated toward zero, saturated to the int range (NaN gives 0).
int TruncateToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(v);
}

// Assigns the text of pch[0..nLength) without the white space at its ends.
void AssignTrimmed(const char* pch, int nLength, CString& str)
{
    int nFirst = 0;
    while (nFirst < nLength && IsWhiteSpace(pch[nFirst]))
        ++nFirst;
    while (nLength > nFirst && IsWhiteSpace(pch[nLength - 1]))
        --nLength;
    str.SetString(pch + nFirst, nLength - nFirst);
}

}  // namespace

DBASEFile::DBASEFile()
    : m_pValueBuffer(nullptr), m_pRecordBuffer(nullptr), m_nCachedRecord(-1), m_pFieldDescriptors(nullptr),
      m_pFieldTypes(nullptr), m_pFieldKinds(nullptr), m_pFieldDecimals(nullptr), m_pFieldLengths(nullptr), m_pFieldOffsets(nullptr),
      m_nFieldCount(0), m_nHeaderLength(0), m_nRecordLength(0), m_nRecordCount(0), m_pFile(nullptr),
      m_bOpen(FALSE), m_nFileSize(0), m_nFilePosition(-1), m_bRecordHasNul(FALSE)
{}

DBASEFile::DBASEFile(const char* pszPath) : DBASEFile() { Open(pszPath, FALSE); }

DBASEFile::~DBASEFile() { Close(); }

DBASEFile::RecordReadHook DBASEFile::SetRecordReadHook(RecordReadHook pfnHook)
{
    const RecordReadHook pfnOld = s_pfnRecordReadHook;
    s_pfnRecordReadHook = pfnHook;
    return pfnOld;
}

BOOL DBASEFile::Open(const char* pszPath, BOOL bReadWrite)
{
    Close();
    if (!pszPath)
        return FALSE;
    m_pFile = std::fopen(pszPath, bReadWrite ? "rb+" : "rb");
    if (!m_pFile)
        return FALSE;
    m_nCachedRecord = -1;
    // A header whose field tables do not fit in memory is a table that
    // cannot be read, like any other.
    BOOL bRead = FALSE;
    try {
        bRead = ReadHeader();
    } catch (const std::bad_alloc&) {
        bRead = FALSE;
    }
    if (!bRead) {
        Close();  // releases what was gathered
        return FALSE;
    }
    m_bOpen = TRUE;
    return TRUE;
}

// Reads and checks the header and the field descriptors, and builds the
// per-field tables.  FALSE for a file that cannot be a readable table: too
// short for its header, a header length below 32 or beyond the end of the
// file, a record length of 0 or one too short for the fields.
BOOL DBASEFile::ReadHeader()
{
    if (SeekTo(m_pFile, 0, SEEK_END) != 0)
        return FALSE;
    m_nFileSize = TellPosition(m_pFile);
    if (m_nFileSize < kHeaderSize || SeekTo(m_pFile, 0, SEEK_SET) != 0)
        return FALSE;
    unsigned char header[kHeaderSize];
    if (std::fread(header, 1, kHeaderSize, m_pFile) != size_t(kHeaderSize))
        return FALSE;
    const uint32_t nRecordCount = ReadLE32(header + 4);
    m_nRecordCount = nRecordCount > uint32_t(INT_MAX) ? INT_MAX : int(nRecordCount);
    m_nHeaderLength = int(ReadLE16(header + 8));
    m_nRecordLength = int(ReadLE16(header + 10));
    if (m_nHeaderLength < kHeaderSize || m_nHeaderLength > m_nFileSize || m_nRecordLength == 0)
        return FALSE;
    m_nFieldCount = (m_nHeaderLength - kHeaderSize) / kDescriptorSize;

    const size_t nDescriptorBytes = size_t(m_nFieldCount) * kDescriptorSize;
    m_pFieldDescriptors = new char[nDescriptorBytes + 1];
    if (std::fread(m_pFieldDescriptors, 1, nDescriptorBytes, m_pFile) != nDescriptorBytes)
        return FALSE;
    m_nFilePosition = -1;
    // The descriptors end at the header terminator: what follows it up to
    // the header length (FoxPro's back-link, padding) is not a field.
    for (int i = 0; i < m_nFieldCount; ++i) {
        if (m_pFieldDescriptors[size_t(i) * kDescriptorSize] == '\x0D') {
            m_nFieldCount = i;
            break;
        }
    }

    m_pFieldTypes = new char[size_t(m_nFieldCount) + 1];
    m_pFieldKinds = new char[size_t(m_nFieldCount) + 1];
    m_pFieldDecimals = new int[size_t(m_nFieldCount) + 1];
    m_pFieldLengths = new int[size_t(m_nFieldCount) + 1];
    m_pFieldOffsets = new int[size_t(m_nFieldCount) + 1];
    int nOffset = 1;  // offset 0 holds the deletion flag
    int nLargest = 0;
    for (int i = 0; i < m_nFieldCount; ++i) {
        const unsigned char* d =
            reinterpret_cast<const unsigned char*>(m_pFieldDescriptors) + i * kDescriptorSize;
        const char chType = char(d[11]);
        m_pFieldTypes[i] = chType;
        m_pFieldKinds[i] = chType == 'N' || chType == 'D' ? KIND_NUMERIC : KIND_TEXT;
        const int nBinaryWidth = BinaryWidth(chType);
        if (chType == 'N' || chType == 'F') {
            // Byte 17 is the decimal count of a number; only text uses it
            // as the high byte of a long length.
            m_pFieldLengths[i] = d[16];
            m_pFieldDecimals[i] = d[17];
        } else if (nBinaryWidth != 0 && d[16] == nBinaryWidth) {
            // A FoxPro binary field: its cells hold values, not text.  A
            // field of these letters of another width is read as text.
            m_pFieldLengths[i] = nBinaryWidth;
            m_pFieldDecimals[i] = chType == 'B' ? d[17] : chType == 'Y' ? 4 : 0;
            m_pFieldKinds[i] = chType == 'I'   ? KIND_INTEGER
                               : chType == 'B' ? KIND_DOUBLE
                               : chType == 'Y' ? KIND_CURRENCY
                                               : KIND_DATETIME;
        } else {
            m_pFieldLengths[i] = d[16] + 256 * d[17];
            m_pFieldDecimals[i] = 0;
        }
        m_pFieldOffsets[i] = nOffset;
        nOffset += m_pFieldLengths[i];  // at most 2046 fields of 65535 bytes: no overflow
        if (m_pFieldLengths[i] > nLargest)
            nLargest = m_pFieldLengths[i];
    }
    if (nOffset > m_nRecordLength)
        return FALSE;  // the fields run past the end of the record

    // At least 26 bytes where a DateTime field (8 bytes) writes its text.
    m_pRecordBuffer = new char[size_t(m_nRecordLength)];
    m_pValueBuffer = new char[2 * size_t(nLargest) + 10];
    m_pValueBuffer[0] = '\0';
    return TRUE;
}

// Releases whatever is held, so it also tidies up after a failed Open; on
// a closed reader there is nothing to release.
void DBASEFile::Close()
{
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
    delete[] m_pFieldOffsets;
    delete[] m_pFieldLengths;
    delete[] m_pFieldDecimals;
    delete[] m_pFieldKinds;
    delete[] m_pFieldTypes;
    delete[] m_pFieldDescriptors;
    delete[] m_pRecordBuffer;
    delete[] m_pValueBuffer;
    m_pFieldOffsets = m_pFieldLengths = m_pFieldDecimals = nullptr;
    m_pFieldTypes = m_pFieldKinds = m_pFieldDescriptors = m_pRecordBuffer = m_pValueBuffer = nullptr;
    m_nFieldCount = m_nHeaderLength = m_nRecordLength = m_nRecordCount = 0;
    m_nCachedRecord = -1;
    m_nFileSize = 0;
    m_nFilePosition = -1;
    m_bOpen = FALSE;
}

int DBASEFile::GetStoredRecordCount() const
{
    if (!m_bOpen)
        return 0;
    const int64_t nStored = (m_nFileSize - m_nHeaderLength) / m_nRecordLength;
    return nStored < m_nRecordCount ? int(nStored) : m_nRecordCount;
}

int DBASEFile::GetFieldInfo(int nField, char* pszName, int* pnLength, int* pnDecimals) const
{
    if (!m_bOpen || nField < 0 || nField >= m_nFieldCount)
        return DBF_NO_FIELD;
    if (pnLength)
        *pnLength = m_pFieldLengths[nField];
    if (pnDecimals)
        *pnDecimals = m_pFieldDecimals[nField];
    if (pszName) {
        // Bytes 0-10 up to the first NUL, NUL-filled; then blanks that pad
        // the name to its full 11 bytes are cleared from position 10 down
        // (a name ended by a NUL keeps what stands before the NUL).
        // Position 0 always stays.
        const char* d = m_pFieldDescriptors + nField * kDescriptorSize;
        int k = 0;
        for (; k < 11 && d[k]; ++k)
            pszName[k] = d[k];
        for (; k < 12; ++k)
            pszName[k] = '\0';
        for (k = 10; k >= 1 && pszName[k] == ' '; --k)
            pszName[k] = '\0';
    }
    switch (m_pFieldKinds[nField]) {
    case KIND_NUMERIC:
        return m_pFieldDecimals[nField] > 0 ? DBF_REAL : DBF_INTEGER;
    case KIND_INTEGER:
        return DBF_INTEGER;
    case KIND_DOUBLE:
    case KIND_CURRENCY:
        return DBF_REAL;
    default:
        return DBF_TEXT;
    }
}

BOOL DBASEFile::IsNumericField(int nField) const { return m_pFieldKinds[nField] == KIND_NUMERIC; }

BOOL DBASEFile::IsBinaryNumberField(int nField) const
{
    const char chKind = m_pFieldKinds[nField];
    return chKind == KIND_INTEGER || chKind == KIND_DOUBLE || chKind == KIND_CURRENCY;
}

double DBASEFile::BinaryNumber(int nField, const unsigned char* pCell) const
{
    switch (m_pFieldKinds[nField]) {
    case KIND_INTEGER:
        return double(int32_t(ReadLE32(pCell)));
    case KIND_DOUBLE: {
        const uint64_t nBits = ReadLE64(pCell);
        double v;
        std::memcpy(&v, &nBits, sizeof v);
        return v;
    }
    default: {
        // The double nearest the exact amount, as its decimal text reads.
        char szAmount[kCurrencyTextSize];
        FormatCurrency(int64_t(ReadLE64(pCell)), szAmount);
        return TextToDouble(szAmount);
    }
    }
}

// An integer with all its digits, a currency amount as its exact decimal,
// a double with the fewest significant digits (15 to 17) that read back
// as the same double; a date and time as its text.
void DBASEFile::FormatBinaryCell(int nField, const unsigned char* pCell, CString& strValue) const
{
    switch (m_pFieldKinds[nField]) {
    case KIND_INTEGER:
        strValue.Format("%d", int(int32_t(ReadLE32(pCell))));
        return;
    case KIND_DOUBLE: {
        const double v = BinaryNumber(nField, pCell);
        for (int nSignificant = 15; nSignificant < 17; ++nSignificant) {
            FormatSignificant(v, nSignificant, strValue);
            if (TextToDouble(strValue) == v)
                return;
        }
        FormatSignificant(v, 17, strValue);  // every double reads back from 17
        return;
    }
    case KIND_CURRENCY: {
        char szAmount[kCurrencyTextSize];
        FormatCurrency(int64_t(ReadLE64(pCell)), szAmount);
        strValue = szAmount;
        return;
    }
    default: {
        char szWhen[kDateTimeTextSize];
        FormatDateTimeCell(pCell, szWhen);
        strValue = szWhen;
        return;
    }
    }
}

BOOL DBASEFile::CellExists(int nRecord, int nField) const
{
    return m_bOpen && nRecord >= 0 && nRecord < m_nRecordCount && nField >= 0 && nField < m_nFieldCount;
}

const unsigned char* DBASEFile::ReadCellRaw(int nRecord, int nField)
{
    if (!CellExists(nRecord, nField))
        return nullptr;
    if (nRecord != m_nCachedRecord) {
        const int64_t nStart = m_nHeaderLength + int64_t(nRecord) * m_nRecordLength;
        if (nStart + m_nRecordLength > m_nFileSize)
            return nullptr;  // the header counts more records than the file holds
        // A walk record by record reads on where the last read ended: no seek.
        if (nStart != m_nFilePosition && SeekTo(m_pFile, nStart, SEEK_SET) != 0) {
            m_nFilePosition = -1;
            return nullptr;
        }
        if (std::fread(m_pRecordBuffer, 1, size_t(m_nRecordLength), m_pFile) != size_t(m_nRecordLength)) {
            std::clearerr(m_pFile);  // the file shrank since Open
            m_nCachedRecord = -1;
            m_nFilePosition = -1;
            return nullptr;
        }
        m_nFilePosition = nStart + m_nRecordLength;
        m_nCachedRecord = nRecord;
        m_bRecordHasNul = std::memchr(m_pRecordBuffer, '\0', size_t(m_nRecordLength)) != nullptr;
        if (s_pfnRecordReadHook)
            s_pfnRecordReadHook(this, nRecord);
    }
    return reinterpret_cast<const unsigned char*>(m_pRecordBuffer) + m_pFieldOffsets[nField];
}

const char* DBASEFile::ReadCellBytes(int nRecord, int nField, int* pnLength)
{
    const char* pCell = reinterpret_cast<const char*>(ReadCellRaw(nRecord, nField));
    if (!pCell)
        return nullptr;
    const int nLength = m_pFieldLengths[nField];
    int nText = nLength;  // the text ends at a NUL byte
    if (m_bRecordHasNul) {
        const void* pNul = std::memchr(pCell, '\0', size_t(nLength));
        if (pNul)
            nText = int(static_cast<const char*>(pNul) - pCell);
    }
    *pnLength = nText;
    return pCell;
}

const char* DBASEFile::ReadCellText(int nRecord, int nField, int* pnLength)
{
    if (CellExists(nRecord, nField) && m_pFieldKinds[nField] == KIND_DATETIME) {
        // The value buffer of a table with an 8-byte field has room for it.
        const unsigned char* pCell = ReadCellRaw(nRecord, nField);
        if (!pCell)
            return nullptr;
        FormatDateTimeCell(pCell, m_pValueBuffer);
        *pnLength = int(std::strlen(m_pValueBuffer));
        return m_pValueBuffer;
    }
    const char* pCell = ReadCellBytes(nRecord, nField, pnLength);
    if (!pCell)
        return nullptr;
    std::memcpy(m_pValueBuffer, pCell, size_t(*pnLength));
    m_pValueBuffer[*pnLength] = '\0';
    return m_pValueBuffer;
}

const void* DBASEFile::ReadFieldValue(int nRecord, int nField)
{
    if (!CellExists(nRecord, nField))
        return nullptr;
    if (IsBinaryNumberField(nField)) {
        const unsigned char* pCell = ReadCellRaw(nRecord, nField);
        if (!pCell)
            return nullptr;
        s_dValue = BinaryNumber(nField, pCell);
        return &s_dValue;
    }
    int nLength;
    const char* pszText = ReadCellText(nRecord, nField, &nLength);
    if (!pszText)
        return nullptr;
    if (IsNumericField(nField)) {
        s_dValue = TextToDouble(pszText);
        return &s_dValue;
    }
    return pszText;
}

// GetInteger and GetDouble deliver the number a cell spells; on a text
// field, too, that is the number of its text.
BOOL DBASEFile::GetInteger(int nRecord, int nField, int* pnValue)
{
    double v;
    if (!GetDouble(nRecord, nField, &v))
        return FALSE;
    *pnValue = TruncateToInt(v);
    return TRUE;
}

BOOL DBASEFile::GetDouble(int nRecord, int nField, double* pdValue)
{
    const void* pValue = ReadFieldValue(nRecord, nField);
    if (!pValue)
        return FALSE;
    *pdValue = IsNumericField(nField) || IsBinaryNumberField(nField)
                   ? *static_cast<const double*>(pValue)
                   : TextToDouble(static_cast<const char*>(pValue));
    return TRUE;
}

// GetString delivers the cell's text for every field, numeric ones included;
// binary cells give the text of their value.
BOOL DBASEFile::GetString(int nRecord, int nField, CString& strValue)
{
    int nLength;
    const char* pszText = ReadCellBytes(nRecord, nField, &nLength);
    if (!pszText)
        return FALSE;
    if (m_pFieldKinds[nField] > KIND_NUMERIC)
        FormatBinaryCell(nField, reinterpret_cast<const unsigned char*>(pszText), strValue);
    else
        AssignTrimmed(pszText, nLength, strValue);
    return TRUE;
}

BOOL DBASEFile::GetValueAsString(int nRecord, int nField, CString& strValue)
{
    int nLength;
    const char* pCell = ReadCellBytes(nRecord, nField, &nLength);
    if (!pCell)
        return FALSE;
    if (!IsNumericField(nField)) {
        if (m_pFieldKinds[nField] == KIND_TEXT)
            AssignTrimmed(pCell, nLength, strValue);
        else
            FormatBinaryCell(nField, reinterpret_cast<const unsigned char*>(pCell), strValue);
        return TRUE;
    }
    // The number goes through the shared slot as with ReadFieldValue.  Cells
    // that already spell their display text, and plain decimal texts, are
    // read and formatted from their digits: the same double and the same
    // text as the general routes give, only faster.
    const int nSignificant = m_pFieldLengths[nField] + 2;
    if (FormatPlainDecimal(pCell, nLength, nSignificant, strValue, &s_dValue))
        return TRUE;
    DecimalText decimal;
    const BOOL bDecimal = ParseDecimalText(pCell, nLength, &decimal);
    if (!bDecimal || !DecimalTextToDouble(decimal, &s_dValue))
        s_dValue = std::strtod(ReadCellText(nRecord, nField, &nLength), nullptr);
    if (!bDecimal || !FormatDecimalSignificant(decimal, nSignificant, strValue))
        FormatSignificant(s_dValue, nSignificant, strValue);
    return TRUE;
}

BOOL DBASEFile::FillFieldNameList(TextList& list, int nSelection) const
{
    list.ResetContent();
    if (!m_bOpen)
        return FALSE;
    char szName[12];
    for (int i = 0; i < m_nFieldCount; ++i) {
        GetFieldInfo(i, szName, nullptr, nullptr);
        list.AddString(szName);
    }
    list.SetCurSel(nSelection);
    return TRUE;
}
