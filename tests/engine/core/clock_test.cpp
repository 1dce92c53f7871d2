/*
 * Checks DateTime arithmetic and text against tables of cases, then the two modes of Clock,
 * simulated and real. The DateTime tests work on plain values and stand alone. The Clock tests
 * change state shared by the whole process, the clock's mode and in one case the TZ variable, so
 * each change has to be undone before another test reads the time.
 */
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

TEST(DateTime, CivilFieldsAndWeekdaysRoundTrip) {
    struct Case {
        int year, month, day;
        Weekday weekday;
    };
    // The dates sit at edges: both sides of the start of 1970, the leap day of 2000 (a century
    // year divisible by 400), the years 1 and 9999, and 1 March 2100, which follows 28 February.
    const Case cases[] = {
        {1970, 1, 1, Weekday::Thursday}, {1969, 12, 31, Weekday::Wednesday}, {2000, 2, 29, Weekday::Tuesday},
        {2024, 3, 5, Weekday::Tuesday},  {1, 1, 1, Weekday::Monday},         {9999, 12, 31, Weekday::Friday},
        {2100, 3, 1, Weekday::Monday},
    };
    for (const Case& c : cases) {
        // Late in the day with a fraction: on 1969-12-31 this is 29.75 s before 1970, where
        // division that rounds toward zero would land on the wrong day.
        DateTime t = DateTime::FromCivil(c.year, c.month, c.day, 23, 59, 30, 250);
        EXPECT_EQ(t.Year(), c.year);
        EXPECT_EQ(t.Month(), c.month);
        EXPECT_EQ(t.Day(), c.day);
        EXPECT_EQ(t.Hour(), 23);
        EXPECT_EQ(t.Minute(), 59);
        EXPECT_EQ(t.Second(), 30);
        EXPECT_EQ(t.Millisecond(), 250);
        EXPECT_EQ(t.DayOfWeek(), c.weekday) << t.ToString();
    }
}

