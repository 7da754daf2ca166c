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

namespace {

// The display text of a cell, or an empty text when the cell does not exist.
const CString& CellText(DBASEFile& table, int nRecord, int nField, CString& strText)
{
    if (!table.GetValueAsString(nRecord, nField, strText))
        strText.Empty();
    return strText;
}

// The real-number columns, fields 8 to 19 in order.
double FuelPiece::*const kRealColumns[] = {
    &FuelPiece::m_dColumn8,  &FuelPiece::m_dColumn9,  &FuelPiece::m_dColumn10, &FuelPiece::m_dColumn11,
    &FuelPiece::m_dColumn12, &FuelPiece::m_dColumn13, &FuelPiece::m_dColumn14, &FuelPiece::m_dColumn15,
    &FuelPiece::m_dColumn16, &FuelPiece::m_dColumn17, &FuelPiece::m_dColumn18, &FuelPiece::m_dColumn19};
static_assert(sizeof kRealColumns / sizeof kRealColumns[0] == FuelPieceSet::COLUMN_COUNT - 8,
              "every field that is read fills a column");

}  // namespace

void FuelPieceSet::LoadPiece(DBASEFile& table, int nRecord, CString& strText, FuelPiece& piece)
{
    piece.m_nColumn0 = TextToInteger(CellText(table, nRecord, 0, strText));
    piece.m_nColumn1 = TextToInteger(CellText(table, nRecord, 1, strText));
    piece.m_bColumn2 = LetterFlag(CellText(table, nRecord, 2, strText), 'E');
    piece.m_strColumn3 = CellText(table, nRecord, 3, strText);
    piece.m_bColumn4 = LetterFlag(CellText(table, nRecord, 4, strText), 'H');
    piece.m_strColumn5 = CellText(table, nRecord, 5, strText);
    piece.m_strColumn6 = CellText(table, nRecord, 6, strText);
    piece.m_strColumn7 = CellText(table, nRecord, 7, strText);
    int nField = 8;
    for (double FuelPiece::*pColumn : kRealColumns)
        piece.*pColumn = TextToReal(CellText(table, nRecord, nField++, strText));
}
