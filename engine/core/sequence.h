// Timed sequences: C++20 coroutines owned by a component.
//
//   eng::Sequence Blink() {
//     co_await eng::Seconds(0.5f);   // scaled game time
//     co_await eng::NextFrame();
//     co_await Fade();               // another sequence, run to its end first
//   }
//   StartSequence(Blink());
//
// A sequence runs at once up to its first wait. Waits resume at fixed points
// of the frame: NextStep after a physics step; NextFrame, Seconds, RealSeconds
// and Until after the per-frame calls, in a later frame than the one that
// began the wait; EndOfFrame after rendering.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

struct SequenceContext;

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    SequenceContext* context = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;

  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence inside another runs it as a child: the parent goes on
  // when the child ends; a failure in the child reaches the parent.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }
  ChildAwaiter operator co_await() & { return ChildAwaiter{handle_}; }

 private:
  friend class SequenceScheduler;
  explicit Sequence(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct SequenceHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

enum class WaitKind { None, NextStep, NextFrame, Seconds, RealSeconds, Until, EndOfFrame };

struct WaitAwaiter {
  WaitKind kind;
  double amount = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitAwaiter NextStep() { return {WaitKind::NextStep, 0, {}}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline WaitAwaiter Seconds(double seconds) { return {WaitKind::Seconds, seconds, {}}; }
inline WaitAwaiter RealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline WaitAwaiter Until(std::function<bool()> predicate) {
  return {WaitKind::Until, 0, std::move(predicate)};
}
// Waits for anything with isDone(), such as a background scene load. The
// operation must outlive the wait.
template <class Operation>
  requires requires(const Operation& op) { { op.isDone() } -> std::convertible_to<bool>; }
WaitAwaiter WaitFor(const Operation& operation) {
  return Until([&operation] { return operation.isDone(); });
}

}  // namespace eng
