// Local date and time, and the wall clock the game reads (real, or simulated in headless runs).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A local wall-clock moment with microsecond resolution, years 1 to 9999. Arithmetic is calendar
// arithmetic: a day is always 86 400 s and daylight-saving shifts are not applied, which is what a
// "12:00 tomorrow" reset wants.
class DateTime {
public:
    static constexpr std::int64_t MICROS_PER_SECOND = 1'000'000;
    static constexpr std::int64_t MICROS_PER_DAY = 86'400 * MICROS_PER_SECOND;

    constexpr DateTime() = default;  // 1970-01-01 00:00:00
    // Throws std::invalid_argument naming the first field out of range.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // "YYYY-MM-DD", optionally followed by " HH:MM:SS" or "THH:MM:SS" and ".f" to ".ffffff".
    [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);
    // Microseconds since 1970-01-01 00:00:00 of the same (local) calendar.
    static DateTime FromMicroseconds(std::int64_t sinceEpoch);
    std::int64_t Microseconds() const { return micros; }

    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int Microsecond() const;  // 0..999999 within the second
    Weekday DayOfWeek() const;

    DateTime AddMicroseconds(std::int64_t count) const { return FromMicroseconds(micros + count); }
    DateTime AddMilliseconds(std::int64_t count) const { return AddMicroseconds(count * 1000); }
    // Rounded to the nearest microsecond.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(std::int64_t count) const { return AddMicroseconds(count * 60 * MICROS_PER_SECOND); }
    DateTime AddHours(std::int64_t count) const { return AddMicroseconds(count * 3600 * MICROS_PER_SECOND); }
    DateTime AddDays(std::int64_t count) const { return AddMicroseconds(count * MICROS_PER_DAY); }
    DateTime StartOfDay() const;
    DateTime StartOfNextDay() const { return StartOfDay().AddDays(1); }
    // Seconds from this moment to later (negative when later is earlier).
    double SecondsUntil(DateTime later) const;

    // "YYYY-MM-DD HH:MM:SS.mmm".
    std::string ToString() const;

    auto operator<=>(const DateTime&) const = default;

private:
    explicit constexpr DateTime(std::int64_t sinceEpoch) : micros(sinceEpoch) {}

    std::int64_t micros = 0;
};

// The wall clock. Real mode reads the system clock in the local time zone; simulated mode (headless
// runs) starts at a given moment and moves only when the frame loop advances it, so runs repeat.
class Clock {
public:
    static DateTime Now();
    static void SetSimulated(DateTime start);
    // Throws std::invalid_argument for a negative or non-finite step; only valid when simulated.
    static void AdvanceSimulated(double seconds);
    static void UseRealTime();
    static bool IsSimulated();
};

}  // namespace engine
