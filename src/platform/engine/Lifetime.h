#pragma once
// Lifetimes of what runs later: tweens, delayed calls and SDK answers belong to an owner (an
// object, a component or a service holding a Lifetime) and never run once that owner has ended,
// whatever their callbacks capture.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

class GameObject;
class Component;

// Held by whatever owns tweens, delayed calls or callbacks. It ends when it is destroyed, or
// earlier through End (a component ends when its object is torn down, before it is freed).
class Lifetime {
  public:
    Lifetime();
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    void End() { m_token.reset(); }
    bool Alive() const { return m_token != nullptr; }

  private:
    friend class Owner;
    std::uint64_t m_key;
    // Held weakly by every Owner, so an owner outlives the memory of what it names safely.
    std::shared_ptr<const int> m_token;
};

// Names the lifetime a tween, a delayed call or a callback belongs to. Cheap to copy and safe to
// keep after the lifetime has ended: it then only answers that it is no longer alive.
class Owner {
  public:
    // Names no lifetime: never alive.
    Owner() = default;
    // Implicit, so that an owner is named by what holds the lifetime: Invoke(*this, ...).
    Owner(const Lifetime& lifetime) : m_key(lifetime.m_key), m_token(lifetime.m_token) {}
    Owner(const GameObject& object);
    Owner(const Component& component);

    bool Alive() const { return !m_token.expired(); }
    // The same lifetime (unique for the whole run, never reused like an address).
    bool operator==(const Owner& other) const { return m_key == other.m_key; }

  private:
    std::uint64_t m_key = 0;  // no lifetime has key 0
    std::weak_ptr<const int> m_token;
};

template <class Signature>
class Callback;

// A callback that runs only while its owner is alive; an answer that arrives after its owner
// has ended is dropped. A default-constructed callback is none and does nothing.
template <class... Args>
class Callback<void(Args...)> {
  public:
    Callback() = default;
    template <class Fn>
    Callback(Owner owner, Fn&& fn) : m_owner(std::move(owner)), m_fn(std::forward<Fn>(fn)) {}

    void operator()(Args... args) const {
        if (m_fn && m_owner.Alive()) m_fn(std::forward<Args>(args)...);
    }
    // Whether a function was given (its owner may have ended since).
    explicit operator bool() const { return static_cast<bool>(m_fn); }

  private:
    Owner m_owner;
    std::function<void(Args...)> m_fn;
};

}  // namespace eng
