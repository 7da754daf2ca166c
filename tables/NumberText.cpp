// Reading and writing the numbers of table cells.
#include "NumberText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const int kMaxFastDigits = 15;     // decimal digits every double holds exactly
const int kMaxExponentDigits = 6;  // beyond this an exponent is just "huge"

inline bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Powers of ten that doubles hold exactly.
const double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// ---- the decimal digits of a double -------------------------------------

// Big unsigned integer in base 10^9, least significant limb first; large
// enough for 2^1024 and for 2^53 * 5^1074 (the exact value of the smallest
// subnormal's neighbourhood), about 770 decimal digits.
class BigDecimal {
public:
    explicit BigDecimal(uint64_t n) : m_nLimbs(0)
    {
        do {
            m_limbs[m_nLimbs++] = static_cast<uint32_t>(n % kBase);
            n /= kBase;
        } while (n);
    }

    void Multiply(uint32_t nFactor)
    {
        uint64_t carry = 0;
        for (int i = 0; i < m_nLimbs; ++i) {
            const uint64_t product = uint64_t(m_limbs[i]) * nFactor + carry;
            m_limbs[i] = static_cast<uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry) {
            m_limbs[m_nLimbs++] = static_cast<uint32_t>(carry % kBase);
            carry /= kBase;
        }
    }

    void MultiplyByPowerOf2(int n)
    {
        for (; n >= 31; n -= 31)
            Multiply(uint32_t(1) << 31);
        if (n > 0)
            Multiply(uint32_t(1) << n);
    }

    void MultiplyByPowerOf5(int n)
    {
        for (; n >= 13; n -= 13)
            Multiply(1220703125u);  // 5^13
        uint32_t factor = 1;
        while (n-- > 0)
            factor *= 5;
        if (factor > 1)
            Multiply(factor);
    }

    // Writes the decimal digits without leading zeros; returns their count.
    int ToDigits(char* pDigits) const
    {
        char* p = pDigits;
        uint32_t top = m_limbs[m_nLimbs - 1];
        char scratch[10];
        int n = 0;
        do {
            scratch[n++] = char('0' + top % 10);
            top /= 10;
        } while (top);
        while (n)
            *p++ = scratch[--n];
        for (int i = m_nLimbs - 2; i >= 0; --i) {
            uint32_t limb = m_limbs[i];
            for (int k = 8; k >= 0; --k) {
                p[k] = char('0' + limb % 10);
                limb /= 10;
            }
            p += 9;
        }
        return static_cast<int>(p - pDigits);
    }

private:
    static const uint32_t kBase = 1000000000u;
    uint32_t m_limbs[100];
    int m_nLimbs;
};

const int kMaxDigits = 900;  // exact digits of any finite double, with room

// Exact decimal digits of a finite v > 0: pDigits receives them (no leading
// zero, no trailing zeros), *pExponent the decimal exponent of the first.
int ExactDigits(double v, char* pDigits, int* pExponent)
{
    int nBinaryExponent;
    const double fraction = std::frexp(v, &nBinaryExponent);  // v = fraction * 2^e
    uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    int q = nBinaryExponent - 53;  // v = mantissa * 2^q
    while (!(mantissa & 1)) {
        mantissa >>= 1;
        ++q;
    }
    BigDecimal big(mantissa);
    int nScale = 0;  // v = big * 10^nScale
    if (q >= 0) {
        big.MultiplyByPowerOf2(q);
    } else {
        big.MultiplyByPowerOf5(-q);  // mantissa / 2^k = mantissa * 5^k / 10^k
        nScale = q;
    }
    int nDigits = big.ToDigits(pDigits);
    *pExponent = nDigits - 1 + nScale;
    while (nDigits > 1 && pDigits[nDigits - 1] == '0')
        --nDigits;
    return nDigits;
}

// Rounds the digit string to at most nKeep digits, to nearest with ties to
// even; a carry out of the first digit raises *pExponent.  Trailing zeros
// are dropped.  Returns the new digit count.
int RoundDigits(char* pDigits, int nDigits, int nKeep, int* pExponent)
{
    if (nDigits <= nKeep)
        return nDigits;
    const char next = pDigits[nKeep];
    const bool bTie = next == '5' && nDigits == nKeep + 1;  // nothing after the 5
    const bool bUp = next > '5' || (next == '5' && !bTie) || (bTie && ((pDigits[nKeep - 1] - '0') & 1));
    nDigits = nKeep;
    if (bUp) {
        int i = nDigits - 1;
        while (i >= 0 && pDigits[i] == '9')
            --i;
        if (i < 0) {  // 99..9 became 100..0
            pDigits[0] = '1';
            nDigits = 1;
            ++*pExponent;
        } else {
            ++pDigits[i];
            nDigits = i + 1;
        }
    }
    while (nDigits > 1 && pDigits[nDigits - 1] == '0')
        --nDigits;
    return nDigits;
}

// Room that ComposeText needs for a number of nDigits digits.
int ComposedLength(int nDigits, int nExponent)
{
    const int nIntegerDigits = nExponent >= 0 ? nExponent + 1 : 1;
    return 1 + nIntegerDigits + 1 + nDigits + 8;
}

