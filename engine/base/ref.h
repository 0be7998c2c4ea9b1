// Generation-checked weak handles. Anything that lives in a scene (objects and
// components) derives from Tracked; game code holds Ref<T> to it, never a raw
// pointer across frames. A Ref reads as empty once its target is destroyed.
#pragma once

#include <cstdint>
#include <type_traits>

namespace eng {

struct HandleId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never alive
  friend bool operator==(HandleId, HandleId) = default;
};

class Tracked;

namespace detail {
// The process-wide table of live handles. Main thread only.
HandleId AcquireHandle(Tracked* target);
void ReleaseHandle(HandleId id);
bool IsAlive(HandleId id);
Tracked* Resolve(HandleId id);
}  // namespace detail

class Tracked {
 public:
  Tracked() : handle_(detail::AcquireHandle(this)) {}
  virtual ~Tracked() { detail::ReleaseHandle(handle_); }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  HandleId handle() const { return handle_; }

 private:
  HandleId handle_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), id_(HandleOf(target)) {}
  Ref(T& target) : Ref(&target) {}

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.get()), id_(ptr_ ? other.handle() : HandleId{}) {}

  // The target, or nullptr once it is destroyed.
  T* get() const { return ptr_ && detail::IsAlive(id_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { *this = Ref(); }
  HandleId handle() const { return id_; }

  // Two refs are equal when they were made from the same target; a ref to a
  // destroyed target still equals other refs to it, and never equals a new one.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return id_ == other.handle();
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  static HandleId HandleOf(T* target) {
    if (!target) return {};
    if constexpr (std::is_base_of_v<Tracked, T>) {
      return static_cast<const Tracked*>(target)->handle();
    } else {
      const auto* tracked = dynamic_cast<const Tracked*>(target);
      return tracked ? tracked->handle() : HandleId{};
    }
  }

  T* ptr_ = nullptr;
  HandleId id_;
};

// Casts the target of a ref to a derived or sibling type; empty when it is not one.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace eng
