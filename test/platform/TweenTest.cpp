/*
 * Drives TweenManager with fixed frame steps and checks in which frame a tween reports its values,
 * when it completes, and what stopping, pausing, replacing or ending an owner does to it. Most
 * tests build a TweenDesc with Tracked, whose callbacks write into a Track stamped with the
 * fixture's frame counter; the test then calls RunFrames and compares the recorded frames with
 * seconds times 60. The later tests change the manager from inside its own callbacks, where the
 * order of stepping, removal and completion shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Tween.h"

namespace eng {
namespace {

// At this step 0.1 s is 6 frames, 0.3 s is 18 and 0.5 s is 30; the expected frame numbers below
// all come from this.
constexpr float kFrame = 1.0f / 60.0f;

// What one tween reported, stamped with the frame number.
struct Track {
    // Kept in call order, so the front is the first step and the back is the latest.
    std::vector<std::pair<int, TweenValue>> updates;
    // A vector and not a flag, so that a completion reported twice fails the comparison with a
    // single frame number.
    std::vector<int> completions;

    // Needs at least one recorded update, since back() on an empty vector is undefined.
    float Last() const { return updates.back().second[0]; }
    // Gives -1 before any update, which no real frame number can equal.
    int FirstUpdateFrame() const { return updates.empty() ? -1 : updates.front().first; }
    bool UpdatedIn(int frame) const {
        for (const auto& [f, value] : updates) {
            if (f == frame) return true;
        }
        return false;
    }
    // A missing frame records a failure and returns 0, so the test goes on and its other checks
    // still report.
    float ValueAt(int frame) const {
        for (const auto& [f, value] : updates) {
            if (f == frame) return value[0];
        }
        ADD_FAILURE() << "no update in frame " << frame;
        return 0;
    }
};

class TweenTest : public ::testing::Test {
  protected:
    // The counter moves before Update, so callbacks see the number of the frame they run in, and
    // the first step of a tween started before any frame is frame 1.
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame_;
            tweens_.Update(kFrame);
        }
    }

    // Fills a one-component tween that reports into the given track. The callbacks keep a
    // reference to the track, so it must outlive every frame run while the tween is alive. Ease,
    // loop and channel keep their defaults; tests that need others set them on the returned
    // description.
    TweenDesc Tracked(Track& track, float from, float to, float duration, float delay = 0) {
        TweenDesc desc;
        desc.from = {from};
        desc.to = {to};
        desc.duration = duration;
        desc.delay = delay;
        desc.onUpdate = [this, &track](const TweenValue& v) {
            track.updates.emplace_back(frame_, v);
        };
        // The completion belongs to watcher_ and not to the tween's owner, so stopping or ending
        // an owner is tested apart from the end of the listener.
        desc.onComplete = {watcher_, [this, &track] { track.completions.push_back(frame_); }};
        return desc;
    }

    TweenManager tweens_;
    int frame_ = 0;
    Lifetime a_, b_;
    Lifetime watcher_;  // what the tracked completions belong to
};

// The expected frames count from 1. The first update falls in the frame that reaches the end of
// the delay, and the completion in the frame that reaches delay plus duration.
struct TimingCase {
    const char* name;
    float delay, duration;
    int firstUpdateFrame, completeFrame;
};

// GoogleTest puts this after the test's name, so each name must be unique and made of letters,
// digits or underscores.
std::string NameOfCase(const ::testing::TestParamInfo<TimingCase>& param) {
    return param.param.name;
}

class TweenTiming : public TweenTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTiming, WaitsTheDelayAndEndsExactlyOnceOnTarget) {
    const TimingCase& c = GetParam();
    Track track;
    const auto id = tweens_.Start(a_, Tracked(track, 2.0f, 7.3f, c.duration, c.delay));

    // Stops one frame short of the end. With a completion expected in frame 1 this runs no frame
    // at all, which shows that Start itself neither steps nor completes a tween.
    RunFrames(c.completeFrame - 1);
    EXPECT_TRUE(tweens_.IsRunning(id));
    EXPECT_TRUE(track.completions.empty());
    // Runs far past the end, so that a late step or a second completion would be recorded.
    RunFrames(100);

    EXPECT_EQ(track.FirstUpdateFrame(), c.firstUpdateFrame);
    ASSERT_EQ(track.completions, std::vector<int>{c.completeFrame});
    EXPECT_EQ(track.updates.back().first, c.completeFrame);
    // Compared exactly: the last step must give the target itself, not an interpolation that
    // rounds close to 7.3.
    EXPECT_EQ(track.Last(), 7.3f);
    EXPECT_FALSE(tweens_.IsRunning(id));
    EXPECT_EQ(tweens_.Count(), 0u);
}

// A delay of 0.11 s is 6.6 frames, so the first update comes in frame 7. The end is not rounded a
// second time: 0.41 s is 24.6 frames, hence 25 and not 7 + 18. The delay of exactly 6 frames gives
// its first update in frame 6, still at the start value.
INSTANTIATE_TEST_SUITE_P(Tweens, TweenTiming,
                         ::testing::Values(TimingCase{"NoDelay", 0.0f, 0.3f, 1, 18},
                                           TimingCase{"Delayed", 0.1f, 0.3f, 6, 24},
                                           TimingCase{"DelayOffTheFrameGrid", 0.11f, 0.3f, 7, 25},
                                           TimingCase{"ZeroDuration", 0.0f, 0.0f, 1, 1},
                                           TimingCase{"ZeroDurationDelayed", 0.5f, 0.0f, 30, 30},
                                           TimingCase{"NegativeCountsAsZero", -1.0f, -1.0f, 1, 1}),
                         NameOfCase);

// The delayed tween is at 0 in frame 30, halfway in frame 60 and done in frame 90. OutQuad at half
// time gives 1 - 0.5 * 0.5 = 0.75, so 7.5 of 10.
TEST_F(TweenTest, ValueFollowsTheEaseFromTheEndOfTheDelay) {
    Track linear, eased;
    tweens_.Start(a_, Tracked(linear, 0.0f, 10.0f, 1.0f, 0.5f));
    TweenDesc desc = Tracked(eased, 0.0f, 10.0f, 1.0f);
    desc.ease = Ease::OutQuad;
    tweens_.Start(b_, std::move(desc));

    RunFrames(90);
    EXPECT_NEAR(linear.ValueAt(30), 0.0f, 1e-4f);
    EXPECT_NEAR(linear.ValueAt(60), 5.0f, 1e-4f);
    EXPECT_NEAR(linear.ValueAt(90), 10.0f, 1e-4f);
    EXPECT_NEAR(eased.ValueAt(30), 7.5f, 1e-4f);
}

TEST_F(TweenTest, InterpolatesOnlyTheUsedComponents) {
    TweenValue seen{};
    TweenDesc desc;
    desc.dims = 3;
    desc.from = {0, 10, -4, 0};
    desc.to = {1, 20, 4, 9};
    desc.duration = 1.0f;
    desc.onUpdate = [&](const TweenValue& v) { seen = v; };
    tweens_.Start(a_, std::move(desc));
    RunFrames(30);
    EXPECT_NEAR(seen[0], 0.5f, 1e-4f);
    EXPECT_NEAR(seen[1], 15.0f, 1e-4f);
    EXPECT_NEAR(seen[2], 0.0f, 1e-4f);
    // Past dims the value is not interpolated: the fourth component holds its target, 9, from the
    // steps before the end too.
    EXPECT_EQ(seen[3], 9.0f);
}

// One update of 10 s overshoots a 0.3 s tween. It must still give the target once, then complete,
// and the second update must add nothing to the log.
TEST_F(TweenTest, CompletionFollowsTheFinalStepEvenAfterALongFrame) {
    std::vector<std::string> log;
    TweenDesc desc;
    desc.from = {0};
    desc.to = {1};
    desc.duration = 0.3f;
    desc.onUpdate = [&](const TweenValue& v) { log.push_back("update " + std::to_string(v[0])); };
    desc.onComplete = {watcher_, [&] { log.push_back("complete"); }};
    tweens_.Start(a_, std::move(desc));

    tweens_.Update(10.0f);
    tweens_.Update(10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"update " + std::to_string(1.0f), "complete"}));
}

// Each leg lasts 30 frames, so odd multiples of 30 are at the top and even ones at the bottom. The
// ends are compared exactly, because a turn that carried the overshoot or rounding along would
// miss them.
TEST_F(TweenTest, PingPongTurnsExactlyAtBothEndsAndNeverCompletes) {
    Track track;
    TweenDesc desc = Tracked(track, 0.0f, 1.0f, 0.5f);
    desc.loop = LoopType::PingPong;
    const auto id = tweens_.Start(a_, std::move(desc));

    RunFrames(240);
    EXPECT_EQ(track.ValueAt(30), 1.0f);
    EXPECT_EQ(track.ValueAt(60), 0.0f);
    EXPECT_EQ(track.ValueAt(90), 1.0f);
    EXPECT_EQ(track.ValueAt(240), 0.0f);
    EXPECT_NEAR(track.ValueAt(45), 0.5f, 1e-4f);
    EXPECT_GT(track.ValueAt(44), track.ValueAt(45));  // on the way back
    EXPECT_LT(track.ValueAt(75), track.ValueAt(76));  // forward again
    EXPECT_EQ(track.updates.size(), 240u);
    EXPECT_TRUE(track.completions.empty());
    EXPECT_TRUE(tweens_.IsRunning(id));
}

// The frame that ends a round shows the target, and the next is already one step into the new
// round: 1/30 in frame 31. Frame 195 is 15 frames into the seventh round, hence 0.5.
TEST_F(TweenTest, RestartJumpsBackToTheStart) {
    Track track;
    TweenDesc desc = Tracked(track, 0.0f, 1.0f, 0.5f);
    desc.loop = LoopType::Restart;
    const auto id = tweens_.Start(a_, std::move(desc));

    RunFrames(200);
    EXPECT_EQ(track.ValueAt(30), 1.0f);
    EXPECT_NEAR(track.ValueAt(31), 1.0f / 30, 1e-4f);
    EXPECT_NEAR(track.ValueAt(45), 0.5f, 1e-4f);
    EXPECT_EQ(track.ValueAt(60), 1.0f);
    EXPECT_NEAR(track.ValueAt(195), 0.5f, 1e-4f);
    EXPECT_TRUE(track.completions.empty());
    EXPECT_TRUE(tweens_.IsRunning(id));
}

// A loop of no length has nothing to repeat, so it behaves like a single tween: one step and one
// completion in the first frame.
TEST_F(TweenTest, LoopWithoutDurationFinishesOnce) {
    Track track;
    TweenDesc desc = Tracked(track, 0.0f, 1.0f, 0.0f);
    desc.loop = LoopType::PingPong;
    tweens_.Start(a_, std::move(desc));
    RunFrames(5);
    EXPECT_EQ(track.updates.size(), 1u);
    EXPECT_EQ(track.completions, std::vector<int>{1});
}

// Stops one tween by id, one by owner and one by owner and channel. The fourth shares its owner
// with two of the stopped ones and must still finish in frame 60.
TEST_F(TweenTest, StoppedTweensNeitherStepNorComplete) {
    Track byId, byOwner, byChannel, other;
    const auto id = tweens_.Start(a_, Tracked(byId, 0, 1, 1.0f));
    tweens_.Start(b_, Tracked(byOwner, 0, 1, 1.0f));
    TweenDesc onChannel = Tracked(byChannel, 0, 1, 1.0f);
    onChannel.channel = 2;
    tweens_.Start(a_, std::move(onChannel));
    TweenDesc otherChannel = Tracked(other, 0, 1, 1.0f);
    otherChannel.channel = 3;
    tweens_.Start(a_, std::move(otherChannel));

    RunFrames(10);
    tweens_.Stop(id);
    tweens_.StopOwner(b_);
    tweens_.StopOwnerChannel(a_, 2);
    RunFrames(100);

    for (const Track* stopped : {&byId, &byOwner, &byChannel}) {
        EXPECT_EQ(stopped->updates.size(), 10u);
        EXPECT_TRUE(stopped->completions.empty());
    }
    EXPECT_EQ(other.completions, std::vector<int>{60});
    EXPECT_FALSE(tweens_.IsRunning(id));
    EXPECT_FALSE(tweens_.HasTweens(b_));
    tweens_.Stop(id);  // stopping twice is harmless
}

TEST_F(TweenTest, PauseHoldsOneOwnerWhereItWasAndOthersRunOn) {
    Track paused, running, pausedInDelay;
    tweens_.Start(a_, Tracked(paused, 0.0f, 1.0f, 0.3f));
    tweens_.Start(a_, Tracked(pausedInDelay, 0.0f, 1.0f, 0.1f, 0.5f));
    tweens_.Start(b_, Tracked(running, 0.0f, 1.0f, 0.3f));

    RunFrames(10);
    const float heldValue = paused.Last();
    tweens_.Pause(a_);
    RunFrames(100);
    EXPECT_EQ(paused.updates.size(), 10u);
    EXPECT_TRUE(pausedInDelay.updates.empty());
    EXPECT_EQ(running.completions, std::vector<int>{18});
    // A paused owner still counts as having tweens.
    EXPECT_TRUE(tweens_.HasTweens(a_));

    tweens_.Resume(a_);
    RunFrames(1);
    // Resuming continues from the held value with one ordinary step of 1/18; the 100 paused frames
    // are not made up.
    EXPECT_NEAR(paused.Last(), heldValue + 1.0f / 18, 1e-4f);
    RunFrames(100);
    // 8 frames of the tween and 20 of the delay were left at the pause, which began at frame 10.
    EXPECT_EQ(paused.completions, std::vector<int>{118});
    EXPECT_EQ(pausedInDelay.FirstUpdateFrame(), 130);
    EXPECT_EQ(pausedInDelay.completions, std::vector<int>{136});
}

// The replacement starts after frame 10 and lasts 30 frames, so it ends in frame 40. The replaced
// tween gets no completion, and the same channel on another owner or another channel on the same
// owner is untouched.
TEST_F(TweenTest, SameChannelReplacesOnlyThatOwnersTween) {
    Track replaced, replacement, besideOnZero, otherOwner, otherChannel;
    auto onChannel = [&](Track& track, const Lifetime& owner, int channel, float to) {
        TweenDesc desc = Tracked(track, 0.0f, to, 0.5f);
        desc.channel = channel;
        return tweens_.Start(owner, std::move(desc));
    };
    const auto first = onChannel(replaced, a_, 1, 1.0f);
    onChannel(besideOnZero, a_, 0, 1.0f);
    onChannel(otherOwner, b_, 1, 1.0f);
    onChannel(otherChannel, a_, 2, 1.0f);
    RunFrames(10);
    onChannel(replacement, a_, 1, 5.0f);
    RunFrames(60);

    EXPECT_FALSE(tweens_.IsRunning(first));
    EXPECT_EQ(replaced.updates.size(), 10u);
    EXPECT_TRUE(replaced.completions.empty());
    EXPECT_EQ(replacement.completions, std::vector<int>{40});
    EXPECT_EQ(replacement.Last(), 5.0f);
    for (const Track* beside : {&besideOnZero, &otherOwner, &otherChannel}) {
        EXPECT_EQ(beside->completions, std::vector<int>{30});
    }
}

// The getter overrides the given start of 0. Read when the 12 frames of delay are over, it sees 4
// and not the earlier 1, so 15 frames later the value is 4 + 6 / 2 = 7.
TEST_F(TweenTest, FromGetterIsReadOnceWhenTheDelayEnds) {
    float current = 1.0f;
    std::vector<int> readFrames;
    Track track;
    TweenDesc desc = Tracked(track, 0.0f, 10.0f, 0.5f, 0.2f);
    desc.fromGetter = [&] {
        readFrames.push_back(frame_);
        return TweenValue{current};
    };
    tweens_.Start(a_, std::move(desc));

    RunFrames(5);
    current = 4.0f;  // the object moved during the delay
    RunFrames(100);
    EXPECT_EQ(readFrames, std::vector<int>{12});
    EXPECT_NEAR(track.ValueAt(12), 4.0f, 1e-4f);
    EXPECT_NEAR(track.ValueAt(27), 7.0f, 1e-4f);
    EXPECT_EQ(track.Last(), 10.0f);
}

// The press animation: shrink, then a second tween on the same channel started from the first
// one's completion.
TEST_F(TweenTest, ChainStartedFromCompletionBeginsInTheNextUpdate) {
    Track second;
    std::vector<std::string> log;
    TweenDesc first;
    first.channel = 1;
    first.duration = 0.1f;
    first.onComplete = {
        watcher_, [&] {
            // The finished tween is already gone when its completion runs, so the owner reads as
            // idle and the new tween has nothing to replace on the channel.
            log.push_back("first done, owner busy: " + std::to_string(tweens_.HasTweens(a_)));
            TweenDesc next = Tracked(second, 0.9f, 1.0f, 0.3f);
            next.channel = 1;
            next.ease = Ease::OutElastic;
            tweens_.Start(a_, std::move(next));
        }};
    tweens_.Start(a_, std::move(first));

    RunFrames(6);
    EXPECT_EQ(log, std::vector<std::string>{"first done, owner busy: 0"});
    EXPECT_TRUE(second.updates.empty());
    RunFrames(30);
    // Started during frame 6, the second tween waits for the next update: 18 frames from 7 to 24.
    EXPECT_EQ(second.FirstUpdateFrame(), 7);
    EXPECT_EQ(second.completions, std::vector<int>{24});
}

// The id is captured by reference and filled in after Start returns, which works because
// completions run only in a later update. Stopping the tween that is completing must do nothing,
// and the sibling, started first, has already had its step in frame 6.
TEST_F(TweenTest, CompletionMayStopItsOwnerAndItsOwnTween) {
    Track sibling;
    tweens_.Start(a_, Tracked(sibling, 0, 1, 1.0f));
    int completions = 0;
    TweenManager::Id self = 0;
    TweenDesc desc;
    desc.duration = 0.1f;
    desc.onComplete = {watcher_, [&] {
                           ++completions;
                           tweens_.Stop(self);
                           tweens_.StopOwner(a_);
                       }};
    self = tweens_.Start(a_, std::move(desc));

    RunFrames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sibling.updates.size(), 6u);
    EXPECT_EQ(tweens_.Count(), 0u);
}

// Tweens step in the order they were started, which decides who still moves in frame 5: the
// earlier one has stepped and the later one has not.
TEST_F(TweenTest, StepMayStopOrReplaceTweensAroundIt) {
    Track earlier, self, later;
    const auto earlierId = tweens_.Start(b_, Tracked(earlier, 0, 1, 1.0f));
    TweenDesc desc = Tracked(self, 0, 1, 1.0f);
    desc.channel = 1;
    TweenManager::Id laterId = 0;
    desc.onUpdate = [&](const TweenValue& v) {
        self.updates.emplace_back(frame_, v);
        if (frame_ == 5) {
            tweens_.Stop(earlierId);
            tweens_.Stop(laterId);
            TweenDesc replacement;
            replacement.channel = 1;
            replacement.duration = 1.0f;
            // This removes the tween whose callback is still running. The new one lasts 60 frames,
            // well inside the 120 run here.
            tweens_.Start(a_, std::move(replacement));  // replaces this very tween
        }
    };
    tweens_.Start(a_, std::move(desc));
    laterId = tweens_.Start(b_, Tracked(later, 0, 1, 1.0f));

    RunFrames(120);
    EXPECT_EQ(earlier.updates.size(), 5u);  // stepped before the stop in frame 5
    EXPECT_EQ(later.updates.size(), 4u);    // stopped before its step in frame 5
    EXPECT_EQ(self.updates.size(), 5u);
    EXPECT_TRUE(self.completions.empty());
    EXPECT_EQ(tweens_.Count(), 0u);  // the replacement ran its own second to the end
}

// A stop during the last step wins over the completion that would follow it.
TEST_F(TweenTest, FinalStepThatStopsItsOwnerSkipsTheCompletion) {
    Track track;
    TweenDesc desc = Tracked(track, 0, 1, 0.1f);
    desc.onUpdate = [&](const TweenValue& v) {
        track.updates.emplace_back(frame_, v);
        // The exact comparison relies on the last step giving the target itself.
        if (v[0] == 1.0f) tweens_.StopOwner(a_);
    };
    tweens_.Start(a_, std::move(desc));
    RunFrames(20);
    EXPECT_EQ(track.updates.size(), 6u);
    EXPECT_TRUE(track.completions.empty());
}

// The callback goes on using its captures after Clear has removed its own tween, so the manager
// must keep the callback alive until it returns, and its list must stand growing by 100 during an
// update.
TEST_F(TweenTest, CallbacksMayClearAndStartManyTweens) {
    // Sized once and never resized, because the callbacks hold references to its elements.
    std::vector<Track> started(100);
    TweenDesc desc;
    desc.duration = 1.0f;
    desc.onUpdate = [&](const TweenValue&) {
        tweens_.Clear();
        for (Track& track : started) tweens_.Start(b_, Tracked(track, 0, 1, 0.05f));
        EXPECT_EQ(tweens_.Count(), started.size());
    };
    tweens_.Start(a_, std::move(desc));

    RunFrames(1);
    // Tweens started during an update are not stepped in it. Their 3 frames are therefore 2, 3 and
    // 4.
    EXPECT_TRUE(started.front().updates.empty());
    EXPECT_FALSE(tweens_.HasTweens(a_));
    RunFrames(3);
    for (const Track& track : started) EXPECT_EQ(track.completions, std::vector<int>{4});
    EXPECT_EQ(tweens_.Count(), 0u);
}

// Ending the tween's owner stops the tween and drops its completion; ending only the completion's
// owner drops the completion while the tween runs on to its target.
TEST_F(TweenTest, OwnersThatEndTakeTheirTweensAndCompletionsWithThem) {
    Track ownerEnds, completionOwnerEnds;
    tweens_.Start(a_, Tracked(ownerEnds, 0, 1, 0.5f));
    Lifetime controller;  // moves b_'s object and wants to hear when it arrives
    TweenDesc desc = Tracked(completionOwnerEnds, 0, 1, 0.5f);
    desc.onComplete = {controller, [&] { completionOwnerEnds.completions.push_back(frame_); }};
    tweens_.Start(b_, std::move(desc));
    RunFrames(10);
    a_.End();
    controller.End();
    RunFrames(60);

    EXPECT_EQ(ownerEnds.updates.size(), 10u);
    EXPECT_TRUE(ownerEnds.completions.empty());
    EXPECT_EQ(completionOwnerEnds.Last(), 1.0f) << "the living object's tween runs on";
    EXPECT_TRUE(completionOwnerEnds.completions.empty());
    EXPECT_FALSE(tweens_.HasTweens(a_));
    EXPECT_EQ(tweens_.Count(), 0u);
}

// An id kept from a cleared tween must not match a newer one, so a late Stop cannot hit the wrong
// tween. Zero can stand for no tween because Start does not return it.
TEST_F(TweenTest, IdsAreNeverReusedAndZeroIsNone) {
    const auto first = tweens_.Start(a_, TweenDesc{});
    tweens_.Clear();
    const auto second = tweens_.Start(a_, TweenDesc{});
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_FALSE(tweens_.IsRunning(first));
    EXPECT_FALSE(tweens_.IsRunning(0));
    EXPECT_TRUE(tweens_.IsRunning(second));
}

}  // namespace
}  // namespace eng