// Writes the display text of sign, digits (no trailing zeros) and exponent
// at pOut, which holds ComposedLength characters; returns the length.
int ComposeText(bool bNegative, const char* pDigits, int nDigits, int nExponent, int nSignificant, char* pOut)
{
    const bool bFixed = nExponent >= -1 && nExponent <= nSignificant - 1;
    char* p = pOut;
    if (bNegative)
        *p++ = '-';
    if (bFixed && nExponent >= 0) {
        for (int i = 0; i <= nExponent; ++i)
            *p++ = i < nDigits ? pDigits[i] : '0';
        if (nDigits > nExponent + 1) {
            *p++ = '.';
            std::memcpy(p, pDigits + nExponent + 1, static_cast<size_t>(nDigits - nExponent - 1));
            p += nDigits - nExponent - 1;
        }
    } else if (bFixed) {  // exponent -1: 0.ddd
        *p++ = '0';
        *p++ = '.';
        std::memcpy(p, pDigits, static_cast<size_t>(nDigits));
        p += nDigits;
    } else {
        *p++ = pDigits[0];
        *p++ = '.';
        std::memcpy(p, pDigits + 1, static_cast<size_t>(nDigits - 1));
        p += nDigits - 1;
        *p++ = 'e';
        *p++ = nExponent < 0 ? '-' : '+';
        int nAbs = nExponent < 0 ? -nExponent : nExponent;
        char scratch[8];
        int n = 0;
        do {
            scratch[n++] = char('0' + nAbs % 10);
            nAbs /= 10;
        } while (nAbs);
        while (n < 3)
            scratch[n++] = '0';
        while (n)
            *p++ = scratch[--n];
    }
    return static_cast<int>(p - pOut);
}

}  // namespace

// ---- reading ------------------------------------------------------------

BOOL ParseDecimalText(const char* psz, DecimalText* pDecimal)
{
    return ParseDecimalText(psz, static_cast<int>(std::strlen(psz)), pDecimal);
}

BOOL ParseDecimalText(const char* pch, int nLength, DecimalText* pDecimal)
{
    const char* p = pch;
    const char* const pEnd = pch + nLength;
    // The character at q, or NUL at and beyond the end.
    auto at = [pEnd](const char* q) { return q < pEnd ? *q : '\0'; };
    while (p < pEnd && IsWhiteSpace(*p))
        ++p;
    bool bNegative = false;
    if (at(p) == '+' || at(p) == '-')
        bNegative = *p++ == '-';
    if (at(p) == '0' && (at(p + 1) == 'x' || at(p + 1) == 'X'))
        return FALSE;  // hexadecimal: the general conversion
    uint64_t nMantissa = 0;
    int nDigits = 0;  // significant digits taken into nMantissa
    int nScale = 0;
    bool bAnyDigit = false;
    char* const pDigits = pDecimal->szDigits;
    if (p < pEnd && IsDigit(*p)) {
        bAnyDigit = true;
        while (p < pEnd && *p == '0')
            ++p;  // leading zeros carry nothing
        for (; p < pEnd && IsDigit(*p); ++p) {
            if (nDigits == kMaxFastDigits)
                return FALSE;
            pDigits[nDigits++] = *p;
            nMantissa = nMantissa * 10 + uint64_t(*p - '0');
        }
    }
    if (at(p) == '.') {
        for (++p; p < pEnd && IsDigit(*p); ++p) {
            bAnyDigit = true;
            --nScale;
            if (nDigits == 0 && *p == '0')
                continue;
            if (nDigits == kMaxFastDigits)
                return FALSE;
            pDigits[nDigits++] = *p;
            nMantissa = nMantissa * 10 + uint64_t(*p - '0');
        }
    }
    if (!bAnyDigit) {
        const char ch = at(p);
        if (ch == 'i' || ch == 'I' || ch == 'n' || ch == 'N')
            return FALSE;         // perhaps infinity or NaN: the general conversion
        pDecimal->nMantissa = 0;  // no number at all: +0.0
        pDecimal->nDigits = 0;
        pDecimal->nScale = 0;
        pDecimal->bNegative = false;
        return TRUE;
    }
    if (at(p) == 'e' || at(p) == 'E') {
        const char* q = p + 1;
        bool bNegativeExponent = false;
        if (at(q) == '+' || at(q) == '-')
            bNegativeExponent = *q++ == '-';
        if (IsDigit(at(q))) {
            int nExponent = 0;
            int nExponentDigits = 0;
            for (; IsDigit(at(q)); ++q) {
                if (nExponent == 0 && *q == '0')
                    continue;
                if (++nExponentDigits > kMaxExponentDigits)
                    return FALSE;
                nExponent = nExponent * 10 + (*q - '0');
            }
            nScale += bNegativeExponent ? -nExponent : nExponent;
        }
    }
    pDecimal->nMantissa = nMantissa;
    pDecimal->nDigits = nDigits;
    pDecimal->nScale = nMantissa ? nScale : 0;
    pDecimal->bNegative = bNegative;
    return TRUE;
}

