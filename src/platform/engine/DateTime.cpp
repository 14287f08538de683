/*
 * Does calendar, time zone and clock arithmetic on 64-bit counts of 100 ns ticks. A DateTime holds
 * local ticks; its date fields are worked out on demand from day numbers, while the stored form is
 * UTC and passes through the Clock's offset lookup in both directions. The clock mode, virtual
 * time and zone choice sit in one process-wide ClockState, so changing the zone also changes how
 * stored values read back.
 */
#include "platform/engine/DateTime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace eng {
namespace {

constexpr std::int64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;     // bits 0-61
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000;  // 2^62
constexpr std::uint64_t kLocalKind = 0x8000'0000'0000'0000;    // bit 63 set, bit 62 clear
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Rounds towards minus infinity, where plain division truncates towards zero: FloorDiv(-1, 12) is
// -1, not 0. The date code needs this for values below zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Counts years from March, so January and February belong to the year before and a leap day
    // comes last, where it shifts no other month.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 gives the days before each month: 0 for March,
    // 31 for April, 61 for May.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil. Day 0 becomes 719468, which is era 4, year 369 of the era, day 306
// of the March-based year: 1970-01-01.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives a year from 0 to 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return Civil{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// 0001-01-01 lies this many days before 1970-01-01.
constexpr std::int64_t kDaysBeforeUnixEpoch = 719162;
constexpr std::int64_t kUnixEpochTicks = kDaysBeforeUnixEpoch * kTicksPerDay;

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1-12, as it indexes the table unchecked.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && IsLeapYear(y)) ? 29 : kDays[m - 1];
}

// Unlike the std::clamp template, this accepts a plain int 0 as a bound beside 64-bit values.
std::int64_t Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return std::clamp(v, lo, hi);
}

// Tests for overflow before adding, because signed overflow is undefined behaviour.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > kInt64Max - b) return kInt64Max;
    if (b < 0 && a < kInt64Min - b) return kInt64Min;
    return a + b;
}

TimeSpan SpanFromDouble(double value, double ticksPerUnit) {
    const double t = value * ticksPerUnit;
    if (std::isnan(t)) return TimeSpan{};
    // The bound is 2^63, the first double above the 64-bit range. It is tested before llround,
    // whose result is unspecified for values that do not fit.
    if (t >= 9.2233720368547758e18) return TimeSpan{kInt64Max};
    if (t <= -9.2233720368547758e18) return TimeSpan{kInt64Min};
    return TimeSpan{std::llround(t)};
}

// Virtual time and zone are independent: a virtual clock may run with either the system zone or a
// fixed one. The virtual ticks count only while isVirtual is set, the fixed offset only while
// fixedZone is.
struct ClockState {
    bool isVirtual = false;
    std::int64_t virtualLocalTicks = 0;
    double pendingTicks = 0;  // the fraction of a tick that Advance has not applied yet
    bool fixedZone = false;
    std::int64_t fixedOffsetTicks = 0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

std::int64_t SystemUtcTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
    return kUnixEpochTicks + ns / 100;
}

// The system zone's offset in whole seconds; early dates may use a local mean time that is not
// a whole number of minutes.
std::int64_t SystemOffsetSecondsAt(std::int64_t utcTicks) {
    // Floors so that an instant before 1970 with a fraction of a second falls in the second that
    // contains it, not the next one.
    const std::int64_t unixSeconds = FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond);
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &t) != 0) return 0;
#else
    if (localtime_r(&t, &local) == nullptr) return 0;
#endif
    // Reads the local fields as though they were UTC; the difference from the real instant is the
    // offset. At Unix second 0 in a +09:00 zone they read 09:00, giving 32400.
    const std::int64_t localSeconds =
        DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400 +
        local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return localSeconds - unixSeconds;
}

std::int64_t OffsetTicksAt(std::int64_t utcTicks) {
    const ClockState& s = State();
    if (s.fixedZone) return s.fixedOffsetTicks;
    return SystemOffsetSecondsAt(utcTicks) * kTicksPerSecond;
}

// Local ticks of a stored value before range checks; nullopt when its UTC part is out of range.
std::optional<std::int64_t> RawLocalFromBinary(std::int64_t value) {
    // The shift is done unsigned so that the sign bit is not smeared over the result, leaving 0-3.
    // Kinds 2 and 3 both have the bit tested below.
    const std::uint64_t kind = static_cast<std::uint64_t>(value) >> 62;
    std::int64_t ticks = value & kTicksMask;
    if (kind & 2) {  // local, or local in the repeated hour of a clock change
        // Only wrapped negatives lie in the last day below 2^62, since kMaxTicks is far smaller. A
        // stored 2^62 minus one hour becomes minus one hour.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;  // negative UTC ticks
        return Clock::UtcToLocalTicks(ticks);
    }
    if (ticks > DateTime::kMaxTicks) return std::nullopt;
    if (kind == 1) return Clock::UtcToLocalTicks(ticks);  // a UTC time
    return ticks;  // a time of no stated zone: taken as local
}

}  // namespace

