/*
 * Checks local date-times, time spans and the settable clock against a calendar counted here in
 * the plainest way, so that a slip in the tested arithmetic is not repeated in the expected
 * values. Times are ticks of 100 ns since 0001-01-01. A DateTime holds the local reading, and the
 * zone comes in when it is turned into its stored form or read back, so a test has to choose the
 * zone before that conversion. Zone and clock belong to the whole process, which is why the tests
 * share a fixture that puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"

namespace eng {
namespace {

// A day is 86,400 s of 10,000,000 ticks each. The value is written out here so that a wrong
// constant in the tested code cannot cancel itself out.
constexpr std::int64_t kTicksPerDayHere = 864'000'000'000;
constexpr std::int64_t kTicksPerHourHere = 36'000'000'000;
// A local time whose UTC ticks would fall below zero is stored with 2^62 added; the year 1 case
// below counts back from here.
constexpr std::int64_t kTwoTo62 = std::int64_t{1} << 62;

bool Leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table less one. February 2024 gives 29 days,
// February 1900 gives 28.
int MonthLength(int y, int m) {
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : lengths[m - 1];
}

// Days from 0001-01-01 counted the plain way: whole years, whole months, then days.
std::int64_t DayCount(int y, int m, int d) {
    // For 2026-01-05, the 2025 whole years give 739125 + 506 - 20 + 5 = 739616 days, and the four
    // days after 1 January make 739620.
    const std::int64_t years = y - 1;
    std::int64_t days = years * 365 + years / 4 - years / 100 + years / 400;
    for (int month = 1; month < m; ++month) days += MonthLength(y, month);
    return days + d - 1;
}

// The minutes and seconds are multiplied in 64 bits: 59:59 is 3,599 s, or 35,990,000,000 ticks,
// which is more than a 32-bit int holds.
std::int64_t Ticks(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DayCount(y, mo, d) * kTicksPerDayHere + h * kTicksPerHourHere +
           (mi * 60 + s) * std::int64_t{10'000'000};
}

// Builds the expected stored value: bit 63 marks a local time and makes the number negative, so it
// equals the UTC ticks minus 2^63. The bit is set in unsigned arithmetic because shifting into the
// sign bit is best kept out of signed types.
std::int64_t LocalMark(std::int64_t utcTicks) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) |
                                     (std::uint64_t{1} << 63));
}

// Every test leaves the process's clock, zone and TZ as it found them.
class DateTimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        // Copied into a string because a later setenv may invalidate the pointer that getenv
        // returned.
        if (hadTz_) savedTz_ = tz;
    }
    void TearDown() override {
        // A TZ that was not set is removed again, not set to an empty text, because the C library
        // treats the two differently.
        if (hadTz_) {
            setenv("TZ", savedTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        Clock::UseSystemTimeZone();
        Clock::UseSystem();
    }
    // Takes either a fixed offset in the exact form "+hh:mm" or "-hh:mm", or a zone name for TZ.
    // An empty text means an offset of zero. "+05:45" gives 5 * 60 + 45 = 345 minutes, and
    // "-05:00" gives -300.
    static void UseZone(const std::string& zone) {
        if (zone.empty() || zone[0] == '+' || zone[0] == '-') {
            const int sign = zone.empty() || zone[0] == '+' ? 1 : -1;
            const int minutes =
                zone.empty() ? 0 : std::stoi(zone.substr(1, 2)) * 60 + std::stoi(zone.substr(4, 2));
            Clock::SetUtcOffsetMinutes(sign * minutes);
        } else {
            setenv("TZ", zone.c_str(), 1);
            tzset();
            // Drops any fixed offset set by an earlier call; a test that goes from "+09:00" to a
            // named zone relies on this.
            Clock::UseSystemTimeZone();
        }
    }

    bool hadTz_ = false;
    std::string savedTz_;
};

// Mixes fixed offsets on both sides of UTC, one that is not a whole hour, UTC itself, and named
// zones with and without summer time.
const std::vector<std::string> kZones = {"+09:00",           "-05:00",     "+05:45",       "",
                                         "America/New_York", "Asia/Tokyo", "Europe/Berlin"};

TEST_F(DateTimeTest, StoredFormIsNegativeAndReadsBackTheSameLocalTimeInEveryZone) {
    // The list can be built once, before a zone is chosen, because each value is only a local
    // reading. The second entry ends on the last tick of its second, so a stored form that lost
    // fractions would fail.
    const std::vector<DateTime> times = {
        DateTime::FromLocal(2026, 1, 5, 10, 0, 0),
        DateTime::FromLocal(2026, 7, 15, 23, 59, 59) + TimeSpan{9'999'999},
        DateTime::FromLocal(2024, 2, 29, 12, 34, 56),
        DateTime::FromLocal(2026, 11, 1, 1, 30, 0),   // occurs twice in New York
        DateTime::FromLocal(2026, 10, 25, 2, 30, 0),  // occurs twice in Berlin
        DateTime::FromLocal(1, 1, 1, 0, 0, 0),        // before UTC year 1 east of Greenwich
        DateTime::FromLocal(9999, 12, 31, 23, 59, 59),
    };
    for (const auto& zone : kZones) {
        SCOPED_TRACE("zone " + zone);
        UseZone(zone);
        for (const DateTime& t : times) {
            SCOPED_TRACE(t.ToIso());
            const std::int64_t stored = t.ToBinary();
            EXPECT_LT(stored, 0);
            // The shift leaves the top two bits, which must read binary 10: the local mark, and no
            // spill of the ticks into bit 62.
            EXPECT_EQ(static_cast<std::uint64_t>(stored) >> 62, 2u) << "bit 63 set, bit 62 clear";
            EXPECT_EQ(DateTime::FromBinary(stored), t);
            const auto fromText = DateTime::FromStoredText(t.ToStoredText());
            ASSERT_TRUE(fromText.has_value());
            EXPECT_EQ(*fromText, t);
        }
    }
}

// One local time with its UTC ticks worked out by hand; the offset is positive east of Greenwich.
struct KnownInstant {
    std::string zone;
    int y, mo, d, h, mi;    // local
    std::int64_t utcTicks;  // expected, from the plain day count
    int offsetMinutes;
};

TEST_F(DateTimeTest, StoredFormHoldsTheUtcTicksOfTheLocalTime) {
    const std::vector<KnownInstant> cases = {
        // 2026-01-05 10:00 at +09:00 is 01:00 UTC, day 739620 since 0001-01-01.
        {"+09:00", 2026, 1, 5, 10, 0, 739620 * kTicksPerDayHere + kTicksPerHourHere, 540},
        {"Asia/Tokyo", 2026, 1, 5, 10, 0, Ticks(2026, 1, 5, 1), 540},
        {"+05:45", 2026, 1, 5, 10, 0, Ticks(2026, 1, 5, 4, 15), 345},
        {"-05:00", 2026, 1, 5, 10, 0, Ticks(2026, 1, 5, 15), -300},
        {"", 2026, 1, 5, 10, 0, Ticks(2026, 1, 5, 10), 0},
        {"America/New_York", 2026, 1, 5, 10, 0, Ticks(2026, 1, 5, 15), -300},
        {"America/New_York", 2026, 7, 1, 12, 0, Ticks(2026, 7, 1, 16), -240},
        {"Europe/Berlin", 2026, 1, 5, 10, 0, Ticks(2026, 1, 5, 9), 60},
        {"Europe/Berlin", 2026, 7, 1, 12, 0, Ticks(2026, 7, 1, 10), 120},
        // Six hours before UTC year 1 begins: stored as 2^62 minus six hours.
        {"+09:00", 1, 1, 1, 3, 0, kTwoTo62 - 6 * kTicksPerHourHere, 540},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone + " " + std::to_string(c.y) + "-" + std::to_string(c.mo));
        UseZone(c.zone);
        const DateTime local = DateTime::FromLocal(c.y, c.mo, c.d, c.h, c.mi);
        EXPECT_EQ(local.ticks, Ticks(c.y, c.mo, c.d, c.h, c.mi));
        EXPECT_EQ(local.ToBinary(), LocalMark(c.utcTicks));
        EXPECT_EQ(local.ToStoredText(), std::to_string(LocalMark(c.utcTicks)));
        // The year 1 case holds a wrapped value, not a real UTC instant, so no offset is asked for
        // it. The other cases lie far below this limit.
        if (c.utcTicks < kTwoTo62 - kTicksPerDayHere) {
            EXPECT_EQ(Clock::UtcOffsetMinutesAt(c.utcTicks), c.offsetMinutes);
        }
    }
    UseZone("+09:00");
    // The first case again as literal text: 639031716000000000 UTC ticks minus 2^63.
    EXPECT_EQ(DateTime::FromLocal(2026, 1, 5, 10).ToStoredText(), "-8584340320854775808");
}

TEST_F(DateTimeTest, StoredTimeIsReadInTheZoneOfTheReader) {
    // 10:00 at +09:00 is 01:00 UTC, so a reader at -05:00 sees 20:00 of the day before. What is
    // stored is the instant, not the writer's wall clock.
    UseZone("+09:00");
    const std::string stored = DateTime::FromLocal(2026, 1, 5, 10).ToStoredText();
    UseZone("");
    EXPECT_EQ(DateTime::FromStoredText(stored)->ToIso(), "2026-01-05T01:00:00");
    UseZone("-05:00");
    EXPECT_EQ(DateTime::FromStoredText(stored)->ToIso(), "2026-01-04T20:00:00");
    UseZone("America/New_York");
    EXPECT_EQ(DateTime::FromStoredText(stored)->ToIso(), "2026-01-04T20:00:00");
}

// At 02:30 New York has already jumped from 02:00 to 03:00. Taken at the offset before the change,
// -05:00, it is 07:30 UTC, which reads back at -04:00 as 03:30.
TEST_F(DateTimeTest, LocalTimeSkippedByAClockChangeReadsBackAsTheTimeAfterIt) {
    struct Skipped {
        const char* zone;
        int month, day;
        const char* readBack;
    };
    // West and east of Greenwich the first guess of the offset falls on different sides.
    for (const Skipped& c : {Skipped{"America/New_York", 3, 8, "2026-03-08T03:30:00"},
                             Skipped{"Europe/Berlin", 3, 29, "2026-03-29T03:30:00"}}) {
        UseZone(c.zone);
        const DateTime skipped = DateTime::FromLocal(2026, c.month, c.day, 2, 30);
        EXPECT_EQ(DateTime::FromBinary(skipped.ToBinary()).ToIso(), c.readBack) << c.zone;
    }
}

// The whole text must be a plain decimal number: spaces, a plus sign, fractions and hexadecimal
// are refused. Two of the texts lie just one outside the 64-bit range at either end.
TEST_F(DateTimeTest, StoredTextThatHoldsNoTimeIsRejected) {
    for (const std::string text :
         {"", "abc", "12x", "x12", " -12", "-12 ", "+12", "1.5", "-", "0x10", "9223372036854775808",
          "-9223372036854775809", "99999999999999999999999",
          "4611686018427387903" /* no zone mark, ticks past year 9999 */}) {
        EXPECT_FALSE(DateTime::FromStoredText(text).has_value()) << '"' << text << '"';
    }
}

