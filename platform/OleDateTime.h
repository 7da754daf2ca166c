// COleDateTime and COleDateTimeSpan: a date and time as a number of days.
//
// A COleDateTime holds the Automation date: whole days since the day-zero
// date 30 December 1899, and the time of day as the fraction.  Dates before
// day zero are negative with the fraction counted away from zero, so -1.25
// is 29 December 1899, 06:00; comparisons and arithmetic therefore work on
// the value converted to a plain day count, never on the raw number.  A date
// also has a status: valid, invalid (a parse or a construction failed) or
// null.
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
    COleDateTimeSpan() : m_span(0.0) {}
    explicit COleDateTimeSpan(double dblSpanDays) : m_span(dblSpanDays) {}
    COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs);

    double GetTotalDays() const { return m_span; }

    double m_span;  // length in days, fraction included
};

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() : m_dt(0.0), m_status(valid) {}  // day zero, midnight
    explicit COleDateTime(double dtSrc) : m_dt(dtSrc), m_status(valid) {}
    // A date and time of the Gregorian calendar; status invalid when any
    // part is out of range (years 100 to 9999).
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Parses text as a date-time; on failure the status becomes invalid and
    // the result is false.  dwFlags and lcid go to the system parser.
    bool ParseDateTime(const char* lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    // Sets the date and time; 0 on success, 1 (and status invalid) when a
    // part is out of range.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

    // Parts of a valid date; -1 for a date that is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;

    // Chronological comparisons of the dates' values.
    bool operator==(const COleDateTime& date) const;
    bool operator!=(const COleDateTime& date) const { return !(*this == date); }
    bool operator<(const COleDateTime& date) const;
    bool operator>(const COleDateTime& date) const { return date < *this; }
    bool operator<=(const COleDateTime& date) const { return !(date < *this); }
    bool operator>=(const COleDateTime& date) const { return !(*this < date); }

    COleDateTime& operator+=(const COleDateTimeSpan& span);
    COleDateTime& operator-=(const COleDateTimeSpan& span);
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;

    double m_dt;               // the Automation date
    DateTimeStatus m_status;

private:
    struct Parts {
        int nYear, nMonth, nDay, nHour, nMin, nSec;
    };
    bool GetParts(Parts* parts) const;
};

#endif  // PLATFORM_OLEDATETIME_H
