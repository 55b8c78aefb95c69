#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A single-slot callback: setting it replaces the previous listener.
template <class... Args>
class Callback {
 public:
  void set(std::function<void(Args...)> fn) { fn_ = std::move(fn); }
  void clear() { fn_ = nullptr; }
  bool isSet() const { return static_cast<bool>(fn_); }
  // Calls the listener if one is set; returns whether one was.
  bool invoke(Args... args) const {
    if (!fn_) return false;
    auto fn = fn_;  // the listener may replace itself while running
    fn(args...);
    return true;
  }

 private:
  std::function<void(Args...)> fn_;
};

// A multi-subscriber event. A subscription made with an owner (a scene object or component) is
// dropped by itself once the owner is destroyed, so a forgotten unsubscribe never calls into a
// dead object.
template <class... Args>
class Event {
 public:
  using Id = uint64_t;

  Id subscribe(std::function<void(Args...)> fn) { return add(std::move(fn), nullptr, {}); }
  template <class Owner>
  Id subscribe(Owner& owner, std::function<void(Args...)> fn) {
    return add(std::move(fn), &owner, owner.lifetime().watch());
  }
  void unsubscribe(Id id) {
    for (auto& s : subs_)
      if (s.id == id) s.fn = nullptr;
    prune();
  }
  void unsubscribeOwner(const void* owner) {
    for (auto& s : subs_)
      if (s.owner == owner && owner != nullptr) s.fn = nullptr;
    prune();
  }
  void clear() { subs_.clear(); }
  size_t size() const {
    return static_cast<size_t>(std::count_if(subs_.begin(), subs_.end(), [](const Sub& s) {
      return s.fn && (!s.guarded || !s.guard.expired());
    }));
  }

  // Calls the subscribers in subscription order; those added meanwhile wait for the next call,
  // those removed meanwhile are skipped.
  void invoke(Args... args) {
    const Id last = nextId_;
    for (size_t i = 0; i < subs_.size(); ++i) {
      if (subs_[i].id >= last) break;
      if (!subs_[i].fn || (subs_[i].guarded && subs_[i].guard.expired())) continue;
      auto fn = subs_[i].fn;
      fn(args...);
    }
    prune();
  }

 private:
  struct Sub {
    Id id;
    std::function<void(Args...)> fn;
    const void* owner;
    std::weak_ptr<char> guard;
    bool guarded;
  };
  Id add(std::function<void(Args...)> fn, const void* owner, std::weak_ptr<char> guard) {
    const bool guarded = owner != nullptr;
    subs_.push_back(Sub{nextId_, std::move(fn), owner, std::move(guard), guarded});
    return nextId_++;
  }
  void prune() {
    std::erase_if(subs_, [](const Sub& s) { return !s.fn || (s.guarded && s.guard.expired()); });
  }

  std::vector<Sub> subs_;
  Id nextId_ = 1;
};

}  // namespace engine