// Walks all 3,652,059 days from 0001-01-01 to 9999-12-31, stepping a year, month and day by hand
// beside the day number.
TEST_F(DateTimeTest, CalendarFieldsMatchAPlainDayCountForEveryDay) {
    int y = 1, m = 1, d = 1;
    const std::int64_t lastDay = DayCount(9999, 12, 31);
    for (std::int64_t day = 0; day <= lastDay; ++day) {
        const DateTime t{day * kTicksPerDayHere};
        // FAIL leaves the test at the first wrong day, so one early slip does not print millions
        // of lines.
        if (t.Year() != y || t.Month() != m || t.Day() != d) {
            FAIL() << "day " << day << " read as " << t.ToIso() << ", expected " << y << "-" << m
                   << "-" << d;
        }
        if (DateTime::FromLocal(y, m, d).ticks != t.ticks) FAIL() << "FromLocal of day " << day;
        if (++d > MonthLength(y, m)) {
            d = 1;
            if (++m > 12) m = 1, ++y;
        }
    }
    EXPECT_EQ(DateTime::FromLocal(2026, 1, 5).DayOfWeek(), 1);  // a Monday
    // Fields out of range carry over instead of being refused: month 13 is January of the next
    // year, month 0 December of the one before.
    EXPECT_EQ(DateTime::FromLocal(2026, 13, 1), DateTime::FromLocal(2027, 1, 1));
    EXPECT_EQ(DateTime::FromLocal(2026, 1, 32), DateTime::FromLocal(2026, 2, 1));
    EXPECT_EQ(DateTime::FromLocal(2026, 0, 1), DateTime::FromLocal(2025, 12, 1));
}

