#pragma once
// The tweening facility: values of up to four components animated over time, one step per
// frame, with per-step and completion callbacks.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Ease.h"
#include "platform/engine/Lifetime.h"

namespace eng {

enum class LoopType { None, Restart, PingPong };

using TweenValue = std::array<float, 4>;

struct TweenDesc {
    // 0 runs beside anything. A positive channel is exclusive per owner: starting a tween on it
    // silently replaces the owner's running one there (no completion call).
    int channel = 0;
    // Components used in from/to (1-4); the others are passed on as `to` holds them.
    int dims = 1;
    TweenValue from{}, to{};
    // When set, `from` is read at the moment the delay ends, so a tween to a target starts from
    // wherever the object is by then.
    std::function<TweenValue()> fromGetter;
    float duration = 0, delay = 0;
    Ease ease = Ease::Linear;
    // Restart and PingPong repeat until stopped. A looping tween without a positive duration
    // has no cycle to repeat; it finishes like a one-shot tween.
    LoopType loop = LoopType::None;
    // Every frame while running (not during the delay), and with exactly `to` at the end.
    // Like fromGetter, it belongs to the tween's owner.
    std::function<void(const TweenValue&)> onUpdate;
    // Once, after the final onUpdate; never for looping, stopped or replaced tweens. It names
    // its own owner, which may differ from the tween's (a controller that moves another object).
    Callback<void()> onComplete;
};

// Owns the running tweens. Every tween belongs to an owner (the object it animates, or the
// component whose value it drives); stop, pause and resume work per owner, and a tween whose
// owner has ended is dropped without another call. Callbacks may start, stop and replace tweens
// (their own included) and clear the manager while Update runs; a tween started inside a
// callback takes its first step in the next Update.
class TweenManager {
  public:
    using Id = std::uint64_t;  // 0 is never a tween's id

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // 0 (nothing started) for an owner that has ended.
    Id Start(const Owner& owner, TweenDesc desc);
    // Advances every running, unpaused tween by DT seconds (a negative DT counts as 0).
    void Update(float dt);

    // Stopping never calls onComplete.
    void Stop(Id id);
    void StopOwner(const Owner& owner);
    void StopOwnerChannel(const Owner& owner, int channel);

    // Holds the owner's current tweens, delays included, where they are; tweens started later
    // run normally.
    void Pause(const Owner& owner);
    void Resume(const Owner& owner);

    bool IsRunning(Id id) const;
    bool IsPaused(Id id) const;
    bool HasTweens(const Owner& owner) const;
    std::size_t Count() const { return liveCount_; }
    void Clear();

  private:
    struct Entry;

    void Step(Entry& entry, double dt);
    void Finish(Entry& entry);
    void Kill(Entry& entry);
    void CompactIfIdle();
    const Entry* Find(Id id) const;

    // Entries stay in place while Update runs (removal is only marked), so indices and
    // pointers held across callbacks remain valid.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::size_t liveCount_ = 0;
    int updateDepth_ = 0;
    Id nextId_ = 1;
};

}  // namespace eng
