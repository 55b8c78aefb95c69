#pragma once

#include <memory>

namespace engine {

// Lifetime token owned by every scene object and component. Handles keep a weak reference to it,
// so they read empty as soon as the target is destroyed.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  void end() { token_.reset(); }
  bool alive() const { return token_ != nullptr; }
  std::weak_ptr<char> watch() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

// Weak, non-owning reference to a scene object or component.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {  // NOLINT: implicit from a live target is the common case
    if (target != nullptr) {
      ptr_ = target;
      token_ = target->lifetime().watch();
    }
  }
  Handle(T& target) : Handle(&target) {}  // NOLINT
  template <class U>
  Handle(const Handle<U>& other) : ptr_(other.get()) {  // NOLINT: upcast
    if (ptr_ != nullptr) token_ = other.token();
  }

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool empty() const { return get() == nullptr; }
  void reset() { *this = Handle(); }

  const std::weak_ptr<char>& token() const { return token_; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace engine
