/*
 * Converts between calendar fields and a single count of microseconds, and supplies the current
 * time from the system or from a simulated clock. Creating a DateTime folds its fields into days
 * since 1970-01-01 plus the time of day, and the accessors undo that by floored division. The
 * count follows local wall time and carries no time zone. The clock's mode and elapsed time are
 * shared behind one mutex, and SetSimulated must come before AdvanceSimulated, which throws
 * otherwise.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

// Day counting after H. Hinnant's public-domain civil-date algorithms (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so a leap day is the last day of its year, and January and
    // February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years, always 146097 days. Subtracting 399 makes the division round down for
    // negative years: -1 falls in era -1.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month. For 1
    // May it is 308 / 5 = 61, the 31 days of March plus the 30 of April.
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01, so that date comes out as 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, using the same March-based years and 400-year eras.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. Day 135080 of an era gives (135080 - 92 + 3
    // - 0) / 365 = 369, still within the year.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    auto d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    auto m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Plain division rounds toward zero, which would put times just before 1970 on day 0. Here -1
// divided by 86400 gives -1, the day before.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : DAYS[month - 1];
}

void CheckField(const char* name, int value, int low, int high) {
    if (value >= low && value <= high) return;
    throw std::invalid_argument("DateTime: " + std::string(name) + " " + std::to_string(value) +
                                " is outside " + std::to_string(low) + ".." + std::to_string(high));
}

// Reads exactly count digits at text[pos]; advances pos.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, std::size_t count) {
    // On failure pos stays where it was; it moves only after every digit has been read.
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

// Consumes the character only on a match, so Parse can also use it to test for the optional '.'.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Fraction after the '.', up to six digits, as microseconds.
std::optional<int> ReadFraction(std::string_view text, std::size_t& pos) {
    std::size_t start = pos;
    int micros = 0;
    // The first digit is worth 100000 microseconds, so ".25" gives 200000 + 50000 = 250000. A
    // seventh digit is left unread, and Parse then refuses the text.
    int scale = 100000;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 6) {
        micros += (text[pos] - '0') * scale;
        scale /= 10;
        ++pos;
    }
    if (pos == start) return std::nullopt;
    return micros;
}

// The mutex guards the other fields; each Clock method holds it while it touches them.
struct ClockState {
    std::mutex mutex;
    bool simulated = false;
    DateTime start;
    // Kept as a sum of seconds so many 1/60 s steps do not pile up rounding error.
    double elapsedSeconds = 0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

DateTime RealNow() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    std::int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    // Floored, so the remainder added below is 0 to 999999 microseconds even for a system time
    // before 1970.
    std::int64_t wholeSeconds = FloorDiv(us, DateTime::MICROS_PER_SECOND);
    auto seconds = static_cast<std::time_t>(wholeSeconds);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) throw std::runtime_error("Clock: localtime_r failed");
    // tm_sec is 60 during a leap second; the calendar has no such second.
    int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    DateTime base = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                        local.tm_min, second);
    return base.AddMicroseconds(us - wholeSeconds * DateTime::MICROS_PER_SECOND);
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    CheckField("year", year, 1, 9999);
    CheckField("month", month, 1, 12);
    // The month has to be checked before this line, because DaysInMonth uses it as an index.
    CheckField("day", day, 1, DaysInMonth(year, month));
    CheckField("hour", hour, 0, 23);
    CheckField("minute", minute, 0, 59);
    CheckField("second", second, 0, 59);
    CheckField("millisecond", millisecond, 0, 999);
    std::int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime(seconds * MICROS_PER_SECOND + millisecond * 1000);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    std::size_t pos = 0;
    auto year = ReadDigits(text, pos, 4);
    if (!year || !Expect(text, pos, '-')) return std::nullopt;
    auto month = ReadDigits(text, pos, 2);
    if (!month || !Expect(text, pos, '-')) return std::nullopt;
    auto day = ReadDigits(text, pos, 2);
    if (!day) return std::nullopt;
    int hour = 0, minute = 0, second = 0, micros = 0;
    // A date on its own is accepted and means midnight; once a separator follows, hours, minutes
    // and seconds are all required.
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
        ++pos;
        auto h = ReadDigits(text, pos, 2);
        if (!h || !Expect(text, pos, ':')) return std::nullopt;
        auto mi = ReadDigits(text, pos, 2);
        if (!mi || !Expect(text, pos, ':')) return std::nullopt;
        auto s = ReadDigits(text, pos, 2);
        if (!s) return std::nullopt;
        hour = *h, minute = *mi, second = *s;
        if (Expect(text, pos, '.')) {
            auto fraction = ReadFraction(text, pos);
            if (!fraction) return std::nullopt;
            micros = *fraction;
        }
    }
    // Anything left over, such as a zone suffix "Z", refuses the whole text.
    if (pos != text.size()) return std::nullopt;
    // The digits are not range-checked until here: "2023-02-30" reads well, but FromCivil throws
    // for the day.
    try {
        return FromCivil(*year, *month, *day, hour, minute, second).AddMicroseconds(micros);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

DateTime DateTime::FromMicroseconds(std::int64_t sinceEpoch) {
    return DateTime(sinceEpoch);
}

int DateTime::Year() const {
    return static_cast<int>(CivilFromDays(FloorDiv(micros, MICROS_PER_DAY)).year);
}
int DateTime::Month() const {
    return CivilFromDays(FloorDiv(micros, MICROS_PER_DAY)).month;
}
int DateTime::Day() const {
    return CivilFromDays(FloorDiv(micros, MICROS_PER_DAY)).day;
}

int DateTime::Hour() const {
    // Measured from the start of the day, the difference is never negative, so plain division
    // works for times before 1970 too.
    return static_cast<int>((micros - StartOfDay().micros) / (3600 * MICROS_PER_SECOND));
}
int DateTime::Minute() const {
    return static_cast<int>((micros - StartOfDay().micros) / (60 * MICROS_PER_SECOND) % 60);
}
int DateTime::Second() const {
    return static_cast<int>((micros - StartOfDay().micros) / MICROS_PER_SECOND % 60);
}
int DateTime::Millisecond() const {
    return Microsecond() / 1000;
}
// The whole fraction of the second, 0 to 999999, with the milliseconds included.
int DateTime::Microsecond() const {
    return static_cast<int>(micros - FloorDiv(micros, MICROS_PER_SECOND) * MICROS_PER_SECOND);
}

Weekday DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    std::int64_t days = FloorDiv(micros, MICROS_PER_DAY);
    // Counts from Sunday as 0, so Weekday must too: day 0 gives 4, Thursday. Adding 7 corrects
    // negative remainders: day -5 gives -1, then 6, Saturday.
    std::int64_t index = ((days + 4) % 7 + 7) % 7;
    return static_cast<Weekday>(index);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest microsecond, so 1/60 s becomes 16667.
    return AddMicroseconds(std::llround(seconds * static_cast<double>(MICROS_PER_SECOND)));
}

DateTime DateTime::StartOfDay() const {
    return DateTime(FloorDiv(micros, MICROS_PER_DAY) * MICROS_PER_DAY);
}

// Negative when the other time is in fact earlier.
double DateTime::SecondsUntil(DateTime later) const {
    return static_cast<double>(later.micros - micros) / static_cast<double>(MICROS_PER_SECOND);
}

std::string DateTime::ToString() const {
    // The text takes 23 characters for four-digit years. Microseconds below a millisecond are cut
    // off, so parsing it back may give a slightly earlier time.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", Year(), Month(), Day(), Hour(),
                  Minute(), Second(), Millisecond());
    return text;
}

DateTime Clock::Now() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.simulated) return RealNow();
    // The sum is rounded once, when read: sixty steps of 1/60 s make one second, where adding
    // rounded steps would give 1000020 microseconds.
    return state.start.AddSeconds(state.elapsedSeconds);
}

// Calling it again while simulated restarts from the new time with nothing elapsed.
void Clock::SetSimulated(DateTime start) {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.simulated = true;
    state.start = start;
    state.elapsedSeconds = 0;
}

void Clock::AdvanceSimulated(double seconds) {
    // A single NaN or infinity would spoil the running sum for good, and a negative step would
    // make time run backwards.
    if (!std::isfinite(seconds) || seconds < 0) {
        throw std::invalid_argument("Clock::AdvanceSimulated: step must be finite and not negative, got " +
                                    std::to_string(seconds));
    }
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.simulated) throw std::logic_error("Clock::AdvanceSimulated: the clock is not simulated");
    state.elapsedSeconds += seconds;
}

// The start time is left as it is, since Now() ignores it until SetSimulated replaces it.
void Clock::UseRealTime() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.simulated = false;
    state.elapsedSeconds = 0;
}

bool Clock::IsSimulated() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return state.simulated;
}

}  // namespace engine
