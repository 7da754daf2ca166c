// The native build's reader of date and time texts, in the forms that the
// system parser accepts for the English (United States) locale:
//
//   dates   M/D/Y  M-D-Y  M.D.Y      month first, as the locale writes it
//           Y-M-D  Y/M/D             a year of three or four digits first
//           Mon D, Y   D Mon Y       month names or their first three letters
//   times   H:MM  H:MM:SS            24-hour clock, or 1 to 12 with AM or PM
//           H AM  H PM               ("A"/"P" and any letter case accepted)
//   both    a date, white space, a time
//
// Two-digit years 00-29 are read as 2000-2029 and 30-99 as 1930-1999.
// Leading and trailing white space is ignored; anything else fails.  A date
// alone is its midnight; a time alone is that time on day zero.
#ifndef PLATFORM_DATETEXTPARSER_H
#define PLATFORM_DATETEXTPARSER_H

// On success stores the days since 30 December 1899 (negative before it),
// the time of day as the fraction counting forward in time, and returns
// true; on failure leaves *pdDays unchanged and returns false.  Years run
// from 100 to 9999.
bool ParseDateTimeText(const char* pszText, double* pdDays);

#endif  // PLATFORM_DATETEXTPARSER_H
