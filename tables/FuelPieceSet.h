// FuelPieceSet: the fuel-piece models of the simulator, loaded from a
// dBASE III piece table.
//
// One FuelPiece per record that the file holds.  The table's first twenty
// fields fill the piece's columns by position (names are not consulted),
// each from the cell's display text (DBASEFile::GetValueAsString):
// integers, flags, texts and real numbers.  A cell that does not exist,
// because the table has fewer fields or the record lies beyond the end of
// the file, counts as an empty text: 0, flag 1, empty string, 0.0.
#ifndef TABLES_FUELPIECESET_H
#define TABLES_FUELPIECESET_H

#include "CString.h"
#include "PlatformTypes.h"

class DBASEFile;

struct FuelPiece {
    int m_nColumn0;  // integer
    int m_nColumn1;  // integer
    int m_bColumn2;  // 0 when the text begins with 'E', else 1
    CString m_strColumn3;
    int m_bColumn4;  // 0 when the text begins with 'H', else 1
    CString m_strColumn5;
    CString m_strColumn6;
    CString m_strColumn7;
    double m_dColumn8;
    double m_dColumn9;
    double m_dColumn10;
    double m_dColumn11;
    double m_dColumn12;
    double m_dColumn13;
    double m_dColumn14;
    double m_dColumn15;
    double m_dColumn16;
    double m_dColumn17;
    double m_dColumn18;
    double m_dColumn19;
    double m_dReserved;  // not filled from the table; 0.0

    FuelPiece();
};

class FuelPieceSet {
public:
    enum { COLUMN_COUNT = 20 };  // fields of a piece table that are read

    FuelPieceSet();
    explicit FuelPieceSet(const CString& strPath);  // m_bLoaded = Load(strPath)
    virtual ~FuelPieceSet();

    // Loads the table's pieces, replacing any loaded before.  FALSE, with
    // the set unchanged, when the table cannot be opened or its pieces do
    // not fit in memory.
    BOOL Load(const CString& strPath);

    BOOL IsLoaded() const { return m_bLoaded; }
    int GetPieceCount() const { return m_nPieceCount; }
    // The piece of index nPiece, or null when there is none.
    const FuelPiece* GetPiece(int nPiece) const;

    // Conversions of a cell's text: an integer (white space, optional sign,
    // digits; 0 without digits; saturated to the int range), a real number
    // (the longest number prefix; 0.0 without one), and the letter flag (0
    // when the text begins with chLetter, case counting; else 1).
    static int TextToInteger(const char* psz);
    static double TextToReal(const char* psz);
    static int LetterFlag(const char* psz, char chLetter);

    int m_nPieceCount;     // number of pieces; 0 until a table is loaded
    BOOL m_bLoaded;        // TRUE once a table was loaded
    FuelPiece* m_pPieces;  // m_nPieceCount pieces, or null

private:
    // Fills one piece from record nRecord, strText being the working text.
    static void LoadPiece(DBASEFile& table, int nRecord, CString& strText, FuelPiece& piece);

    FuelPieceSet(const FuelPieceSet&) = delete;
    FuelPieceSet& operator=(const FuelPieceSet&) = delete;
};

#endif  // TABLES_FUELPIECESET_H
