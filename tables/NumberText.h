// Numbers in the text of table cells: reading them and writing them back as
// display text.
//
// Reading follows the C library's conversion of text to double (leading
// white space skipped, the longest valid prefix taken, 0.0 when there is
// none), with a fast path for the plain decimal texts that tables hold.
// Writing produces a fixed number of significant digits with our own digit
// generation, so the text is the same on every platform.
#ifndef TABLES_NUMBERTEXT_H
#define TABLES_NUMBERTEXT_H

#include <cstdint>

#include "CString.h"

// White space as the C library's conversions know it, and as cell texts are
// trimmed of it: blank, tab, CR, LF, vertical tab and form feed.
inline bool IsWhiteSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// A plain decimal text: value = (bNegative ? -1 : 1) * nMantissa * 10^nScale.
struct DecimalText {
    uint64_t nMantissa;  // the significant digits as an integer
    int nDigits;         // number of significant digits in nMantissa
    int nScale;          // power of ten to apply to nMantissa
    bool bNegative;
    char szDigits[16];  // the significant digits as text (nDigits of them)
};

// Reads the longest number prefix of psz as a plain decimal.  Returns FALSE
// when the text needs the general conversion instead: more than 15
// significant digits, hexadecimal, infinity or NaN.  A text without any
// number yields zero (not negative), as the general conversion does.
BOOL ParseDecimalText(const char* psz, DecimalText* pDecimal);
// The same for the nLength characters at pch (no NUL needed), read as if
// they were followed by a NUL.
BOOL ParseDecimalText(const char* pch, int nLength, DecimalText* pDecimal);

// The double of a parsed decimal, rounded exactly as the general conversion
// would; FALSE when the fast exact computation does not apply.
BOOL DecimalTextToDouble(const DecimalText& decimal, double* pValue);

// strtod's result for psz, computed quickly for plain decimal texts.
double TextToDouble(const char* psz);

// Writes v with nSignificant significant digits, the way table cells are
// shown:
//   e = decimal exponent of v after rounding to nSignificant digits
//       (-1 for zero); rounding is to nearest, ties to even, on v's exact
//       binary value;
//   -1 <= e <= nSignificant - 1: fixed notation, otherwise one digit, the
//       point, the other digits, 'e', the exponent's sign and at least
//       three exponent digits;
//   zeros that end the fraction are dropped, and so is a point that then
//       ends the text (in exponential notation the point stays: 5.e-002).
// Zero, negative zero included, gives "0"; infinities "inf" and "-inf";
// NaN "nan".
void FormatSignificant(double v, int nSignificant, CString& text);

// The same for a parsed decimal text: equal to FormatSignificant of the
// text's double whenever this returns TRUE; FALSE when it cannot tell
// (more digits requested than a double holds exactly, or an exponent near
// the ends of the double range).
BOOL FormatDecimalSignificant(const DecimalText& decimal, int nSignificant, CString& text);

// The quickest route, for the cells that already spell their display text:
// blanks, an optional minus, digits without a leading zero (or a single 0),
// optionally a point and digits that do not end in 0, blanks.  Then the
// display text is the number's own text and *pValue its double, exactly as
// the general routes give them; TRUE.  FALSE for any other text, and when
// nSignificant exceeds 15.
BOOL FormatPlainDecimal(const char* pch, int nLength, int nSignificant, CString& text, double* pValue);

#endif  // TABLES_NUMBERTEXT_H
