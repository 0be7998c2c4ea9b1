// A callback with an identity. Two delegates are equal when they call the same
// method on the same target (or are copies of the same function delegate), so
// lists of callbacks can remove "the same callback" again. A delegate bound to
// a scene object or component knows when that target is gone: IsTargetAlive()
// turns false and callers skip it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/ref.h"

namespace eng {

namespace detail {
inline std::uint64_t NextDelegateId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  // A function, lambda or functor. Equal only to copies of this delegate.
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
  Delegate(F&& function) : call_(std::forward<F>(function)), id_(detail::NextDelegateId()) {}

  // A function whose life is tied to `owner`: skipped once the owner is destroyed.
  template <class F>
  static Delegate Owned(const Tracked& owner, F&& function) {
    Delegate d(std::forward<F>(function));
    d.owner_ = owner.handle();
    d.tracked_ = true;
    return d;
  }

  // `method` on `target`. Equal to every other delegate of the same method and target.
  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  static Delegate Bind(C* target, M method) {
    Delegate d;
    d.call_ = [target, method](Args... args) -> R {
      return (target->*method)(std::forward<Args>(args)...);
    };
    d.target_ = static_cast<const void*>(target);
    static_assert(sizeof(M) <= sizeof(d.method_), "method pointer too large");
    std::memcpy(d.method_.data(), &method, sizeof(M));
    d.methodSize_ = sizeof(M);
    if constexpr (std::is_base_of_v<Tracked, C>) {
      d.owner_ = static_cast<const Tracked*>(target)->handle();
      d.tracked_ = true;
    }
    return d;
  }

  R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }
  explicit operator bool() const { return static_cast<bool>(call_); }

  // False once the bound target (or owner) has been destroyed.
  bool IsTargetAlive() const { return !tracked_ || detail::IsAlive(owner_); }

  // Equal delegates hash alike, so a long list of callbacks can find "the
  // same callback" again without comparing it with every one.
  std::size_t IdentityHash() const {
    if (!target_) return std::hash<std::uint64_t>{}(id_);
    std::size_t h = std::hash<const void*>{}(target_);
    auto mix = [&h](std::uint64_t v) {
      h ^= std::hash<std::uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    mix((static_cast<std::uint64_t>(owner_.index) << 32) | owner_.generation);
    for (std::size_t i = 0; i < methodSize_; ++i) mix(method_[i]);
    return h;
  }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a.target_ || b.target_) {
      // The handle tells apart a destroyed target from a new one at the same address.
      return a.target_ == b.target_ && a.owner_ == b.owner_ && a.methodSize_ == b.methodSize_ &&
             std::memcmp(a.method_.data(), b.method_.data(), a.methodSize_) == 0;
    }
    return a.id_ != 0 && a.id_ == b.id_;
  }

 private:
  std::function<R(Args...)> call_;
  const void* target_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  std::size_t methodSize_ = 0;
  std::uint64_t id_ = 0;
  HandleId owner_;
  bool tracked_ = false;
};

}  // namespace eng
