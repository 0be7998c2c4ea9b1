// The record kinds of the event hub, one per payload arity (there is no six).
// A kind is its exact ordered list of payload types: Event1<float> and
// Event1<int> are different kinds, and the hub converts nothing between them.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/base/delegate.h"
#include "foundation/kv_base_event.h"

namespace kv::detail {

// Listeners get copies of the stored values (the callbacks take them by value),
// so a nested send that stores new values in this record cannot change the
// arguments of a listener that is still running.
template <class Callback, class... Params>
void DispatchTo(const Callback& callback, const kv::DispatchedCallback* after,
                const Params&... params) {
  // A listener whose target object is gone is skipped; it keeps its place in the list.
  if (!callback.IsTargetAlive()) return;
  callback(params...);
  // `after` was read before the call: a nested send of the same record clears the field.
  if (after) (*after)();
}

// A raw pointer payload (the drag record of a pointer event) lives only as long
// as its send; a stale copy kept in the record would dangle.
template <class T>
void Forget(T& value) {
  if constexpr (std::is_pointer_v<T>) value = nullptr;
}

}  // namespace kv::detail

class Event0 final : public KvBaseEvent {
 public:
  using Callback = eng::Delegate<void()>;
  Event0(std::string name, Callback callback)
      : KvBaseEvent(std::move(name), KindTag<Event0>()), theCallback(std::move(callback)) {}

  void Store() {}
  void ForgetBorrowed() {}
  void Dispatch() override { kv::detail::DispatchTo(theCallback, OnDispatched); }

  Callback theCallback;
};

template <class T0>
class Event1 final : public KvBaseEvent {
 public:
  using Callback = eng::Delegate<void(T0)>;
  Event1(std::string name, Callback callback)
      : KvBaseEvent(std::move(name), KindTag<Event1>()), theCallback(std::move(callback)) {}

  template <class A0>
  void Store(A0&& v0) {
    Param0 = std::forward<A0>(v0);
  }
  void ForgetBorrowed() { kv::detail::Forget(Param0); }
  void Dispatch() override { kv::detail::DispatchTo(theCallback, OnDispatched, Param0); }

  Callback theCallback;
  T0 Param0{};
};

template <class T0, class T1>
class Event2 final : public KvBaseEvent {
 public:
  using Callback = eng::Delegate<void(T0, T1)>;
  Event2(std::string name, Callback callback)
      : KvBaseEvent(std::move(name), KindTag<Event2>()), theCallback(std::move(callback)) {}

  template <class A0, class A1>
  void Store(A0&& v0, A1&& v1) {
    Param0 = std::forward<A0>(v0);
    Param1 = std::forward<A1>(v1);
  }
  void ForgetBorrowed() {
    kv::detail::Forget(Param0);
    kv::detail::Forget(Param1);
  }
  void Dispatch() override { kv::detail::DispatchTo(theCallback, OnDispatched, Param0, Param1); }

  Callback theCallback;
  T0 Param0{};
  T1 Param1{};
};

template <class T0, class T1, class T2>
class Event3 final : public KvBaseEvent {
 public:
  using Callback = eng::Delegate<void(T0, T1, T2)>;
  Event3(std::string name, Callback callback)
      : KvBaseEvent(std::move(name), KindTag<Event3>()), theCallback(std::move(callback)) {}

  template <class A0, class A1, class A2>
  void Store(A0&& v0, A1&& v1, A2&& v2) {
    Param0 = std::forward<A0>(v0);
    Param1 = std::forward<A1>(v1);
    Param2 = std::forward<A2>(v2);
  }
  void ForgetBorrowed() {
    kv::detail::Forget(Param0);
    kv::detail::Forget(Param1);
    kv::detail::Forget(Param2);
  }
  void Dispatch() override {
    kv::detail::DispatchTo(theCallback, OnDispatched, Param0, Param1, Param2);
  }

  Callback theCallback;
  T0 Param0{};
  T1 Param1{};
  T2 Param2{};
};

template <class T0, class T1, class T2, class T3>
class Event4 final : public KvBaseEvent {
 public:
  using Callback = eng::Delegate<void(T0, T1, T2, T3)>;
  Event4(std::string name, Callback callback)
      : KvBaseEvent(std::move(name), KindTag<Event4>()), theCallback(std::move(callback)) {}

  template <class A0, class A1, class A2, class A3>
  void Store(A0&& v0, A1&& v1, A2&& v2, A3&& v3) {
    Param0 = std::forward<A0>(v0);
    Param1 = std::forward<A1>(v1);
    Param2 = std::forward<A2>(v2);
    Param3 = std::forward<A3>(v3);
  }
  void ForgetBorrowed() {
    kv::detail::Forget(Param0);
    kv::detail::Forget(Param1);
    kv::detail::Forget(Param2);
    kv::detail::Forget(Param3);
  }
  void Dispatch() override {
    kv::detail::DispatchTo(theCallback, OnDispatched, Param0, Param1, Param2, Param3);
  }

