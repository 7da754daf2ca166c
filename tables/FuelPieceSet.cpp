// FuelPieceSet: loading pieces from a table, column by column.
#include "FuelPieceSet.h"

#include <climits>
#include <new>

#include "DBASEFile.h"
#include "NumberText.h"

FuelPiece::FuelPiece()
    : m_nColumn0(0), m_nColumn1(0), m_bColumn2(1), m_bColumn4(1), m_dColumn8(0), m_dColumn9(0),
      m_dColumn10(0), m_dColumn11(0), m_dColumn12(0), m_dColumn13(0), m_dColumn14(0), m_dColumn15(0),
      m_dColumn16(0), m_dColumn17(0), m_dColumn18(0), m_dColumn19(0), m_dReserved(0)
{}

FuelPieceSet::FuelPieceSet() : m_nPieceCount(0), m_bLoaded(FALSE), m_pPieces(nullptr) {}

FuelPieceSet::FuelPieceSet(const CString& strPath) : FuelPieceSet() { m_bLoaded = Load(strPath); }

FuelPieceSet::~FuelPieceSet() { delete[] m_pPieces; }

const FuelPiece* FuelPieceSet::GetPiece(int nPiece) const
{
    return (m_pPieces && nPiece >= 0 && nPiece < m_nPieceCount) ? &m_pPieces[nPiece] : nullptr;
}

int FuelPieceSet::TextToInteger(const char* psz)
{
    const char* p = psz;
    while (IsWhiteSpace(*p))
        ++p;
    const bool bNegative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        if (n > 2147483648LL)
            n = 2147483648LL;  // saturate: INT_MAX or INT_MIN below
    }
    if (bNegative)
        n = -n;
    if (n > INT_MAX)
        return INT_MAX;
    return static_cast<int>(n);
}

double FuelPieceSet::TextToReal(const char* psz) { return TextToDouble(psz); }

int FuelPieceSet::LetterFlag(const char* psz, char chLetter) { return psz[0] == chLetter ? 0 : 1; }

BOOL FuelPieceSet::Load(const CString& strPath)
{
    DBASEFile table(strPath);
    if (!table.IsOpen())
        return FALSE;
    // One piece per record that the file holds: a header that counts more
    // records than the file holds must not make the set allocate for them.
    const int nCount = table.GetStoredRecordCount();
    FuelPiece* pPieces = nullptr;
    try {
        pPieces = new FuelPiece[nCount];
        CString strText;  // the working text, reused for every cell
        for (int i = 0; i < nCount; ++i)
            LoadPiece(table, i, strText, pPieces[i]);
    } catch (const std::bad_alloc&) {
        // A table too large for memory: the set stays as it was.
        delete[] pPieces;
        return FALSE;
    }
    delete[] m_pPieces;  // a second Load replaces the first one's pieces
    m_pPieces = pPieces;
    m_nPieceCount = nCount;
    m_bLoaded = TRUE;
    return TRUE;
}

void FuelPieceSet::LoadPiece(DBASEFile& table, int nRecord, CString& strText, FuelPiece& piece)
{
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        if (!table.GetValueAsString(nRecord, c, strText))
            strText.Empty();  // a missing cell reads as an empty text
        const char* psz = strText;
        switch (c) {
        case 0:
            piece.m_nColumn0 = TextToInteger(psz);
            break;
        case 1:
            piece.m_nColumn1 = TextToInteger(psz);
            break;
        case 2:
            piece.m_bColumn2 = LetterFlag(psz, 'E');
            break;
        case 3:
            piece.m_strColumn3 = strText;
            break;
        case 4:
            piece.m_bColumn4 = LetterFlag(psz, 'H');
            break;
        case 5:
            piece.m_strColumn5 = strText;
            break;
        case 6:
            piece.m_strColumn6 = strText;
            break;
        case 7:
            piece.m_strColumn7 = strText;
            break;
        case 8:
            piece.m_dColumn8 = TextToReal(psz);
            break;
        case 9:
            piece.m_dColumn9 = TextToReal(psz);
            break;
        case 10:
            piece.m_dColumn10 = TextToReal(psz);
            break;
        case 11:
            piece.m_dColumn11 = TextToReal(psz);
            break;
        case 12:
            piece.m_dColumn12 = TextToReal(psz);
            break;
        case 13:
            piece.m_dColumn13 = TextToReal(psz);
            break;
        case 14:
            piece.m_dColumn14 = TextToReal(psz);
            break;
        case 15:
            piece.m_dColumn15 = TextToReal(psz);
            break;
        case 16:
            piece.m_dColumn16 = TextToReal(psz);
            break;
        case 17:
            piece.m_dColumn17 = TextToReal(psz);
            break;
        case 18:
            piece.m_dColumn18 = TextToReal(psz);
            break;
        case 19:
            piece.m_dColumn19 = TextToReal(psz);
            break;
        }
    }
}