TEST(DateTime, RejectsFieldsOutOfRangeByName) {
    struct Case {
        int year, month, day, hour;
        const char* field;
    };
    // One field is wrong in each row. 1900 has no 29 February because it divides by 100 but not by
    // 400, and hour 24 is refused rather than taken as the next midnight.
    const Case cases[] = {
        {2023, 2, 29, 0, "day"},   {1900, 2, 29, 0, "day"}, {2024, 4, 31, 0, "day"},
        {2024, 13, 1, 0, "month"}, {0, 1, 1, 0, "year"},    {2024, 1, 1, 24, "hour"},
    };
    for (const Case& c : cases) {
        try {
            (void)DateTime::FromCivil(c.year, c.month, c.day, c.hour);
            ADD_FAILURE() << "accepted " << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST(DateTime, TimeToNextMidnightCarriesTheFraction) {
    DateTime t = DateTime::FromCivil(2024, 3, 5, 23, 59, 30, 250);
    // From 23:59:30.250 there are 30 - 0.25 = 29.75 s left; the result is signed, so swapping the
    // two times below gives -29.75.
    EXPECT_DOUBLE_EQ(t.SecondsUntil(t.StartOfNextDay()), 29.75);
    EXPECT_EQ(t.StartOfNextDay(), DateTime::FromCivil(2024, 3, 6));
    EXPECT_EQ(t.StartOfDay(), DateTime::FromCivil(2024, 3, 5));
    EXPECT_DOUBLE_EQ(t.StartOfNextDay().SecondsUntil(t), -29.75);
}

TEST(DateTime, NextNoonArithmeticAcrossMonthAndYearEnds) {
    // t + 1 day + (12 - hour) h - minute min - second s: noon of the next day, same fraction.
    auto nextNoon = [](DateTime t) {
        // The hour, minute and second come from the original t, not the shifted value. For 18:30
        // the steps are +1 day, -6 h, -30 min, giving 12:00; the milliseconds are never subtracted
        // and so survive.
        return t.AddDays(1).AddHours(12 - t.Hour()).AddMinutes(-t.Minute()).AddSeconds(-t.Second());
    };
    struct Case {
        DateTime from;
        DateTime noon;
    };
    const Case cases[] = {
        {DateTime::FromCivil(2024, 3, 5, 23, 59, 30, 250), DateTime::FromCivil(2024, 3, 6, 12, 0, 0, 250)},
        {DateTime::FromCivil(2024, 2, 28, 0, 0, 0), DateTime::FromCivil(2024, 2, 29, 12)},
        {DateTime::FromCivil(2023, 2, 28, 13, 5, 7), DateTime::FromCivil(2023, 3, 1, 12)},
        {DateTime::FromCivil(2023, 12, 31, 18, 30), DateTime::FromCivil(2024, 1, 1, 12)},
    };
    for (const Case& c : cases) EXPECT_EQ(nextNoon(c.from), c.noon) << c.from.ToString();
    DateTime t = cases[0].from;
    // 30 s to midnight plus 12 h; both ends carry the same 250 ms, which cancel.
    EXPECT_DOUBLE_EQ(t.SecondsUntil(nextNoon(t)), 12 * 3600 + 30);
}

TEST(DateTime, ParsesTheFormsItPrints) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // A date alone means midnight, but a time must have its seconds. Fraction digits count from
    // the point, so ".25" is 250 ms and ".000001" is one microsecond. Unpadded fields, a bare
    // point and a zone suffix are refused.
    const Case cases[] = {
        {"2024-03-05", DateTime::FromCivil(2024, 3, 5)},
        {"2024-03-05 23:59:30", DateTime::FromCivil(2024, 3, 5, 23, 59, 30)},
        {"2024-03-05T23:59:30.25", DateTime::FromCivil(2024, 3, 5, 23, 59, 30, 250)},
        {"2024-03-05 00:00:00.000001", DateTime::FromCivil(2024, 3, 5).AddMicroseconds(1)},
        {"2024-02-30", std::nullopt},
        {"2024-3-05", std::nullopt},
        {"2024-03-05 24:00:00", std::nullopt},
        {"2024-03-05 12:00", std::nullopt},
        {"2024-03-05 12:00:00.", std::nullopt},
        {"2024-03-05 12:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.expected) << '"' << c.text << '"';
    DateTime t = DateTime::FromCivil(2024, 3, 5, 23, 59, 30, 250);
    EXPECT_EQ(t.ToString(), "2024-03-05 23:59:30.250");
    EXPECT_EQ(DateTime::Parse(t.ToString()), t);
}

class ClockMode : public ::testing::Test {
protected:
    // Runs even when a test fails midway; otherwise later tests would go on reading simulated
    // time.
    void TearDown() override { Clock::UseRealTime(); }
};

TEST_F(ClockMode, SimulatedMovesOnlyWhenAdvanced) {
    DateTime start = DateTime::FromCivil(2024, 3, 5, 23, 59, 30, 250);
    Clock::SetSimulated(start);
    EXPECT_TRUE(Clock::IsSimulated());
    EXPECT_EQ(Clock::Now(), start);
    EXPECT_EQ(Clock::Now(), start);
    // An hour of 60 fps frames lands on the hour exactly: steps are summed, not rounded one by one.
    for (int frame = 0; frame < 60 * 3600; ++frame) Clock::AdvanceSimulated(1.0 / 60.0);
    EXPECT_EQ(Clock::Now(), start.AddHours(1));
    // Starting at 23:59:30 on the 5th, the added hour crosses midnight.
    EXPECT_EQ(Clock::Now().Day(), 6);

    EXPECT_THROW(Clock::AdvanceSimulated(-0.1), std::invalid_argument);
    // NaN needs its own case because it is not less than zero, so a plain sign test would let it
    // through.
    EXPECT_THROW(Clock::AdvanceSimulated(std::nan("")), std::invalid_argument);
    Clock::SetSimulated(start);
    EXPECT_EQ(Clock::Now(), start);
}

TEST_F(ClockMode, RealModeReadsTheLocalZone) {
    Clock::UseRealTime();
    // Real time cannot be stepped; the wrong mode is a logic_error, unlike the invalid_argument
    // for a bad step.
    EXPECT_THROW(Clock::AdvanceSimulated(1.0), std::logic_error);
    // A POSIX zone rule needs no tz database: "XST-9" is nine hours east of UTC.
    const char* previous = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer hold the old value once setenv has run.
    std::string saved = previous ? previous : "";
    setenv("TZ", "XST-9", 1);
    tzset();
    auto utcMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    DateTime local = Clock::Now();
    // The zone is put back before the check below. A variable that was unset is removed again,
    // since an empty TZ is not the same as none.
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    // The local fields are measured as if they were UTC, so the difference is the zone offset, 9 *
    // 3600 = 32400 s. The 2 s tolerance covers the time between the two clock readings.
    double offset = DateTime::FromMicroseconds(utcMicros).SecondsUntil(local);
    EXPECT_NEAR(offset, 9 * 3600, 2.0);
}

}  // namespace
}  // namespace engine
