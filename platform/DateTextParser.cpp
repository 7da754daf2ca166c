// The native reader of date and time texts (forms in DateTextParser.h).
// It walks the text once with a cursor; each reader either consumes its
// form and returns true or leaves the cursor where it was.
#include "DateTextParser.h"

#include <cctype>
#include <cstring>

namespace {

struct Cursor {
    const char* p;
};

bool IsSpace(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsAlpha(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; }

void SkipSpace(Cursor* c)
{
    while (IsSpace(*c->p))
        ++c->p;
}

// One to four digits; *pnDigits gets their count.
bool ReadNumber(Cursor* c, int* pnValue, int* pnDigits)
{
    int nValue = 0;
    int nDigits = 0;
    const char* p = c->p;
    while (IsDigit(*p)) {
        if (++nDigits > 4)
            return false;
        nValue = nValue * 10 + (*p++ - '0');
    }
    if (nDigits == 0)
        return false;
    c->p = p;
    *pnValue = nValue;
    *pnDigits = nDigits;
    return true;
}

// A run of letters, copied lower-cased into word (at most nSize - 1).
bool ReadWord(Cursor* c, char* word, size_t nSize)
{
    size_t n = 0;
    const char* p = c->p;
    while (IsAlpha(*p)) {
        if (n + 1 >= nSize)
            return false;
        word[n++] = static_cast<char>(std::tolower(static_cast<unsigned char>(*p++)));
    }
    if (n == 0)
        return false;
    word[n] = '\0';
    c->p = p;
    return true;
}

// A month's name or its first three letters: 1 to 12, or 0.
int MonthOfWord(const char* word)
{
    static const char* const kMonths[12] = {"january",   "february", "march",    "april",
                                            "may",       "june",     "july",     "august",
                                            "september", "october",  "november", "december"};
    const size_t nLength = std::strlen(word);
    for (int i = 0; i < 12; ++i) {
        if (std::strcmp(word, kMonths[i]) == 0 || (nLength == 3 && std::strncmp(word, kMonths[i], 3) == 0))
            return i + 1;
    }
    return 0;
}

bool ReadMonthName(Cursor* c, int* pnMonth)
{
    Cursor start = *c;
    char word[16];
    const int nMonth = ReadWord(c, word, sizeof word) ? MonthOfWord(word) : 0;
    if (nMonth == 0) {
        *c = start;
        return false;
    }
    *pnMonth = nMonth;
    return true;
}

int FullYear(int nYear, int nDigits)
{
    if (nDigits <= 2)
        return nYear < 30 ? 2000 + nYear : 1900 + nYear;
    return nYear;
}

// M/D/Y, Y-M-D and their kin: three numbers with one separator twice.
bool ReadNumericDate(Cursor* c, int* py, int* pm, int* pd)
{
    Cursor start = *c;
    int n[3];
    int nDigits[3];
    char chSep = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            const char ch = *c->p;
            if ((ch != '/' && ch != '-' && ch != '.') || (i == 2 && ch != chSep)) {
                *c = start;
                return false;
            }
            chSep = ch;
            ++c->p;
        }
        if (!ReadNumber(c, &n[i], &nDigits[i])) {
            *c = start;
            return false;
        }
    }
    if (nDigits[0] >= 3) {
        *py = n[0];
        *pm = n[1];
        *pd = n[2];
    } else {
        *pm = n[0];
        *pd = n[1];
        *py = FullYear(n[2], nDigits[2]);
    }
    return true;
}

// "Jan 5, 2024", "January 5 2024" and "5 Jan 2024".
bool ReadNamedDate(Cursor* c, int* py, int* pm, int* pd)
{
    Cursor start = *c;
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    int nDigits = 0;
    int nYearDigits = 0;
    bool bRead = false;
    if (ReadMonthName(c, &nMonth)) {
        SkipSpace(c);
        if (ReadNumber(c, &nDay, &nDigits)) {
            if (*c->p == ',')
                ++c->p;
            SkipSpace(c);
            bRead = ReadNumber(c, &nYear, &nYearDigits);
        }
    } else if (ReadNumber(c, &nDay, &nDigits) && IsSpace(*c->p)) {
        SkipSpace(c);
        if (ReadMonthName(c, &nMonth) && IsSpace(*c->p)) {
            SkipSpace(c);
            bRead = ReadNumber(c, &nYear, &nYearDigits);
        }
    }
    if (!bRead) {
        *c = start;
        return false;
    }
    *py = FullYear(nYear, nYearDigits);
    *pm = nMonth;
    *pd = nDay;
    return true;
}

