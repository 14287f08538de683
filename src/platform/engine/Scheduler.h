#pragma once
// Delayed calls of named operations: run a call after some seconds, cancel it by name, ask
// whether one is pending. Every call belongs to an owner and never runs once the owner has ended.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Lifetime.h"

namespace eng {

class Scheduler {
  public:
    // Each call is scheduled on its own: invoking a name twice runs it twice. Rescheduling is
    // Cancel followed by Invoke. A call made from inside a running call runs in a later Update,
    // even with 0 seconds.
    void Invoke(const Owner& owner, const std::string& name, float seconds,
                std::function<void()> fn);
    // Every pending call of that name for that owner.
    void Cancel(const Owner& owner, const std::string& name);
    void CancelAll(const Owner& owner);
    bool IsPending(const Owner& owner, const std::string& name) const;

    // Advances the clock by DT seconds (a negative DT counts as 0) and runs every due call in
    // due-time order, ties in scheduling order. A call cancelled by an earlier one, or whose
    // owner has ended (before or during this update), is dropped without running.
    void Update(float dt);

    double Now() const { return now_; }
    // Drops every pending call; the clock keeps its time.
    void Clear();
    // Pending calls. Objects and components cancel theirs as they end; a call of any other
    // owner that ended without cancelling counts until it falls due and is dropped.
    std::size_t Count() const { return liveCount_; }

  private:
    struct Call {
        Owner owner;
        std::string name;
        double due = 0;
        std::uint64_t order = 0;  // scheduling order, breaks ties of `due`
        std::function<void()> fn;
        bool alive = true;
    };

    void Drop(Call& call);
    void CompactIfIdle();

    // Calls stay in place while Update runs (removal is only marked), so indices stay valid.
    std::vector<Call> calls_;
    std::vector<std::size_t> due_;  // reused by Update
    std::size_t liveCount_ = 0;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
    int updateDepth_ = 0;
};

}  // namespace eng
