// COleDateTime and COleDateTimeSpan: a date and time as a number of days.
//
// A COleDateTime holds the Automation date: whole days since the day-zero
// date 30 December 1899, and the time of day as the fraction.  Dates before
// day zero are negative with the fraction counted away from zero, so -1.25
// is 29 December 1899, 06:00; comparisons and arithmetic therefore work on
// the value converted to a plain day count, never on the raw number.  A date
// also has a status: valid, invalid (a parse failed) or null.
//
// ParseDateTime reads a date, a time or both: on Windows with the system's
// locale-aware parser (VarDateFromStr); in the native build with the parser
// of DateTextParser.h, which reads the common English (United States) forms.
// A time alone stands for that time on day zero, a date alone for its
// midnight.
#ifndef PLATFORM_OLEDATETIME_H
#define PLATFORM_OLEDATETIME_H

#include "WinTypes.h"

class COleDateTimeSpan {
public:
    COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs);

    double m_span;  // length in days, fraction included
};

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() : m_dt(0.0), m_status(valid) {}  // day zero, midnight

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Parses text as a date-time; on failure the status becomes invalid and
    // the result is false.  dwFlags and lcid go to the system parser.
    bool ParseDateTime(const char* lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    // Chronological order of the dates' values.
    bool operator<(const COleDateTime& date) const;

    COleDateTime& operator+=(const COleDateTimeSpan& span);

    double m_dt;  // the Automation date
    DateTimeStatus m_status;
};

#endif  // PLATFORM_OLEDATETIME_H
