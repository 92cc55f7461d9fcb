// Dates: the --period argument, the texts of a day, and today from the C library's local time.
#include "Dates.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(ReadDateArgumentTest, YearMonthOrDay) {
    const struct {
        const char *Text;
        std::optional<year_month_day> Day;
        TDatePrecision Precision;
    } cases[] = {
        {"2026", 2026y / January / 1, TDatePrecision::Year},
        {"2019-06", 2019y / June / 1, TDatePrecision::Month},
        {"2024-02-29", 2024y / February / 29, TDatePrecision::Day},
        {"2023-02-29", std::nullopt, TDatePrecision::Day},
        {"2026-13", std::nullopt, TDatePrecision::Month},
        {"2026-00-10", std::nullopt, TDatePrecision::Day},
        {"2026-1-1", std::nullopt, TDatePrecision::Day},
        {"26", std::nullopt, TDatePrecision::Year},
        {"1899", std::nullopt, TDatePrecision::Year},
        {"2026/01/01", std::nullopt, TDatePrecision::Day},
        {"2026-01-01x", std::nullopt, TDatePrecision::Day},
        {"", std::nullopt, TDatePrecision::Day},
    };
    for (const auto &c : cases) {
        const std::optional<TDateArgument> read = ReadDateArgument(c.Text);
        ASSERT_EQ(read.has_value(), c.Day.has_value()) << c.Text;
        if (read) {
            EXPECT_EQ(read->Day, *c.Day) << c.Text;
            EXPECT_EQ(read->Precision, c.Precision) << c.Text;
        }
    }
}

TEST(DateTextTest, IsoAndCzech) {
    EXPECT_EQ(IsoDateText(2026y / January / 1), "2026-01-01");
    EXPECT_EQ(CzechDateText(2026y / January / 1), "1. 1. 2026");
    EXPECT_EQ(IsoDateText(2019y / December / 31), "2019-12-31");
    EXPECT_EQ(CzechDateText(2019y / December / 31), "31. 12. 2019");
}

// The C library's local date is the one the toolkit gives; a midnight between the two readings
// gives either day.
TEST(LocalTodayTest, IsTheLocalDate) {
    const auto toolkitToday = [] {
        const QDate date = QDate::currentDate();
        return year(date.year()) / month(static_cast<unsigned>(date.month())) /
               day(static_cast<unsigned>(date.day()));
    };
    const year_month_day before = toolkitToday();
    const year_month_day today = LocalToday();
    const year_month_day after = toolkitToday();
    EXPECT_TRUE(today == before || today == after) << IsoDateText(today);
}

} // namespace
