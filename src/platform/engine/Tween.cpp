#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {
namespace {

// Frame times add up with rounding error; a tween whose end lies within this of the clock is
// finished, so a 0.3 s tween ends on frame 18 of 1/60 s and not on frame 19.
constexpr double kTimeEpsilon = 1e-5;

TweenValue Interpolate(const TweenValue& from, const TweenValue& to, int dims, float progress) {
    TweenValue value = to;
    for (int i = 0; i < dims; ++i) {
        value[i] = from[i] + (to[i] - from[i]) * progress;
    }
    return value;
}

}  // namespace

struct TweenManager::Entry {
    explicit Entry(const Owner& by) : owner(by) {}
    Id id = 0;
    Owner owner;
    TweenDesc desc;
    double elapsed = 0;  // seconds since start, delay included
    bool begun = false;  // the delay is over and `from` is fixed
    bool alive = true;
    bool paused = false;
};

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager::Id TweenManager::Start(const Owner& owner, TweenDesc desc) {
    if (!owner.Alive()) return 0;  // an owner being torn down starts nothing new
    if (desc.channel > 0) StopOwnerChannel(owner, desc.channel);
    desc.dims = std::clamp(desc.dims, 1, 4);
    if (!(desc.duration > 0)) desc.duration = 0;
    if (!(desc.delay > 0)) desc.delay = 0;
    if (desc.duration == 0) desc.loop = LoopType::None;

    auto entry = std::make_unique<Entry>(owner);
    entry->id = nextId_++;
    entry->desc = std::move(desc);
    const Id id = entry->id;
    entries_.push_back(std::move(entry));
    ++liveCount_;
    return id;
}

void TweenManager::Update(float dt) {
    const double step = dt > 0 ? static_cast<double>(dt) : 0.0;
    ++updateDepth_;
    // Tweens appended by callbacks lie past `count` and wait for the next Update.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (!entry.alive) continue;
        if (!entry.owner.Alive()) {
            Kill(entry);  // its owner ended: no further step, no completion
            continue;
        }
        if (!entry.paused) Step(entry, step);
    }
    --updateDepth_;
    CompactIfIdle();
}

void TweenManager::Step(Entry& entry, double dt) {
    TweenDesc& desc = entry.desc;
    entry.elapsed += dt;
    if (!entry.begun) {
        if (entry.elapsed + kTimeEpsilon < desc.delay) return;
        entry.begun = true;
        if (desc.fromGetter) {
            desc.from = desc.fromGetter();
            if (!entry.alive) return;
        }
    }

    const double active = std::max(0.0, entry.elapsed - desc.delay);
    const double duration = desc.duration;
    if (desc.loop == LoopType::None) {
        if (active + kTimeEpsilon >= duration) {
            Finish(entry);
            return;
        }
        const auto progress = static_cast<float>(active / duration);
        if (desc.onUpdate)
            desc.onUpdate(
                Interpolate(desc.from, desc.to, desc.dims, Evaluate(desc.ease, progress)));
        return;
    }

    // Cycle k covers the active time (k T, (k + 1) T], so the frame that lands on a turning
    // point shows the turning value exactly.
    const double cycle = std::max(0.0, std::ceil((active - kTimeEpsilon) / duration) - 1.0);
    double local = active - cycle * duration;
    if (local + kTimeEpsilon >= duration) local = duration;
    float progress = static_cast<float>(local / duration);
    const bool backwards = desc.loop == LoopType::PingPong && std::fmod(cycle, 2.0) == 1.0;
    if (backwards) progress = 1.0f - progress;
    if (desc.onUpdate)
        desc.onUpdate(Interpolate(desc.from, desc.to, desc.dims, Evaluate(desc.ease, progress)));
}

void TweenManager::Finish(Entry& entry) {
    TweenDesc& desc = entry.desc;
    if (desc.onUpdate) {
        const TweenValue end = desc.to;
        desc.onUpdate(end);
        if (!entry.alive) return;  // the last step stopped or replaced it
    }
    // Dead before the completion call, so the callback sees its owner without this tween and
    // may stop, replace or restart anything.
    Kill(entry);
    if (desc.onComplete) {
        const auto onComplete = std::move(desc.onComplete);
        onComplete();  // only while its own owner lives
    }
}

void TweenManager::Kill(Entry& entry) {
    if (!entry.alive) return;
    entry.alive = false;
    --liveCount_;
}

void TweenManager::CompactIfIdle() {
    if (updateDepth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return !entry->alive; });
}

void TweenManager::Stop(Id id) {
    for (auto& entry : entries_) {
        if (entry->id == id) Kill(*entry);
    }
    CompactIfIdle();
}

void TweenManager::StopOwner(const Owner& owner) {
    for (auto& entry : entries_) {
        if (entry->owner == owner) Kill(*entry);
    }
    CompactIfIdle();
}

void TweenManager::StopOwnerChannel(const Owner& owner, int channel) {
    for (auto& entry : entries_) {
        if (entry->owner == owner && entry->desc.channel == channel) Kill(*entry);
    }
    CompactIfIdle();
}

void TweenManager::Pause(const Owner& owner) {
    for (auto& entry : entries_) {
        if (entry->alive && entry->owner == owner) entry->paused = true;
    }
}

void TweenManager::Resume(const Owner& owner) {
    for (auto& entry : entries_) {
        if (entry->owner == owner) entry->paused = false;
    }
}

const TweenManager::Entry* TweenManager::Find(Id id) const {
    for (const auto& entry : entries_) {
        if (entry->id == id && entry->alive && entry->owner.Alive()) return entry.get();
    }
    return nullptr;
}

bool TweenManager::IsRunning(Id id) const {
    return Find(id) != nullptr;
}

bool TweenManager::IsPaused(Id id) const {
    const Entry* entry = Find(id);
    return entry != nullptr && entry->paused;
}

bool TweenManager::HasTweens(const Owner& owner) const {
    if (!owner.Alive()) return false;
    return std::any_of(entries_.begin(), entries_.end(), [&owner](const auto& entry) {
        return entry->alive && entry->owner == owner;
    });
}

void TweenManager::Clear() {
    for (auto& entry : entries_) Kill(*entry);
    CompactIfIdle();
}

}  // namespace eng
