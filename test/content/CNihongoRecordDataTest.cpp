/*
 * Exercises the record CNihongoRecordData keeps for one kana: four counts and the time of the last
 * reward, stored under keys that begin with the kana's name. Loading reads the keys into the
 * object, the count-up methods change the object alone, and SaveNihongoRecordData writes the
 * counts back, whereas setPointGetTime writes its time at once. A reward starts a wait of five
 * minutes, which getNokorijikan turns into text. The tests move the clock themselves, so that the
 * remaining time can be compared exactly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

#include "ContentTestSupport.h"
#include "content/CNihongoRecordData.h"
#include "content/StoreKeys.h"

namespace {

using content_test::ContentTest;
using eng::Clock;
using eng::DateTime;
using eng::TimeSpan;

class NihongoRecordDataTest : public ContentTest {};

TEST_F(NihongoRecordDataTest, AKanaWithoutKeysStartsEmptyAndRewardable) {
    CNihongoRecordData record;
    record.LoadNihongoRecordData("ka");
    EXPECT_EQ(record.m_strNihongoName, "ka");
    EXPECT_EQ(record.m_nPracticeCount, 0);
    EXPECT_EQ(record.m_nShutudaiCount, 0);
    EXPECT_EQ(record.m_nMachigaiCount, 0);
    EXPECT_EQ(record.getMachigauKakuritu(), "0.0%");
    EXPECT_EQ(record.getNokorijikan(), "0");
    // Without a stored time the reward counts as ten minutes old. That is longer than the
    // five-minute wait, so a new kana can be rewarded right away.
    EXPECT_EQ(record.m_PointGetTime, DateTime::Now() - TimeSpan::FromMinutes(10));
    // Reading creates nothing.
    EXPECT_TRUE(store().Keys().empty());
}

TEST_F(NihongoRecordDataTest, WrongAnswerRate) {
    struct Case {
        int questions, wrong;
        const char* text;
    };
    // The rate is wrong answers over questions, rounded to one decimal: 1 of 7 is 14.28 and gives
    // "14.3%". With no questions it is "0.0%" even when wrong answers are counted, which avoids a
    // division by zero, and 5 wrong of 2 stops at 100 instead of showing 250.
    for (Case c : {Case{0, 0, "0.0%"}, Case{3, 0, "0.0%"}, Case{0, 4, "0.0%"}, Case{3, 1, "33.3%"},
                   Case{3, 2, "66.7%"}, Case{3, 3, "100.0%"}, Case{8, 1, "12.5%"},
                   Case{7, 1, "14.3%"}, Case{1000, 1, "0.1%"},
                   // Counts kept apart by two screens can disagree; the rate stays a rate.
                   Case{2, 5, "100.0%"}}) {
        CNihongoRecordData record;
        record.m_nShutudaiCount = c.questions;
        record.m_nMachigaiCount = c.wrong;
        EXPECT_EQ(record.getMachigauKakuritu(), c.text) << c.questions << "/" << c.wrong;
    }
}

TEST_F(NihongoRecordDataTest, RemainingTimeCountsDownFiveMinutes) {
    CNihongoRecordData record;
    record.LoadNihongoRecordData("ka");
    record.setPointGetTime();
    struct Step {
        double advance;  // seconds since the previous step
        const char* text;
    };
    // Full seconds are shown one lower: with 300 seconds left the text is "04:59", and it still is
    // at 299.7, but at exactly 299 it becomes "04:58". The steps add up to 299.9 seconds at
    // "00:00", where a tenth is left; the next tenth ends the wait. The plain "0" means that the
    // wait is over and differs from "00:00", which still belongs to it.
    for (Step s : {Step{0, "04:59"}, Step{0.3, "04:59"}, Step{0.7, "04:58"}, Step{59, "03:59"},
                   Step{239.9, "00:00"}, Step{0.1, "0"}, Step{3600, "0"}}) {
        Clock::Advance(s.advance);
        EXPECT_EQ(record.getNokorijikan(), s.text) << "after +" << s.advance;
    }
}

TEST_F(NihongoRecordDataTest, PointTimeIsStoredAtOnceAsNegativeLocalBinary) {
    CNihongoRecordData writer;
    writer.LoadNihongoRecordData("ka");
    writer.setPointGetTime();
    const std::string stored = store().GetString("ka_PointGetTime", "");
    ASSERT_FALSE(stored.empty());
    // The minus sign is part of the stored form of a local time, so code that reads this key has
    // to accept a negative number.
    EXPECT_EQ(stored.front(), '-');
    EXPECT_EQ(stored, DateTime::Now().ToStoredText());

    // Another screen sees the point time, but not an unsaved count.
    writer.PracticeCountUp();
    // Thirty of the 300 seconds pass before the second record loads, which leaves 270 and the text
    // "04:29". A reader that started its own wait would show "04:59".
    Clock::Advance(30);
    CNihongoRecordData reader;
    reader.LoadNihongoRecordData("ka");
    EXPECT_EQ(reader.m_PointGetTime, writer.m_PointGetTime);
    EXPECT_EQ(reader.getNokorijikan(), "04:29");
    EXPECT_EQ(reader.m_nPracticeCount, 0);
}

TEST_F(NihongoRecordDataTest, SaveWritesTheCountsTheTestScreenStored) {
    // These keys are set directly, as a different screen would leave them. The record has to carry
    // both through its own save unchanged while its practice count goes from 0 to 1.
    store().SetInt("ka_ShutudaiCount", 6);
    store().SetInt("ka_MachigaiCount", 2);
    CNihongoRecordData record;
    record.LoadNihongoRecordData("ka");
    EXPECT_EQ(record.getMachigauKakuritu(), "33.3%");
    record.PracticeCountUp();
    record.SaveNihongoRecordData();
    EXPECT_EQ(store().GetInt("ka_PracticeCount", -1), 1);
    EXPECT_EQ(store().GetInt("ka_ShutudaiCount", -1), 6);
    EXPECT_EQ(store().GetInt("ka_MachigaiCount", -1), 2);
    // The point time is not part of a save, nor a memory count never made.
    EXPECT_FALSE(store().HasKey("ka_PointGetTime"));
    EXPECT_FALSE(store().HasKey("ka_MemoryCount"));
}

TEST_F(NihongoRecordDataTest, CountsStopAtTheLargestValueInsteadOfWrapping) {
    // Pointers to members let one sequence of load, count up and save run over all four counters,
    // each paired with its store key.
    struct Case {
        const char* key;
        void (CNihongoRecordData::*countUp)();
        int CNihongoRecordData::*count;
    };
    const Case counters[] = {
        {"ku_PracticeCount", &CNihongoRecordData::PracticeCountUp,
         &CNihongoRecordData::m_nPracticeCount},
        {"ku_MemoryCount", &CNihongoRecordData::MemoryCountUp, &CNihongoRecordData::m_nMemoryCount},
        {"ku_ShutudaiCount", &CNihongoRecordData::ShutudaiCountCountUp,
         &CNihongoRecordData::m_nShutudaiCount},
        {"ku_MachigaiCount", &CNihongoRecordData::MachigaiCountCountUp,
         &CNihongoRecordData::m_nMachigaiCount},
    };
    // At INT_MAX the count stays put, since adding one to it would be signed overflow, which C++
    // leaves undefined. A stored -1 is not raised to 0 on loading: it is counted up from where it
    // is, and -1 plus 1 gives 0.
    const std::pair<int, int> storedAndCounted[] = {
        {INT_MAX - 1, INT_MAX}, {INT_MAX, INT_MAX}, {-1, 0}};
    for (const Case& c : counters) {
        for (auto [stored, counted] : storedAndCounted) {
            SCOPED_TRACE(std::string(c.key) + " " + std::to_string(stored));
            // Each round starts from an empty store, so the value saved by the round before cannot
            // satisfy the check.
            store().DeleteAll();
            store().SetInt(c.key, stored);
            CNihongoRecordData record;
            record.LoadNihongoRecordData("ku");
            (record.*c.countUp)();
            EXPECT_EQ(record.*c.count, counted);
            record.SaveNihongoRecordData();
            EXPECT_EQ(store().GetInt(c.key, 0), counted);
        }
    }
}

TEST_F(NihongoRecordDataTest, LoadingAnotherKanaReplacesEverything) {
    store().SetInt("a_PracticeCount", 3);
    store().SetInt("a_ShutudaiCount", 4);
    CNihongoRecordData record;
    record.LoadNihongoRecordData("a");
    record.setPointGetTime();
    record.MachigaiCountCountUp();
    // The two names share their beginning, but the keys are built from the whole name, so nothing
    // stored for "a" may appear under "a_kana". The reward time set above must not carry over
    // either, although it is already in the store.
    record.LoadNihongoRecordData("a_kana");
    EXPECT_EQ(record.m_strNihongoName, "a_kana");
    EXPECT_EQ(record.m_nPracticeCount, 0);
    EXPECT_EQ(record.m_nShutudaiCount, 0);
    EXPECT_EQ(record.m_nMachigaiCount, 0);
    EXPECT_EQ(record.getNokorijikan(), "0");
    EXPECT_FALSE(store().HasKey("a_MachigaiCount"));  // the unsaved change was dropped
}

TEST_F(NihongoRecordDataTest, UnreadablePointTimeMeansNever) {
    // The whole text has to be a number that fits: "12x" has a tail, the long one exceeds 64 bits,
    // and the last begins with a blank, which the C library's number parsers would skip.
    for (const char* text : {"abc", "12x", "99999999999999999999999", " -8585"}) {
        SCOPED_TRACE(text);
        store().SetString("ka_PointGetTime", text);
        CNihongoRecordData record;
        record.LoadNihongoRecordData("ka");
        EXPECT_EQ(record.getNokorijikan(), "0");
        EXPECT_EQ(record.m_PointGetTime, DateTime::Now() - TimeSpan::FromMinutes(10));
        EXPECT_EQ(store().GetString("ka_PointGetTime", ""), text);  // not rewritten
        EXPECT_TRUE(content_test::LogContains("unreadable point time"));
    }
}

// The device clock set back after a reward, by two minutes or by a year, before the kana is
// loaded or while it is shown: the wait runs from now and lasts no longer than the rule's own
// five minutes, and the stored time moves to now so that the next load does not wait again.
TEST_F(NihongoRecordDataTest, PointTimeInTheFutureWaitsNoLongerThanTheWindow) {
    for (TimeSpan back : {TimeSpan::FromMinutes(2), TimeSpan::FromDays(365)}) {
        for (bool whileShown : {false, true}) {
            SCOPED_TRACE(std::to_string(back.TotalMinutes()) + " minutes back" +
                         (whileShown ? " while shown" : " before loading"));
            store().DeleteAll();
            CNihongoRecordData record;
            record.LoadNihongoRecordData("ka");
            record.setPointGetTime();
            // In the shown case the record still holds a reward time that now lies ahead of the
            // clock, so getNokorijikan has to cope with it without a new load. The clock is not
            // put back between rounds, which is why the checks compare with Now() and not with
            // fixed times.
            Clock::SetVirtual(DateTime::Now() - back);
            if (!whileShown) record.LoadNihongoRecordData("ka");
            EXPECT_EQ(record.getNokorijikan(), "04:59");
            EXPECT_EQ(store().GetString("ka_PointGetTime", ""), DateTime::Now().ToStoredText());
            // The restarted wait lasts 300 seconds. After 299.5 of them half a second is left,
            // shown as "00:00", and the next half second ends it.
            Clock::Advance(4 * 60 + 59.5);
            EXPECT_EQ(record.getNokorijikan(), "00:00");
            Clock::Advance(0.5);
            EXPECT_EQ(record.getNokorijikan(), "0");
        }
    }
}

TEST_F(NihongoRecordDataTest, StoredTimeReadsBackInAnotherTimeZone) {
    CNihongoRecordData record;
    record.LoadNihongoRecordData("ka");
    record.setPointGetTime();                                     // 10:00 in UTC+9
    Clock::SetUtcOffsetMinutes(60);                               // the phone travelled to UTC+1
    Clock::SetVirtual(DateTime::FromLocal(2026, 1, 5, 2, 1, 0));  // one minute later
    CNihongoRecordData reader;
    reader.LoadNihongoRecordData("ka");
    // 10:00 in UTC+9 is 01:00 UTC and therefore 02:00 in UTC+1. At 02:01 one minute has gone and
    // 240 seconds are left, shown as "03:59"; comparing the local clock times alone would put the
    // reward eight hours ahead.
    EXPECT_EQ(reader.m_PointGetTime.ToIso(), "2026-01-05T02:00:00");
    EXPECT_EQ(reader.getNokorijikan(), "03:59");
}

TEST_F(NihongoRecordDataTest, NothingIsWrittenUnderAnEmptyName) {
    CNihongoRecordData record;
    // No kana was loaded, so the name is still empty. Writing here would create keys such as
    // "_PracticeCount" that belong to no kana.
    record.PracticeCountUp();
    record.SaveNihongoRecordData();
    record.setPointGetTime();
    EXPECT_TRUE(store().Keys().empty());
}

TEST_F(NihongoRecordDataTest, PublishesItsFields) {
    struct Fields : eng::FieldWriter {
        std::map<std::string, std::string> values;
        void Field(const std::string& name, const std::string& value) override {
            values[name] = value;
        }
        using eng::FieldWriter::Field;
    } fields;
    CNihongoRecordData record;
    record.LoadNihongoRecordData("ki");
    record.PracticeCountUp();
    record.Publish(fields);
    EXPECT_EQ(fields.values["m_strNihongoName"], "ki");
    EXPECT_EQ(fields.values["m_nPracticeCount"], "1");
    EXPECT_EQ(fields.values["m_nMachigaiCount"], "0");
    // The time is published as readable local text, not in its stored form. It is the default of
    // ten minutes before the test's starting time of 10:00.
    EXPECT_EQ(fields.values["m_PointGetTime"], "2026-01-05T09:50:00");
}

}  // namespace
