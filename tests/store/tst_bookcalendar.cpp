/*
 * Checks the fixed calendar of the books: which years it holds, clamping, two-digit month codes,
 * month names and the first day of a working month.
 */
#include "store/bookcalendar.h"

#include <gtest/gtest.h>

namespace {

// Years 2000 through 2099 are held, checked both by year and by a date in that year. An invalid
// QDate is outside, and clampYear pulls a year beyond either end to that end.
TEST(BookCalendar, YearsOfTheBooks)
{
    const struct { int year; bool kept; } cases[] = {{1999, false}, {2000, true}, {2099, true}, {2100, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(BookCalendar::containsYear(c.year), c.kept) << c.year;
        EXPECT_EQ(BookCalendar::contains(QDate(c.year, 6, 30)), c.kept) << c.year;
    }
    EXPECT_FALSE(BookCalendar::contains(QDate()));
    EXPECT_EQ(BookCalendar::clampYear(1999), 2000);
    EXPECT_EQ(BookCalendar::clampYear(2150), 2099);
}

// The ledger tables compare the month as text: "3" would match no stored line.
TEST(BookCalendar, MonthCodesKeepTheirZero)
{
    EXPECT_EQ(BookCalendar::monthCode(3), QStringLiteral("03"));
    EXPECT_EQ(BookCalendar::monthCode(12), QStringLiteral("12"));
    EXPECT_EQ(BookCalendar::monthCode(QDate(2024, 1, 31)), QStringLiteral("01"));
}

TEST(BookCalendar, MonthNamesAndTheMovementsNovember)
{
    // monthNames has twelve entries. movementMonthName gives its own text for 11 and monthName's
    // text for 12, and both return empty for 0 and 13.
    ASSERT_EQ(BookCalendar::monthNames().size(), 12);
    EXPECT_EQ(BookCalendar::monthName(1), QStringLiteral("يناير"));
    EXPECT_EQ(BookCalendar::monthName(11), QStringLiteral("نوفمبر"));
    EXPECT_EQ(BookCalendar::movementMonthName(11), QStringLiteral("نوفمير"));
    EXPECT_EQ(BookCalendar::movementMonthName(12), BookCalendar::monthName(12));
    EXPECT_TRUE(BookCalendar::monthName(0).isEmpty());
    EXPECT_TRUE(BookCalendar::movementMonthName(13).isEmpty());
}

TEST(BookCalendar, WorkingMonthIsItsFirstDay)
{
    EXPECT_EQ(BookCalendar::monthStart(QDate(2024, 2, 29)), QDate(2024, 2, 1));
}

} // namespace
