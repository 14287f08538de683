// What scripts hear: the plays of a clip since the last look, however long the run.
#include <gtest/gtest.h>

#include "platform/engine/Resources.h"
#include "platform/os/Audio.h"

namespace eng {
namespace {

// Clears the play history before each test, so a cursor that starts at 0 meets only that test's
// own plays.
class AudioHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::SetRoot(KANA_ASSET_DIR);
        Audio::ClearHistory();
        click = AudioClip::Load("raw/click");
        ok = AudioClip::Load("raw/ok");
        ASSERT_TRUE(click.IsValid() && ok.IsValid());
    }
    AudioClip click, ok;
};

TEST_F(AudioHistoryTest, EachLookSeesOnlyThePlaysSinceThePreviousOne) {
    std::size_t cursor = 0;
    Audio::PlayOneShot(click, 0.2f);
    Audio::PlayOneShot(ok, 1.0f);
    Audio::PlayOneShot(click, 0.5f);
    auto first = Audio::PlaysSince("raw/click", cursor);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_FLOAT_EQ(first[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(first[1].volume, 0.5f);
    // The first look moved the cursor on, so asking again without a new play finds nothing.
    EXPECT_TRUE(Audio::PlaysSince("raw/click", cursor).empty());
}

TEST_F(AudioHistoryTest, OldPlaysDroppedFromTheHistoryAreNotSeenAgainNorHideNewOnes) {
    std::size_t clickCursor = 0, okCursor = 0;
    Audio::PlayOneShot(click, 0.2f);
    ASSERT_EQ(Audio::PlaysSince("raw/click", clickCursor).size(), 1u);
    // A long run: the history drops its oldest plays several times over.
    for (int i = 0; i < 10000; ++i) Audio::PlayOneShot(ok, 1.0f);
    // Shows that 10000 plays are more than the history keeps; without a drop, the checks below
    // would not reach the case they are for.
    EXPECT_GT(Audio::Dropped(), 0u);
    EXPECT_TRUE(Audio::PlaysSince("raw/click", clickCursor).empty());
    // The click cursor was last moved before the drops and must still find exactly this play, so
    // it cannot be a bare index into the plays still kept.
    Audio::PlayOneShot(click, 0.7f);
    auto later = Audio::PlaysSince("raw/click", clickCursor);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_FLOAT_EQ(later[0].volume, 0.7f);
    // This cursor still stands at 0, before plays already dropped, yet the ones still kept are
    // reported.
    EXPECT_FALSE(Audio::PlaysSince("raw/ok", okCursor).empty());
}

}  // namespace
}  // namespace eng
