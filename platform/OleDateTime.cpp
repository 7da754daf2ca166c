// COleDateTime: conversions between the Automation date, a plain day count
// and calendar parts, and the parse that hands text to the platform parser.
#include "OleDateTime.h"

#include <cmath>

#ifdef _WIN32
#include <oleauto.h>

#include <vector>
#else
#include "DateTextParser.h"
#endif

namespace {

const long long kSecondsPerDay = 86400;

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

void CivilFromDays(long long z, int* py, int* pm, int* pd)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    *py = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
    *pm = static_cast<int>(m);
    *pd = static_cast<int>(d);
}

// 30 December 1899, day zero of the Automation date.
const long long kDayZero = DaysFromCivil(1899, 12, 30);

int DaysInMonth(int nYear, int nMonth)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    return nMonth == 2 && bLeap ? 29 : kDays[nMonth - 1];
}

bool MakeDays(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, double* pdDays)
{
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 ||
        nDay > DaysInMonth(nYear, nMonth) || nHour < 0 || nHour > 23 || nMin < 0 ||
        nMin > 59 || nSec < 0 || nSec > 59)
        return false;
    const long long nDays = DaysFromCivil(nYear, static_cast<unsigned>(nMonth),
                                          static_cast<unsigned>(nDay)) - kDayZero;
    *pdDays = static_cast<double>(nDays) +
              static_cast<double>(nHour * 3600 + nMin * 60 + nSec) / kSecondsPerDay;
    return true;
}

// The plain day count (days since day zero, fraction included) of an
// Automation date, and back.
double DaysFromOleDate(double dtOle)
{
    if (dtOle >= 0.0)
        return dtOle;
    const double dWhole = std::trunc(dtOle);
    return dWhole + (dWhole - dtOle);  // the fraction counts forward in time
}

double OleDateFromDays(double dDays)
{
    if (dDays >= 0.0)
        return dDays;
    const double dWhole = std::floor(dDays);
    return dWhole - (dDays - dWhole);
}

}  // namespace

COleDateTimeSpan::COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs)
    : m_span(static_cast<double>(lDays) +
             static_cast<double>(nHours * 3600L + nMins * 60L + nSecs) / kSecondsPerDay)
{
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
    : m_dt(0.0), m_status(valid)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    double dDays = 0.0;
    if (!MakeDays(nYear, nMonth, nDay, nHour, nMin, nSec, &dDays)) {
        m_status = invalid;
        return 1;
    }
    m_dt = OleDateFromDays(dDays);
    m_status = valid;
    return 0;
}

bool COleDateTime::ParseDateTime(const char* lpszDate, DWORD dwFlags, LCID lcid)
{
    m_status = invalid;
    if (lpszDate == nullptr)
        return false;
#ifdef _WIN32
    const int nWide = ::MultiByteToWideChar(CP_ACP, 0, lpszDate, -1, nullptr, 0);
    if (nWide <= 0)
        return false;
    std::vector<WCHAR> wide(static_cast<size_t>(nWide));
    ::MultiByteToWideChar(CP_ACP, 0, lpszDate, -1, wide.data(), nWide);
    DATE dtResult = 0.0;
    if (FAILED(::VarDateFromStr(wide.data(), lcid, dwFlags, &dtResult)))
        return false;
    m_dt = dtResult;
#else
    (void)dwFlags;
    (void)lcid;
    double dtResult = 0.0;
    if (!ParseDateTimeText(lpszDate, &dtResult))
        return false;
    m_dt = dtResult;
#endif
    m_status = valid;
    return true;
}

bool COleDateTime::GetParts(Parts* parts) const
{
    if (m_status != valid)
        return false;
    // Rounded to the nearest second, as a date is shown.
    const long long nSeconds = std::llround(DaysFromOleDate(m_dt) * kSecondsPerDay);
    long long nDay = nSeconds / kSecondsPerDay;
    long long nSecOfDay = nSeconds % kSecondsPerDay;
    if (nSecOfDay < 0) {
        nSecOfDay += kSecondsPerDay;
        --nDay;
    }
    CivilFromDays(nDay + kDayZero, &parts->nYear, &parts->nMonth, &parts->nDay);
    parts->nHour = static_cast<int>(nSecOfDay / 3600);
    parts->nMin = static_cast<int>(nSecOfDay / 60 % 60);
    parts->nSec = static_cast<int>(nSecOfDay % 60);
    return true;
}

int COleDateTime::GetYear() const { Parts p; return GetParts(&p) ? p.nYear : -1; }
int COleDateTime::GetMonth() const { Parts p; return GetParts(&p) ? p.nMonth : -1; }
int COleDateTime::GetDay() const { Parts p; return GetParts(&p) ? p.nDay : -1; }
int COleDateTime::GetHour() const { Parts p; return GetParts(&p) ? p.nHour : -1; }
int COleDateTime::GetMinute() const { Parts p; return GetParts(&p) ? p.nMin : -1; }
int COleDateTime::GetSecond() const { Parts p; return GetParts(&p) ? p.nSec : -1; }

bool COleDateTime::operator==(const COleDateTime& date) const
{
    return DaysFromOleDate(m_dt) == DaysFromOleDate(date.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& date) const
{
    return DaysFromOleDate(m_dt) < DaysFromOleDate(date.m_dt);
}

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span)
{
    m_dt = OleDateFromDays(DaysFromOleDate(m_dt) + span.m_span);
    return *this;
}

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span)
{
    m_dt = OleDateFromDays(DaysFromOleDate(m_dt) - span.m_span);
    return *this;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result(*this);
    result += span;
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    COleDateTime result(*this);
    result -= span;
    return result;
}