// AM or PM (or A, P) after a time: 1 for AM, 2 for PM, 0 for none.
int ReadMeridiem(Cursor* c)
{
    Cursor start = *c;
    SkipSpace(c);
    char word[4];
    if (ReadWord(c, word, sizeof word)) {
        if (std::strcmp(word, "am") == 0 || std::strcmp(word, "a") == 0)
            return 1;
        if (std::strcmp(word, "pm") == 0 || std::strcmp(word, "p") == 0)
            return 2;
    }
    *c = start;
    return 0;
}

bool ReadTime(Cursor* c, int* ph, int* pmin, int* psec)
{
    Cursor start = *c;
    int nDigits = 0;
    int nHour = 0;
    int nMin = 0;
    int nSec = 0;
    if (!ReadNumber(c, &nHour, &nDigits) || nDigits > 2) {
        *c = start;
        return false;
    }
    bool bColon = false;
    if (*c->p == ':') {
        bColon = true;
        ++c->p;
        if (!ReadNumber(c, &nMin, &nDigits) || nDigits > 2) {
            *c = start;
            return false;
        }
        if (*c->p == ':') {
            ++c->p;
            if (!ReadNumber(c, &nSec, &nDigits) || nDigits > 2) {
                *c = start;
                return false;
            }
        }
    }
    const int nMeridiem = ReadMeridiem(c);
    bool bValid = (bColon || nMeridiem != 0) && nMin <= 59 && nSec <= 59;
    if (nMeridiem != 0) {
        bValid = bValid && nHour >= 1 && nHour <= 12;
        nHour = nHour % 12 + (nMeridiem == 2 ? 12 : 0);
    }
    if (!bValid || nHour > 23) {
        *c = start;
        return false;
    }
    *ph = nHour;
    *pmin = nMin;
    *psec = nSec;
    return true;
}

// Days since 1 March of year 0 of the proleptic Gregorian calendar, shifted
// so that the count is 0 on 1 January 1970 (the usual civil-day formula).
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

int DaysInMonth(int nYear, int nMonth)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    return nMonth == 2 && bLeap ? 29 : kDays[nMonth - 1];
}

// The day count of a date of years 100 to 9999 (the range of the system
// parser), or false when the date does not exist.  The time parts are
// already in range.
bool DayCount(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, double* pdDays)
{
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 ||
        nDay > DaysInMonth(nYear, nMonth))
        return false;
    const long long nDays = DaysFromCivil(nYear, static_cast<unsigned>(nMonth), static_cast<unsigned>(nDay)) -
                            DaysFromCivil(1899, 12, 30);
    *pdDays = static_cast<double>(nDays) + static_cast<double>(nHour * 3600 + nMin * 60 + nSec) / 86400.0;
    return true;
}

}  // namespace

bool ParseDateTimeText(const char* pszText, double* pdDays)
{
    if (pszText == nullptr)
        return false;
    Cursor c = {pszText};
    SkipSpace(&c);

    int nYear = 1899;
    int nMonth = 12;
    int nDay = 30;
    int nHour = 0;
    int nMin = 0;
    int nSec = 0;
    const bool bDate =
        ReadNumericDate(&c, &nYear, &nMonth, &nDay) || ReadNamedDate(&c, &nYear, &nMonth, &nDay);
    if (bDate) {
        const char* pAfterDate = c.p;
        SkipSpace(&c);
        if (*c.p != '\0' && (c.p == pAfterDate || !ReadTime(&c, &nHour, &nMin, &nSec)))
            return false;
    } else if (!ReadTime(&c, &nHour, &nMin, &nSec)) {
        return false;
    }
    SkipSpace(&c);
    if (*c.p != '\0')
        return false;

    return DayCount(nYear, nMonth, nDay, nHour, nMin, nSec, pdDays);
}