TEST_F(DateTimeTest, TimeOfDayFieldsAndIsoText) {
    // FromLocal is given whole seconds, so the fraction is added as a span; the ISO text leaves it
    // out.
    const DateTime t = DateTime::FromLocal(2026, 1, 5, 10, 7, 9) + TimeSpan::FromMilliseconds(250);
    EXPECT_EQ(t.Hour(), 10);
    EXPECT_EQ(t.Minute(), 7);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.ToIso(), "2026-01-05T10:07:09");
}

// Accepted texts must print back unchanged. The refused ones include 29 February in 2026 and in
// 1900, which are no leap years, while 2024 and 2000 pass.
TEST_F(DateTimeTest, ParseIsoAcceptsOnlyValidFullDateTimes) {
    for (const std::string text :
         {"2026-01-05T10:00:00", "2024-02-29T23:59:59", "2000-02-29T00:00:00",
          "0001-01-01T00:00:00", "9999-12-31T23:59:59"}) {
        const auto parsed = DateTime::ParseIso(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->ToIso(), text);
    }
    EXPECT_EQ(DateTime::ParseIso("2026-01-05T10:00:00")->ticks, Ticks(2026, 1, 5, 10));
    for (const std::string text :
         {"", "2026-01-05", "2026-01-05 10:00:00", "2026-1-05T10:00:00", "2026-01-05T10:00",
          "2026-01-05T10:00:00Z", "2026-02-29T00:00:00", "1900-02-29T00:00:00",
          "2026-13-01T00:00:00", "2026-00-10T00:00:00", "2026-01-00T00:00:00",
          "2026-04-31T00:00:00", "2026-01-05T24:00:00", "2026-01-05T10:60:00",
          "2026-01-05T10:00:60", "0000-01-01T00:00:00", "2026-01-05T1a:00:00"}) {
        EXPECT_FALSE(DateTime::ParseIso(text).has_value()) << text;
    }
}

