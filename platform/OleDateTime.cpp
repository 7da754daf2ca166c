// COleDateTime: the Automation date against a plain day count, and the
// parse that hands text to the platform's parser.
#include "OleDateTime.h"

#include <cmath>

#ifdef _WIN32
#include <oleauto.h>

#include <vector>
#else
#include "DateTextParser.h"
#endif

namespace {

const long kSecondsPerDay = 86400;

// The plain day count (days since day zero, the fraction counting forward
// in time) of an Automation date, and back.
double DaysFromOleDate(double dtOle)
{
    if (dtOle >= 0.0)
        return dtOle;
    const double dWhole = std::trunc(dtOle);
    return dWhole + (dWhole - dtOle);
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
{}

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
    double dDays = 0.0;
    if (!ParseDateTimeText(lpszDate, &dDays))
        return false;
    m_dt = OleDateFromDays(dDays);
#endif
    m_status = valid;
    return true;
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
