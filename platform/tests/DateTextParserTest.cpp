// The native date and time reader: its forms, two-digit years, and what it
// refuses.
#include "DateTextParser.h"

#include <gtest/gtest.h>

#include "OleDateTime.h"

namespace {

double Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(y, mo, d, h, mi, s).m_dt;
}

TEST(ParseDateTimeText, ReadsTheCommonForms)
{
    struct {
        const char* pszText;
        double dtExpected;
    } const cases[] = {
        {"1/5/2024", Date(2024, 1, 5)},
        {"01-05-2024", Date(2024, 1, 5)},
        {"1.5.2024", Date(2024, 1, 5)},
        {"2024-01-05", Date(2024, 1, 5)},
        {"2024/1/5", Date(2024, 1, 5)},
        {"1/5/24", Date(2024, 1, 5)},
        {"1/5/29", Date(2029, 1, 5)},
        {"1/5/30", Date(1930, 1, 5)},
        {"1/5/99", Date(1999, 1, 5)},
        {"Jan 5, 2024", Date(2024, 1, 5)},
        {"january 5 2024", Date(2024, 1, 5)},
        {"5 SEP 2024", Date(2024, 9, 5)},
        {"  1/5/2024  ", Date(2024, 1, 5)},
        {"1/5/2024 10:30", Date(2024, 1, 5, 10, 30)},
        {"1/5/2024 10:30:15 pm", Date(2024, 1, 5, 22, 30, 15)},
        {"23:30", Date(1899, 12, 30, 23, 30)},
        {"1:15", Date(1899, 12, 30, 1, 15)},
        {"0:00:01", Date(1899, 12, 30, 0, 0, 1)},
        {"12:00 AM", Date(1899, 12, 30, 0, 0)},
        {"12:00 PM", Date(1899, 12, 30, 12, 0)},
        {"7PM", Date(1899, 12, 30, 19, 0)},
        {"7 a", Date(1899, 12, 30, 7, 0)},
        {"2/29/2000", Date(2000, 2, 29)},
        {"1/1/100", Date(100, 1, 1)},
    };
    for (const auto& c : cases) {
        double dt = -999.0;
        EXPECT_TRUE(ParseDateTimeText(c.pszText, &dt)) << c.pszText;
        EXPECT_DOUBLE_EQ(dt, c.dtExpected) << c.pszText;
    }
}

TEST(ParseDateTimeText, RefusesEverythingElse)
{
    for (const char* pszText :
         {"", "   ", "NULL", "12", "3.5", "1/5", "1/5-2024", "2/29/1900", "13/1/2024",
          "1/32/2024", "24:00", "12:60", "1:2:60", "13:00 PM", "0 AM", "1/5/2024x",
          "1/5/202410:30", "10:30 1/5/2024", "Janu 5 2024", "5 Jan", "123:00", "1/1/99999",
          "1:15 tomorrow"}) {
        double dt = -999.0;
        EXPECT_FALSE(ParseDateTimeText(pszText, &dt)) << pszText;
        EXPECT_EQ(dt, -999.0) << pszText;
    }
    double dt = 0.0;
    EXPECT_FALSE(ParseDateTimeText(nullptr, &dt));
}

}  // namespace