// The components are the parts left over after the larger units and carry the span's sign, while
// the total is the whole span in minutes: -90 minutes is -1 hour and -30 minutes.
struct SpanCase {
    const char* name;
    TimeSpan span;
    int days, hours, minutes, seconds, milliseconds;
    double totalMinutes;
};

TEST_F(DateTimeTest, TimeSpanComponentsAndTotals) {
    const std::vector<SpanCase> cases = {
        {"1d 2h 3m 4.005s", TimeSpan::FromSeconds(93784.005), 1, 2, 3, 4, 5, 1563.06675},
        {"-90 min", TimeSpan::FromMinutes(-90), 0, -1, -30, 0, 0, -90},
        {"1.5 days", TimeSpan::FromDays(1.5), 1, 12, 0, 0, 0, 2160},
        {"999 ms", TimeSpan::FromMilliseconds(999), 0, 0, 0, 0, 999, 999.0 / 60000},
        {"5 min", TimeSpan::FromHours(1.0 / 12), 0, 0, 5, 0, 0, 5},
        {"across a new year",
         DateTime::FromLocal(2026, 1, 5, 10) - DateTime::FromLocal(2025, 12, 31, 23, 59, 30), 4, 10,
         0, 30, 0, 6360.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
        EXPECT_NEAR(c.span.TotalMinutes(), c.totalMinutes, 1e-9);
        EXPECT_NEAR(c.span.TotalSeconds(), c.totalMinutes * 60, 1e-7);
        EXPECT_NEAR(c.span.TotalDays(), c.totalMinutes / 1440, 1e-12);
    }
    // A span too long for 64-bit ticks stops at the largest value instead of overflowing; dates
    // likewise stop at both ends of their range.
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).ticks, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(DateTime::FromLocal(9999, 12, 31) + TimeSpan::FromDays(5),
              DateTime{DateTime::kMaxTicks});
    EXPECT_EQ(DateTime::FromLocal(1, 1, 1) - TimeSpan::FromDays(1), DateTime{0});
}

TEST_F(DateTimeTest, VirtualClockStandsStillUntilAdvanced) {
    const DateTime start = DateTime::FromLocal(2026, 1, 5, 10);
    Clock::SetVirtual(start);
    EXPECT_TRUE(Clock::IsVirtual());
    EXPECT_EQ(DateTime::Now(), start);
    EXPECT_EQ(Clock::Now(), start);

    // A frame of 1/60 s is 166,666.67 ticks. Cutting each one to whole ticks would lose about
    // 12,000 ticks, or 1.2 ms, over the 18,000 frames, so the exact result below needs the
    // fraction carried along.
    for (int frame = 0; frame < 60 * 300; ++frame) Clock::Advance(1.0 / 60);
    EXPECT_EQ(Clock::Now() - start, TimeSpan::FromMinutes(5)) << "300 s of 1/60 s frames";
    Clock::Advance(1.5);
    EXPECT_EQ(Clock::Now().ToIso(), "2026-01-05T10:05:01");

    // A zone change keeps the local reading and changes what is stored.
    Clock::SetUtcOffsetMinutes(540);
    const std::int64_t inTokyo = Clock::Now().ToBinary();
    Clock::SetUtcOffsetMinutes(0);
    EXPECT_EQ(Clock::Now().ToIso(), "2026-01-05T10:05:01");
    // The same 10:05:01 lies nine hours later in UTC at offset 0 than at +09:00, and the stored
    // ticks grow by just that.
    EXPECT_EQ(Clock::Now().ToBinary() - inTokyo, 9 * kTicksPerHourHere);
}

TEST_F(DateTimeTest, SystemClockGivesLocalNowInTheSystemZone) {
    // UseZone also calls tzset, which localtime_r below depends on, as it need not look at TZ
    // again by itself.
    UseZone("Asia/Tokyo");
    Clock::UseSystem();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const DateTime expected =
        DateTime::FromLocal(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec);
    // Not a speed check: a minute only absorbs a pause between the two readings.
    EXPECT_LT(std::abs((Clock::Now() - expected).TotalSeconds()), 60.0);
    EXPECT_FALSE(Clock::IsVirtual());
}

}  // namespace
}  // namespace eng