// ---- TimeSpan ----

TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return SpanFromDouble(ms, kTicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double s) {
    return SpanFromDouble(s, kTicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double m) {
    return SpanFromDouble(m, kTicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double h) {
    return SpanFromDouble(h, kTicksPerHour);
}
TimeSpan TimeSpan::FromDays(double d) {
    return SpanFromDouble(d, kTicksPerDay);
}

int TimeSpan::Days() const {
    // The longest span is about 10.7 million days, so the cast fits an int.
    return static_cast<int>(ticks / kTicksPerDay);
}
int TimeSpan::Hours() const {
    return static_cast<int>(ticks / kTicksPerHour % 24);
}
int TimeSpan::Minutes() const {
    return static_cast<int>(ticks / kTicksPerMinute % 60);
}
int TimeSpan::Seconds() const {
    return static_cast<int>(ticks / kTicksPerSecond % 60);
}
int TimeSpan::Milliseconds() const {
    return static_cast<int>(ticks / kTicksPerMillisecond % 1000);
}

double TimeSpan::TotalDays() const {
    return static_cast<double>(ticks) / kTicksPerDay;
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(ticks) / kTicksPerHour;
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(ticks) / kTicksPerMinute;
}
double TimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks) / kTicksPerSecond;
}
double TimeSpan::TotalMilliseconds() const {
    return static_cast<double>(ticks) / kTicksPerMillisecond;
}

// ---- DateTime ----

DateTime DateTime::FromLocal(int y, int mo, int d, int h, int mi, int s) {
    // Carry whole years out of the month so that the calendar sees months 1-12.
    const std::int64_t monthIndex = static_cast<std::int64_t>(mo) - 1;
    // Month 0 of 2026 has index -1, which floors to year 2025, month 12; month 14 has index 13 and
    // gives February 2027.
    const std::int64_t year = y + FloorDiv(monthIndex, 12);
    const int month = static_cast<int>(monthIndex - FloorDiv(monthIndex, 12) * 12) + 1;
    // Starts from the first of the month and adds days, so day 0 is the last day of the previous
    // month.
    const std::int64_t days = DaysFromCivil(year, month, 1) + kDaysBeforeUnixEpoch + (d - 1);
    const std::int64_t seconds =
        days * 86400 + static_cast<std::int64_t>(h) * 3600 + static_cast<std::int64_t>(mi) * 60 + s;
    return DateTime{Clamp(seconds * kTicksPerSecond, 0, kMaxTicks)};
}

DateTime DateTime::Now() {
    return Clock::Now();
}

std::int64_t DateTime::ToBinary() const {
    std::int64_t utc = Clock::LocalToUtcTicks(ticks);
    if (utc < 0) utc += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalKind);
}

std::optional<DateTime> DateTime::TryFromBinary(std::int64_t value) {
    const std::optional<std::int64_t> local = RawLocalFromBinary(value);
    // Rejects what FromBinary clamps; both start from the same raw local ticks.
    if (!local || *local < 0 || *local > kMaxTicks) return std::nullopt;
    return DateTime{*local};
}

DateTime DateTime::FromBinary(std::int64_t value) {
    const std::optional<std::int64_t> local = RawLocalFromBinary(value);
    // An empty result arises only from ticks above kMaxTicks, hence the upper end.
    return DateTime{local ? Clamp(*local, 0, kMaxTicks) : kMaxTicks};
}

std::optional<DateTime> DateTime::FromStoredText(const std::string& text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 and is refused
    // only by the end check.
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return TryFromBinary(value);
}

std::string DateTime::ToStoredText() const {
    return std::to_string(ToBinary());
}

int DateTime::Year() const {
    return CivilFromDays(ticks / kTicksPerDay - kDaysBeforeUnixEpoch).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks / kTicksPerDay - kDaysBeforeUnixEpoch).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks / kTicksPerDay - kDaysBeforeUnixEpoch).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks / kTicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks / kTicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks / kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks / kTicksPerMillisecond % 1000);
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    return static_cast<int>((ticks / kTicksPerDay + 1) % 7);
}

std::string DateTime::ToIso() const {
    // Fits the widest output: six ints of up to 11 characters, five separators and the terminator
    // take 72 bytes.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(),
                  Hour(), Minute(), Second());
    return buffer;
}

