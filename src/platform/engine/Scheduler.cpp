#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {

// Frame times add up with rounding error; a call due within this of the clock is due, so a
// 0.2 s call runs on frame 12 of 1/60 s and not on frame 13.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

void Scheduler::Invoke(const Owner& owner, const std::string& name, float seconds,
                       std::function<void()> fn) {
    if (!owner.Alive()) return;  // an owner being torn down starts nothing new
    const double delay = seconds > 0 ? static_cast<double>(seconds) : 0.0;
    calls_.push_back(Call{owner, name, now_ + delay, nextOrder_++, std::move(fn), true});
    ++liveCount_;
}

void Scheduler::Cancel(const Owner& owner, const std::string& name) {
    for (Call& call : calls_) {
        if (call.owner == owner && call.name == name) Drop(call);
    }
    CompactIfIdle();
}

void Scheduler::CancelAll(const Owner& owner) {
    for (Call& call : calls_) {
        if (call.owner == owner) Drop(call);
    }
    CompactIfIdle();
}

bool Scheduler::IsPending(const Owner& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return call.alive && call.owner == owner && call.name == name && call.owner.Alive();
    });
}

void Scheduler::Update(float dt) {
    if (dt > 0) now_ += static_cast<double>(dt);
    ++updateDepth_;

    // The due list is taken before any call runs, so calls scheduled by them wait for a later
    // Update whatever their delay.
    std::vector<std::size_t> due;
    due.swap(due_);  // a nested Update gets a list of its own
    due.clear();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& call = calls_[i];
        if (call.alive && call.due <= now_ + kTimeEpsilon) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        const Call& left = calls_[a];
        const Call& right = calls_[b];
        if (left.due != right.due) return left.due < right.due;
        return left.order < right.order;
    });

    for (const std::size_t index : due) {
        Call& call = calls_[index];
        if (!call.alive) continue;  // cancelled by an earlier call
        if (!call.owner.Alive()) {  // its owner has ended (perhaps in an earlier call)
            Drop(call);
            continue;
        }
        // Taken out before it runs: the call may schedule more (growing calls_) or ask whether
        // its own name is still pending.
        auto fn = std::move(call.fn);
        Drop(call);
        if (fn) fn();
    }

    due_.swap(due);
    --updateDepth_;
    CompactIfIdle();
}

void Scheduler::Clear() {
    for (Call& call : calls_) Drop(call);
    CompactIfIdle();
}

void Scheduler::Drop(Call& call) {
    if (!call.alive) return;
    call.alive = false;
    call.fn = nullptr;
    --liveCount_;
}

void Scheduler::CompactIfIdle() {
    if (updateDepth_ > 0) return;
    std::erase_if(calls_, [](const Call& call) { return !call.alive; });
}

}  // namespace eng