  Callback theCallback;
  T0 Param0{};
  T1 Param1{};
  T2 Param2{};
  T3 Param3{};
};

template <class T0, class T1, class T2, class T3, class T4>
class Event5 final : public KvBaseEvent {
 public:
  using Callback = eng::Delegate<void(T0, T1, T2, T3, T4)>;
  Event5(std::string name, Callback callback)
      : KvBaseEvent(std::move(name), KindTag<Event5>()), theCallback(std::move(callback)) {}

  template <class A0, class A1, class A2, class A3, class A4>
  void Store(A0&& v0, A1&& v1, A2&& v2, A3&& v3, A4&& v4) {
    Param0 = std::forward<A0>(v0);
    Param1 = std::forward<A1>(v1);
    Param2 = std::forward<A2>(v2);
    Param3 = std::forward<A3>(v3);
    Param4 = std::forward<A4>(v4);
  }
  void ForgetBorrowed() {
    kv::detail::Forget(Param0);
    kv::detail::Forget(Param1);
    kv::detail::Forget(Param2);
    kv::detail::Forget(Param3);
    kv::detail::Forget(Param4);
  }
  void Dispatch() override {
    kv::detail::DispatchTo(theCallback, OnDispatched, Param0, Param1, Param2, Param3, Param4);
  }

  Callback theCallback;
  T0 Param0{};
  T1 Param1{};
  T2 Param2{};
  T3 Param3{};
  T4 Param4{};
};

template <class T0, class T1, class T2, class T3, class T4, class T5, class T6>
class Event7 final : public KvBaseEvent {
 public:
  using Callback = eng::Delegate<void(T0, T1, T2, T3, T4, T5, T6)>;
  Event7(std::string name, Callback callback)
      : KvBaseEvent(std::move(name), KindTag<Event7>()), theCallback(std::move(callback)) {}

  template <class A0, class A1, class A2, class A3, class A4, class A5, class A6>
  void Store(A0&& v0, A1&& v1, A2&& v2, A3&& v3, A4&& v4, A5&& v5, A6&& v6) {
    Param0 = std::forward<A0>(v0);
    Param1 = std::forward<A1>(v1);
    Param2 = std::forward<A2>(v2);
    Param3 = std::forward<A3>(v3);
    Param4 = std::forward<A4>(v4);
    Param5 = std::forward<A5>(v5);
    Param6 = std::forward<A6>(v6);
  }
  void ForgetBorrowed() {
    kv::detail::Forget(Param0);
    kv::detail::Forget(Param1);
    kv::detail::Forget(Param2);
    kv::detail::Forget(Param3);
    kv::detail::Forget(Param4);
    kv::detail::Forget(Param5);
    kv::detail::Forget(Param6);
  }
  void Dispatch() override {
    kv::detail::DispatchTo(theCallback, OnDispatched, Param0, Param1, Param2, Param3, Param4,
                           Param5, Param6);
  }

  Callback theCallback;
  T0 Param0{};
  T1 Param1{};
  T2 Param2{};
  T3 Param3{};
  T4 Param4{};
  T5 Param5{};
  T6 Param6{};
};

namespace kv {

// The record kind for a list of payload types; six values has none.
template <class... Ts>
struct EventKindOf;
template <>
struct EventKindOf<> {
  using type = Event0;
};
template <class T0>
struct EventKindOf<T0> {
  using type = Event1<T0>;
};
template <class T0, class T1>
struct EventKindOf<T0, T1> {
  using type = Event2<T0, T1>;
};
template <class T0, class T1, class T2>
struct EventKindOf<T0, T1, T2> {
  using type = Event3<T0, T1, T2>;
};
template <class T0, class T1, class T2, class T3>
struct EventKindOf<T0, T1, T2, T3> {
  using type = Event4<T0, T1, T2, T3>;
};
template <class T0, class T1, class T2, class T3, class T4>
struct EventKindOf<T0, T1, T2, T3, T4> {
  using type = Event5<T0, T1, T2, T3, T4>;
};
template <class T0, class T1, class T2, class T3, class T4, class T5, class T6>
struct EventKindOf<T0, T1, T2, T3, T4, T5, T6> {
  using type = Event7<T0, T1, T2, T3, T4, T5, T6>;
};

template <class... Ts>
using EventKind = typename EventKindOf<Ts...>::type;

}  // namespace kv