std::optional<DateTime> DateTime::ParseIso(const std::string& text) {
    static constexpr char kPattern[] = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != sizeof kPattern - 1) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool wantDigit = kPattern[i] == 'd';
        const bool isDigit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the pattern stands for a digit; the other characters must match themselves.
        if (wantDigit ? !isDigit : text[i] != kPattern[i]) return std::nullopt;
    }
    const auto number = [&text](std::size_t pos, std::size_t len) {
        int v = 0;
        for (std::size_t i = pos; i < pos + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2);
    const int h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    // The month is checked before DaysInMonth uses it. Without the day check FromLocal would carry
    // 2026-02-30 over to March 2.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return std::nullopt;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    return FromLocal(y, mo, d, h, mi, s);
}

DateTime DateTime::operator+(TimeSpan span) const {
    return DateTime{Clamp(SaturatingAdd(ticks, span.ticks), 0, kMaxTicks)};
}

DateTime DateTime::operator-(TimeSpan span) const {
    // The most negative span has no positive counterpart to negate to; subtracting it runs past
    // the upper end anyway.
    return span.ticks == kInt64Min
               ? DateTime{kMaxTicks}
               : DateTime{Clamp(SaturatingAdd(ticks, -span.ticks), 0, kMaxTicks)};
}

// ---- Clock ----

void Clock::UseSystem() {
    State().isVirtual = false;
    State().pendingTicks = 0;
}

void Clock::SetVirtual(DateTime localNow) {
    ClockState& s = State();
    s.isVirtual = true;
    s.virtualLocalTicks = localNow.ticks;
    s.pendingTicks = 0;
}

void Clock::Advance(double seconds) {
    ClockState& s = State();
    if (!s.isVirtual || std::isnan(seconds)) return;
    // Carry the rounding remainder so that sixty frames of 1/60 s add exactly one second.
    s.pendingTicks += seconds * kTicksPerSecond;
    // At 1/60 s a frame is 166666.67 ticks: three frames step 166667, 166666 and 166667, which is
    // exactly 500000, with the remainder carried between them.
    const double whole = std::nearbyint(s.pendingTicks);
    s.pendingTicks -= whole;
    // Converting a double outside the 64-bit range is undefined, so the step is limited first; the
    // DateTime sum then keeps the clock within its own range.
    const auto step = static_cast<std::int64_t>(std::clamp(whole, -9.2e18, 9.2e18));
    s.virtualLocalTicks = (DateTime{s.virtualLocalTicks} + TimeSpan{step}).ticks;
}

bool Clock::IsVirtual() {
    return State().isVirtual;
}

void Clock::SetUtcOffsetMinutes(int minutes) {
    // Real zones lie within -12:00 and +14:00; anything beyond 18 hours is not an offset.
    State().fixedZone = true;
    State().fixedOffsetTicks = std::clamp(minutes, -18 * 60, 18 * 60) * kTicksPerMinute;
}

void Clock::UseSystemTimeZone() {
    State().fixedZone = false;
#ifdef _WIN32
    _tzset();
#else
    // localtime_r need not reread TZ by itself, so a changed variable might otherwise go
    // unnoticed.
    tzset();
#endif
}

int Clock::UtcOffsetMinutesAt(std::int64_t utcTicks) {
    // Drops any seconds of the offset; the conversions use OffsetTicksAt directly and keep them.
    return static_cast<int>(OffsetTicksAt(utcTicks) / kTicksPerMinute);
}

std::int64_t Clock::UtcToLocalTicks(std::int64_t utcTicks) {
    return utcTicks + OffsetTicksAt(utcTicks);
}

std::int64_t Clock::LocalToUtcTicks(std::int64_t localTicks) {
    // Guess with the offset at the instant that has the local time's digits, then check that the
    // offset at the resulting instant agrees; around a clock change the second guess is right.
    const std::int64_t first = OffsetTicksAt(localTicks);
    // Say the offset goes from -5 h to -4 h at 07:00 UTC. For local 03:30 the first guess is -5 h,
    // the second, taken at 08:30 UTC, is -4 h, and 07:30 UTC confirms it.
    const std::int64_t second = OffsetTicksAt(localTicks - first);
    if (second == first) return localTicks - first;
    if (OffsetTicksAt(localTicks - second) == second) return localTicks - second;
    // Local 02:30 on that day fits neither offset; the smaller, -5 h, gives 07:30 UTC, which reads
    // back as 03:30.
    return localTicks - std::min(first, second);  // a skipped local time
}

DateTime Clock::Now() {
    const ClockState& s = State();
    // Virtual time is already local, so no zone offset is applied.
    if (s.isVirtual) return DateTime{s.virtualLocalTicks};
    return DateTime{Clamp(UtcToLocalTicks(SystemUtcTicks()), 0, DateTime::kMaxTicks)};
}

}  // namespace eng
