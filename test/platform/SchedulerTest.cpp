/*
 * Steps a Scheduler by hand and checks whether, when and in which order its delayed calls run. The
 * fixture holds one scheduler, two owners, a log and a frame counter: RunFrames advances the
 * counter and then the scheduler, and callbacks built by Logged append entries such as "check@12".
 * Comparing the whole log therefore tests order and timing together. At 60 frames a second a 0.1 s
 * delay falls due 6 frames after the Invoke. Cancelling, ending an owner and scheduling from
 * inside a running call are exercised the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Scheduler.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SchedulerTest : public ::testing::Test {
  protected:
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the update, so the first frame is 1 and a callback running inside
            // Update reads the number of its own frame.
            ++frame_;
            scheduler_.Update(kFrame);
        }
    }

    // A call that logs its label and the frame it ran in.
    std::function<void()> Logged(const std::string& label) {
        // The label is copied into the closure because the caller's string may be a temporary;
        // frame_ is reached through this and so is read when the call runs, not when it is
        // scheduled.
        return [this, label] { log_.push_back(label + "@" + std::to_string(frame_)); };
    }

    Scheduler scheduler_;
    std::vector<std::string> log_;
    int frame_ = 0;
    Lifetime a_, b_;
};

TEST_F(SchedulerTest, RunsOnTheFrameItFallsDue) {
    scheduler_.Invoke(a_, "Check", 0.2f, Logged("check"));
    scheduler_.Invoke(a_, "Late", 3.0f, Logged("late"));
    // 11 frames make 0.183 s, one frame short of the 0.2 s delay; frame 12 reaches it, and 3.0 s
    // is frame 180.
    RunFrames(11);
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(scheduler_.IsPending(a_, "Check"));
    RunFrames(200);
    EXPECT_EQ(log_, (std::vector<std::string>{"check@12", "late@180"}));
    EXPECT_FALSE(scheduler_.IsPending(a_, "Check"));
    EXPECT_EQ(scheduler_.Count(), 0u);
    EXPECT_NEAR(scheduler_.Now(), 211.0 / 60, 1e-4);
}

// Ten frames of 0.1f fall short of 1.0f by rounding; the call must not slip a frame.
TEST_F(SchedulerTest, FrameRoundingDoesNotDelayACall) {
    scheduler_.Invoke(a_, "Check", 0.3f, Logged("check"));
    scheduler_.Invoke(a_, "Hide", 1.0f, Logged("hide"));
    // The fixture's own counter drives the loop, so the logged frame numbers match the 0.1 s
    // steps.
    for (frame_ = 1; frame_ <= 10; ++frame_) scheduler_.Update(0.1f);
    EXPECT_EQ(log_, (std::vector<std::string>{"check@3", "hide@10"}));
}

TEST_F(SchedulerTest, DueCallsRunByDueTimeThenSchedulingOrder) {
    scheduler_.Invoke(a_, "Last", 0.5f, Logged("last"));
    scheduler_.Invoke(b_, "Tie", 0.2f, Logged("tie1"));
    scheduler_.Invoke(a_, "Tie", 0.2f, Logged("tie2"));
    scheduler_.Invoke(a_, "First", 0.1f, Logged("first"));
    scheduler_.Invoke(a_, "Tie", 0.2f, Logged("tie3"));
    frame_ = 1;
    // One step of a full second makes all five calls due together, leaving only due time (0.1,
    // then 0.2 three times, then 0.5) and scheduling order to sort them, whoever owns them.
    scheduler_.Update(1.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{"first@1", "tie1@1", "tie2@1", "tie3@1", "last@1"}));
}

TEST_F(SchedulerTest, SameNameTwiceRunsTwice) {
    scheduler_.Invoke(a_, "Play", 0.1f, Logged("one"));
    scheduler_.Invoke(a_, "Play", 0.3f, Logged("two"));
    RunFrames(10);
    // The first call ran on frame 6, so the name is still pending because of the second one, due
    // on frame 18.
    EXPECT_TRUE(scheduler_.IsPending(a_, "Play"));
    RunFrames(20);
    EXPECT_EQ(log_, (std::vector<std::string>{"one@6", "two@18"}));
}

TEST_F(SchedulerTest, CancelIsPerOwnerAndName) {
    scheduler_.Invoke(a_, "Play", 0.1f, Logged("a play 1"));
    scheduler_.Invoke(a_, "Play", 0.2f, Logged("a play 2"));
    scheduler_.Invoke(a_, "Other", 0.1f, Logged("a other"));
    scheduler_.Invoke(b_, "Play", 0.1f, Logged("b play"));
    scheduler_.Cancel(a_, "Play");
    scheduler_.Cancel(a_, "Missing");
    EXPECT_FALSE(scheduler_.IsPending(a_, "Play"));
    EXPECT_EQ(scheduler_.Count(), 2u);
    RunFrames(30);
    EXPECT_EQ(log_, (std::vector<std::string>{"a other@6", "b play@6"}));
}

TEST_F(SchedulerTest, CancelAllAndClearDropEverythingPending) {
    scheduler_.Invoke(a_, "One", 0.1f, Logged("a one"));
    scheduler_.Invoke(a_, "Two", 0.1f, Logged("a two"));
    scheduler_.Invoke(b_, "One", 0.1f, Logged("b one"));
    scheduler_.CancelAll(a_);
    RunFrames(10);
    EXPECT_EQ(log_, std::vector<std::string>{"b one@6"});

    scheduler_.Invoke(a_, "One", 0.1f, Logged("again"));
    scheduler_.Clear();
    RunFrames(10);
    EXPECT_EQ(log_.size(), 1u);
    EXPECT_EQ(scheduler_.Count(), 0u);
}

TEST_F(SchedulerTest, RescheduleIsCancelThenInvoke) {
    scheduler_.Invoke(a_, "Hide", 0.5f, Logged("early"));
    RunFrames(10);
    scheduler_.Cancel(a_, "Hide");
    scheduler_.Invoke(a_, "Hide", 0.5f, Logged("moved"));
    // The new delay counts from frame 10, so 30 more frames end at 40. The cancelled call would
    // have logged on frame 30.
    RunFrames(60);
    EXPECT_EQ(log_, std::vector<std::string>{"moved@40"});
}

TEST_F(SchedulerTest, CallMadeFromACallRunsInALaterUpdate) {
    scheduler_.Invoke(a_, "Outer", 0.1f, [this] {
        Logged("outer")();
        scheduler_.Invoke(a_, "Inner", 0.0f, Logged("inner"));
        EXPECT_TRUE(scheduler_.IsPending(a_, "Inner"));
    });
    RunFrames(6);
    EXPECT_EQ(log_, std::vector<std::string>{"outer@6"});
    scheduler_.Update(0.0f);  // no time has to pass
    EXPECT_EQ(log_, (std::vector<std::string>{"outer@6", "inner@6"}));
}

TEST_F(SchedulerTest, CallCancelledByAnEarlierCallOfTheSameUpdateDoesNotRun) {
    scheduler_.Invoke(a_, "Cancel", 0.1f, [this] {
        Logged("canceller")();
        scheduler_.Cancel(b_, "Victim");
    });
    // Same due time as the cancelling call but scheduled after it, so it is already due when it
    // gets cancelled.
    scheduler_.Invoke(b_, "Victim", 0.1f, Logged("victim"));
    scheduler_.Invoke(b_, "Survivor", 0.1f, Logged("survivor"));
    RunFrames(10);
    EXPECT_EQ(log_, (std::vector<std::string>{"canceller@6", "survivor@6"}));
}

// A repeated check that reschedules itself every 0.2 s until told to stop.
TEST_F(SchedulerTest, SelfReschedulingCheckRepeatsUntilCancelled) {
    std::vector<int> ranAt;
    std::function<void()> check = [&] {
        ranAt.push_back(frame_);
        // A call has left the pending list by the time its callback runs, so rescheduling under
        // the same name leaves one entry, not two.
        EXPECT_FALSE(scheduler_.IsPending(a_, "Check"));
        // The lambda reaches itself and ranAt by reference, so both locals must outlive the last
        // update that can run it.
        scheduler_.Invoke(a_, "Check", 0.2f, check);
    };
    scheduler_.Invoke(a_, "Check", 0.2f, check);

    RunFrames(60);
    EXPECT_EQ(ranAt, (std::vector<int>{12, 24, 36, 48, 60}));
    EXPECT_TRUE(scheduler_.IsPending(a_, "Check"));
    EXPECT_EQ(scheduler_.Count(), 1u);
    scheduler_.Cancel(a_, "Check");
    RunFrames(60);
    EXPECT_EQ(ranAt.size(), 5u);
}

TEST_F(SchedulerTest, CallsOfAnOwnerThatEndedNeverRun) {
    Lifetime victim;
    scheduler_.Invoke(b_, "Ender", 0.1f, [&] {
        Logged("ender")();
        victim.End();  // ends an owner whose call is due in this very update
    });
    scheduler_.Invoke(victim, "Due", 0.1f, Logged("victim"));
    scheduler_.Invoke(a_, "Later", 0.5f, Logged("a later"));
    // Ending the owner takes effect at once: the call stops being pending before another update
    // has run.
    a_.End();
    EXPECT_FALSE(scheduler_.IsPending(a_, "Later"));
    RunFrames(60);
    EXPECT_EQ(log_, std::vector<std::string>{"ender@6"});
    EXPECT_EQ(scheduler_.Count(), 0u);
}

TEST_F(SchedulerTest, ACallMaySchedulePlentyWhileItRuns) {
    int innerRuns = 0;
    scheduler_.Invoke(a_, "Fan", 0.0f, [&] {
        for (int i = 0; i < 200; ++i) scheduler_.Invoke(b_, "Inner", 0.0f, [&] { ++innerRuns; });
        Logged("fan")();  // still safe to use its own captures
    });
    RunFrames(1);
    // Zero-delay calls made during an update wait for the next one, so all 200 are still queued
    // after the first frame.
    EXPECT_EQ(innerRuns, 0);
    EXPECT_EQ(scheduler_.Count(), 200u);
    RunFrames(1);
    EXPECT_EQ(innerRuns, 200);
    EXPECT_EQ(log_, std::vector<std::string>{"fan@1"});
}

}  // namespace
}  // namespace eng
