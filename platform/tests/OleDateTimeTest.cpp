// COleDateTime: day counts, parts, comparisons across day zero, one-day
// arithmetic, and ParseDateTime with the forms every parser of the layer
// reads (the system's under Windows, DateTextParser natively).
#include "OleDateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(COleDateTime, ConstructsFromPartsAndReadsThemBack)
{
    const COleDateTime date(2024, 2, 29, 13, 45, 30);
    ASSERT_EQ(date.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(date.GetYear(), 2024);
    EXPECT_EQ(date.GetMonth(), 2);
    EXPECT_EQ(date.GetDay(), 29);
    EXPECT_EQ(date.GetHour(), 13);
    EXPECT_EQ(date.GetMinute(), 45);
    EXPECT_EQ(date.GetSecond(), 30);

    EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).m_dt, 0.0);
    EXPECT_DOUBLE_EQ(COleDateTime(1900, 1, 1, 18, 0, 0).m_dt, 2.75);
    // Before day zero the fraction counts away from zero.
    EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).m_dt, -1.25);
    const COleDateTime early(-1.25);
    EXPECT_EQ(early.GetDay(), 29);
    EXPECT_EQ(early.GetHour(), 6);

    EXPECT_EQ(COleDateTime(2023, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2024, 13, 1, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2024, 1, 1, 24, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2024, 13, 1, 0, 0, 0).GetYear(), -1);
}

TEST(COleDateTime, ComparesChronologicallyAcrossDayZero)
{
    const COleDateTime morning(-1.25);   // 29 Dec 1899 06:00
    const COleDateTime evening(-1.75);   // 29 Dec 1899 18:00
    const COleDateTime before(-2.0);     // 28 Dec 1899 00:00
    EXPECT_TRUE(morning < evening);      // although -1.25 > -1.75
    EXPECT_TRUE(before < morning);
    EXPECT_TRUE(evening < COleDateTime(0.0));
    EXPECT_FALSE(evening < morning);
    EXPECT_TRUE(COleDateTime(2.5) == COleDateTime(2.5));
    EXPECT_TRUE(COleDateTime(2.5) >= COleDateTime(2.5));
}

TEST(COleDateTime, AddsOneDayOnBothSidesOfDayZero)
{
    const COleDateTimeSpan oneDay(1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(oneDay.GetTotalDays(), 1.0);
    EXPECT_DOUBLE_EQ(COleDateTimeSpan(0, 6, 0, 0).GetTotalDays(), 0.25);

    COleDateTime time(0.75);   // 18:00 on day zero
    time += oneDay;
    EXPECT_DOUBLE_EQ(time.m_dt, 1.75);

    COleDateTime early(-1.25);   // 29 Dec 06:00 becomes 30 Dec 06:00
    early += oneDay;
    EXPECT_DOUBLE_EQ(early.m_dt, 0.25);
    early -= oneDay;
    EXPECT_DOUBLE_EQ(early.m_dt, -1.25);
    EXPECT_DOUBLE_EQ((COleDateTime(-2.5) + oneDay).m_dt, -1.5);
}

TEST(COleDateTime, ParsesDatesTimesAndBoth)
{
    COleDateTime date;
    ASSERT_TRUE(date.ParseDateTime("1/5/2024"));
    EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
    EXPECT_TRUE(date == COleDateTime(2024, 1, 5, 0, 0, 0));   // a date alone: midnight

    ASSERT_TRUE(date.ParseDateTime("22:00"));   // a time alone: on day zero
    EXPECT_DOUBLE_EQ(date.m_dt, 22.0 / 24.0);

    ASSERT_TRUE(date.ParseDateTime("12/31/1999 23:59:58"));
    EXPECT_TRUE(date == COleDateTime(1999, 12, 31, 23, 59, 58));

    ASSERT_TRUE(date.ParseDateTime("2:30 PM", 0, LANG_USER_DEFAULT));
    EXPECT_EQ(date.GetHour(), 14);
    EXPECT_EQ(date.GetMinute(), 30);
}

TEST(COleDateTime, RefusesTextThatIsNoDate)
{
    for (const char* pszText : {"NULL", "", "hello", "25:00", "2/30/2024", "1:15 xyz"}) {
        COleDateTime date(5.0);
        EXPECT_FALSE(date.ParseDateTime(pszText)) << pszText;
        EXPECT_EQ(date.GetStatus(), COleDateTime::invalid) << pszText;
    }
    COleDateTime date;
    EXPECT_FALSE(date.ParseDateTime(nullptr));
}

}  // namespace
