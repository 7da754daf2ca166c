// The native date and time reader: its forms, two-digit years, the day
// counts it gives on both sides of 30 December 1899, and what it refuses.
#include "DateTextParser.h"

#include <gtest/gtest.h>

namespace {

// Day counts since 30 December 1899 of the dates below.
const double k2024_01_05 = 45296;
// This and the next constant sit on the two sides of the two-digit year split: 29 is read as 2029,
// 30 as 1930.
const double k2029_01_05 = 47123;
const double k1930_01_05 = 10963;
const double k1999_01_05 = 36165;
const double k2024_09_05 = 45540;
const double k2000_02_29 = 36585;
// Days before the starting date count as negative numbers.
const double k0100_01_01 = -657434;

// A time as a fraction of a day of 86400 seconds: 10:30 is 37800 seconds, or 0.4375.
double Hours(double h, double m = 0, double s = 0) { return (h * 3600 + m * 60 + s) / 86400; }

// With numbers only, the month comes first unless the text starts with a four-digit year, so
// "1/5/2024" is 5 January. A month name may stand before or after the day. A time alone gets day
// 0, and 12 AM is hour 0 while 12 PM is hour 12. Before the starting date the time is still added:
// 12/29/1899 6:00 is -1 + 0.25 = -0.75.
TEST(ParseDateTimeText, ReadsTheCommonForms)
{
    struct {
        const char* pszText;
        double dDays;
    } const cases[] = {
        {"1/5/2024", k2024_01_05},
        {"01-05-2024", k2024_01_05},
        {"1.5.2024", k2024_01_05},
        {"2024-01-05", k2024_01_05},
        {"2024/1/5", k2024_01_05},
        {"1/5/24", k2024_01_05},
        {"1/5/29", k2029_01_05},
        {"1/5/30", k1930_01_05},
        {"1/5/99", k1999_01_05},
        {"Jan 5, 2024", k2024_01_05},
        {"january 5 2024", k2024_01_05},
        {"5 SEP 2024", k2024_09_05},
        {"  1/5/2024  ", k2024_01_05},
        {"1/5/2024 10:30", k2024_01_05 + Hours(10, 30)},
        {"1/5/2024 10:30:15 pm", k2024_01_05 + Hours(22, 30, 15)},
        {"23:30", Hours(23, 30)},
        {"1:15", Hours(1, 15)},
        {"0:00:01", Hours(0, 0, 1)},
        {"12:00 AM", 0.0},
        {"12:00 PM", Hours(12)},
        {"7PM", Hours(19)},
        {"7 a", Hours(7)},
        {"2/29/2000", k2000_02_29},
        {"12/30/1899", 0.0},
        {"12/29/1899 6:00", -1 + Hours(6)},  // the fraction counts forward
        {"1/1/100", k0100_01_01},
        {"1/1/100 18:00", k0100_01_01 + Hours(18)},
    };
    for (const auto& c : cases) {
        // No case expects -999, so a result that was never written cannot pass for a correct one.
        double dDays = -999.0;
        EXPECT_TRUE(ParseDateTimeText(c.pszText, &dDays)) << c.pszText;
        EXPECT_DOUBLE_EQ(dDays, c.dDays) << c.pszText;
    }
}

// A text is refused as a whole if any part fails: a valid date with hour 25 gives nothing. Among
// the limits are separators that differ within a date, a time placed before the date, an hour of 0
// or 13 with AM or PM, and 29 February 1900, which does not exist because 1900 was no leap year.
TEST(ParseDateTimeText, RefusesEverythingElse)
{
    for (const char* pszText : {"",
                                "   ",
                                "NULL",
                                "12",
                                "3.5",
                                "1/5",
                                "1/5-2024",
                                "2/29/1900",
                                "13/1/2024",
                                "1/32/2024",
                                "24:00",
                                "12:60",
                                "1:2:60",
                                "13:00 PM",
                                "0 AM",
                                "1/5/2024x",
                                "1/5/202410:30",
                                "10:30 1/5/2024",
                                "Janu 5 2024",
                                "5 Jan",
                                "123:00",
                                "1/1/99999",
                                "1:15 tomorrow",
                                "12/31/99 25:00",
                                "1/1/099"}) {
        double dt = -999.0;
        EXPECT_FALSE(ParseDateTimeText(pszText, &dt)) << pszText;
        // A refused text leaves the caller's variable as it was.
        EXPECT_EQ(dt, -999.0) << pszText;
    }
    double dt = 0.0;
    EXPECT_FALSE(ParseDateTimeText(nullptr, &dt));
}

}  // namespace
