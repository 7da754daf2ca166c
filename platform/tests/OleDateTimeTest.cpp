// COleDateTime: comparisons across day zero, one-day arithmetic, and
// ParseDateTime with the forms every parser of the layer reads (the
// system's under Windows, DateTextParser natively).
#include "OleDateTime.h"

#include <gtest/gtest.h>

namespace {

COleDateTime At(double dt)
{
    COleDateTime date;
    date.m_dt = dt;
    return date;
}

TEST(COleDateTime, ComparesChronologicallyAcrossDayZero)
{
    const COleDateTime morning = At(-1.25);  // 29 Dec 1899 06:00
    const COleDateTime evening = At(-1.75);  // 29 Dec 1899 18:00
    const COleDateTime before = At(-2.0);    // 28 Dec 1899 00:00
    EXPECT_TRUE(morning < evening);          // although -1.25 > -1.75
    EXPECT_TRUE(before < morning);
    EXPECT_TRUE(evening < At(0.0));
    EXPECT_FALSE(evening < morning);
    EXPECT_FALSE(At(2.5) < At(2.5));
}

TEST(COleDateTime, AddsOneDayOnBothSidesOfDayZero)
{
    const COleDateTimeSpan oneDay(1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(oneDay.m_span, 1.0);
    EXPECT_DOUBLE_EQ(COleDateTimeSpan(0, 6, 0, 0).m_span, 0.25);

    COleDateTime time = At(0.75);  // 18:00 on day zero
    time += oneDay;
    EXPECT_DOUBLE_EQ(time.m_dt, 1.75);

    COleDateTime early = At(-1.25);  // 29 Dec 06:00 becomes 30 Dec 06:00
    early += oneDay;
    EXPECT_DOUBLE_EQ(early.m_dt, 0.25);
    COleDateTime earlier = At(-2.5);  // 28 Dec 12:00 becomes 29 Dec 12:00
    earlier += oneDay;
    EXPECT_DOUBLE_EQ(earlier.m_dt, -1.5);
}

TEST(COleDateTime, ParsesDatesTimesAndBoth)
{
    struct {
        const char* pszText;
        double dt;
    } const cases[] = {
        {"1/5/2024", 45296.0},   // a date alone: midnight
        {"22:00", 22.0 / 24.0},  // a time alone: on day zero
        {"12/31/1999 23:59:58", 36525.0 + 86398.0 / 86400.0},
        {"2:30 PM", 14.5 / 24.0},
        {"12/29/1899 6:00", -1.25},  // the fraction counts away from zero
    };
    for (const auto& c : cases) {
        COleDateTime date;
        date.SetStatus(COleDateTime::invalid);
        ASSERT_TRUE(date.ParseDateTime(c.pszText, 0, LANG_USER_DEFAULT)) << c.pszText;
        EXPECT_EQ(date.GetStatus(), COleDateTime::valid) << c.pszText;
        EXPECT_DOUBLE_EQ(date.m_dt, c.dt) << c.pszText;
    }
}

TEST(COleDateTime, RefusesTextThatIsNoDate)
{
    for (const char* pszText : {"NULL", "", "hello", "25:00", "2/30/2024", "1:15 xyz"}) {
        COleDateTime date;
        EXPECT_FALSE(date.ParseDateTime(pszText)) << pszText;
        EXPECT_EQ(date.GetStatus(), COleDateTime::invalid) << pszText;
    }
    COleDateTime date;
    EXPECT_FALSE(date.ParseDateTime(nullptr));
}

}  // namespace