BOOL DecimalTextToDouble(const DecimalText& decimal, double* pValue)
{
    // The mantissa is below 2^53 and the power of ten is exact, so one
    // correctly rounded multiplication or division gives the nearest double.
    if (decimal.nScale < -22 || decimal.nScale > 22)
        return FALSE;
    double v = static_cast<double>(decimal.nMantissa);
    v = decimal.nScale >= 0 ? v * kExactPowers[decimal.nScale] : v / kExactPowers[-decimal.nScale];
    *pValue = decimal.bNegative ? -v : v;
    return TRUE;
}

double TextToDouble(const char* psz)
{
    DecimalText decimal;
    double v;
    if (ParseDecimalText(psz, &decimal) && DecimalTextToDouble(decimal, &v))
        return v;
    return std::strtod(psz, nullptr);
}

// ---- writing ------------------------------------------------------------

void FormatSignificant(double v, int nSignificant, CString& text)
{
    if (nSignificant < 1)
        nSignificant = 1;
    if (std::isnan(v)) {
        text = "nan";
        return;
    }
    if (std::isinf(v)) {
        text = v < 0 ? "-inf" : "inf";
        return;
    }
    if (v == 0) {
        text = "0";
        return;
    }
    char digits[kMaxDigits];
    int nExponent;
    int nDigits = ExactDigits(std::fabs(v), digits, &nExponent);
    nDigits = RoundDigits(digits, nDigits, nSignificant, &nExponent);
    const bool bFixed = nExponent >= -1 && nExponent <= nSignificant - 1;
    char* pOut = text.GetBuffer(ComposedLength(nDigits, bFixed ? nExponent : 0));
    text.ReleaseBuffer(ComposeText(v < 0, digits, nDigits, nExponent, nSignificant, pOut));
}

BOOL FormatDecimalSignificant(const DecimalText& decimal, int nSignificant, CString& text)
{
    if (decimal.nMantissa == 0) {
        text = "0";
        return TRUE;
    }
    // The double nearest to a decimal of at most 15 digits lies closer to it
    // than half a unit of the 15th digit, so rounding the double to
    // nSignificant <= 15 digits gives the decimal back.
    if (nSignificant > kMaxFastDigits || decimal.nDigits > nSignificant)
        return FALSE;
    const int nExponent = decimal.nDigits - 1 + decimal.nScale;
    if (nExponent < -300 || nExponent > 300)
        return FALSE;  // near subnormals or overflow
    int nDigits = decimal.nDigits;
    while (nDigits > 1 && decimal.szDigits[nDigits - 1] == '0')
        --nDigits;
    char szText[48];  // at most 15 digits, 15 zeros, sign, point, exponent
    text.SetString(
        szText, ComposeText(decimal.bNegative, decimal.szDigits, nDigits, nExponent, nSignificant, szText));
    return TRUE;
}

BOOL FormatPlainDecimal(const char* pch, int nLength, int nSignificant, CString& text, double* pValue)
{
    if (nSignificant > kMaxFastDigits)
        return FALSE;
    const char* p = pch;
    const char* const pEnd = pch + nLength;
    while (p < pEnd && *p == ' ')
        ++p;
    const char* const pStart = p;
    const bool bNegative = p < pEnd && *p == '-';
    if (bNegative)
        ++p;
    if (p == pEnd || !IsDigit(*p))
        return FALSE;
    uint64_t nMantissa = 0;
    int nDigits = 0;
    int nFraction = 0;
    if (*p == '0') {  // a lone 0, or 0.ddd with a first fraction digit not 0
        ++p;
        if (p < pEnd && IsDigit(*p))
            return FALSE;
        if (p < pEnd && *p == '.' && (p + 1 == pEnd || p[1] == '0' || !IsDigit(p[1])))
            return FALSE;
    }
    for (; p < pEnd && IsDigit(*p); ++p) {
        nMantissa = nMantissa * 10 + uint64_t(*p - '0');
        ++nDigits;
    }
    if (p < pEnd && *p == '.') {
        ++p;
        for (; p < pEnd && IsDigit(*p); ++p) {
            nMantissa = nMantissa * 10 + uint64_t(*p - '0');
            if (nMantissa)
                ++nDigits;
            ++nFraction;
        }
        if (nFraction == 0 || p[-1] == '0')
            return FALSE;  // "12." or "12.50": the display differs
    }
    const char* const pLast = p;
    while (p < pEnd && *p == ' ')
        ++p;
    // Every digit shows when there are no more of them than the display
    // keeps; then the integer digits, too, fit fixed notation.
    if (p != pEnd || nDigits > nSignificant || (bNegative && nMantissa == 0))
        return FALSE;
    // At most 15 digits and a scale of at most 15: one exact division.
    const double v = static_cast<double>(nMantissa) / kExactPowers[nFraction];
    *pValue = bNegative ? -v : v;
    text.SetString(pStart, static_cast<int>(pLast - pStart));
    return TRUE;
}
