#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

// A signed length of time in 100 ns ticks. The From* factories round to the nearest tick; NaN
// gives zero and values beyond the tick range saturate.
struct TimeSpan {
    std::int64_t ticks = 0;

    static TimeSpan FromTicks(std::int64_t t) { return TimeSpan{t}; }
    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMinutes(double m);
    static TimeSpan FromHours(double h);
    static TimeSpan FromDays(double d);

    // Components: whole days, then the hours 0-23, minutes 0-59 ... left over. A negative span
    // has negative components (-90 minutes is -1 hour and -30 minutes).
    int Days() const;
    int Hours() const;
    int Minutes() const;
    int Seconds() const;
    int Milliseconds() const;

    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    TimeSpan operator+(TimeSpan o) const { return TimeSpan{ticks + o.ticks}; }
    TimeSpan operator-(TimeSpan o) const { return TimeSpan{ticks - o.ticks}; }
    TimeSpan operator-() const { return TimeSpan{-ticks}; }
    auto operator<=>(const TimeSpan&) const = default;
};

// A local wall-clock date and time, 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999 in the
// proleptic Gregorian calendar. Arithmetic that leaves that range saturates at its ends.
struct DateTime {
    std::int64_t ticks = 0;  // local ticks since 0001-01-01 00:00:00

    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // Out-of-range months carry into the year; days, hours, minutes and seconds beyond their
    // range count on (January 32 is February 1).
    static DateTime FromLocal(int y, int mo, int d, int h = 0, int mi = 0, int s = 0);
    static DateTime Now();  // Clock::Now()

    // The stored 64-bit form: the time converted to UTC in bits 0-61, bit 63 set and bit 62
    // clear to mark a local time, so the value is negative. UTC ticks below zero (the first
    // hours of year 1 east of Greenwich) are stored as 2^62 + ticks. Converting uses the
    // Clock's current time zone, both ways.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t value);  // saturates out-of-range results
    static std::optional<DateTime> TryFromBinary(std::int64_t value);  // nullopt when invalid

    // The decimal text of ToBinary. Parsing accepts exactly an optional '-' and digits; it gives
    // nullopt for "", other text, values beyond 64 bits and values that hold no valid time.
    static std::optional<DateTime> FromStoredText(const std::string& text);
    std::string ToStoredText() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 Sunday ... 6 Saturday

    std::string ToIso() const;  // "2026-01-05T10:00:00", seconds truncated
    // Exactly "YYYY-MM-DDTHH:MM:SS" with a valid calendar date and time of day.
    static std::optional<DateTime> ParseIso(const std::string& text);

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan{ticks - other.ticks}; }
    auto operator<=>(const DateTime&) const = default;
};

// The app's clock and time zone, injectable so that runs without real time (the headless app,
// tests) see the local time and zone they ask for. Not thread-safe: the main loop owns it.
class Clock {
  public:
    static void UseSystem();                    // real time (the default)
    static void SetVirtual(DateTime localNow);  // frozen at that local time until Advance
    static void Advance(double seconds);        // moves the virtual clock; no effect on real time
    static bool IsVirtual();

    static void SetUtcOffsetMinutes(int minutes);  // a fixed zone: "+09:00" is 540
    static void UseSystemTimeZone();               // the system zone (the default); rereads TZ
    // The current zone's offset from UTC at that UTC instant: the system zone's rules (daylight
    // saving included) or the fixed value.
    static int UtcOffsetMinutesAt(std::int64_t utcTicks);

    static std::int64_t UtcToLocalTicks(std::int64_t utcTicks);
    // A local time that occurs twice (clocks set back) maps to one of its instants; one that
    // never occurs (clocks set forward) is read with the offset in force before the change.
    static std::int64_t LocalToUtcTicks(std::int64_t localTicks);

    static DateTime Now();
};

}  // namespace eng
