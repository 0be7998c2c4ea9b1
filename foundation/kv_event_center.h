// The process-wide event hub. A listener registers a callback under an event
// name; a sender raises the name with 0 to 5, or 7, values; every callback
// under that name runs at once, in registration order, before the send
// returns. Main thread only: nested sends are the only re-entry.
//
// Sending and listening through the typed ids of foundation/event_catalogue.h
// checks the payload at compile time; the name-based calls check it when they
// run, exactly (no conversion between payload types), and raise
// KvEventTypeMismatch on a record of another kind.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/delegate.h"
#include "foundation/event_id.h"
#include "foundation/kv_base_event.h"
#include "foundation/kv_event_kinds.h"
#include "foundation/kv_event_traits.h"
#include "foundation/kv_event_type_mismatch.h"
#include "foundation/parked_removals.h"

class KvEventCenter {
 public:
  // The one hub of the process, made on the first call.
  static KvEventCenter& Instance();
  // Makes this hub what a new one is: no listeners, nothing parked. Never
  // during a send; the tests' singleton reset (kv::ResetAllSingletons) calls it.
  void ResetToFresh();

  KvEventCenter(const KvEventCenter&) = delete;
  KvEventCenter& operator=(const KvEventCenter&) = delete;
  ~KvEventCenter();

  // --- By name ---------------------------------------------------------------

  // Appends a record; the same callback registered twice runs twice per send.
  // An empty callback is refused with a logged error.
  template <class... Ts>
  requires kv::HubArity<sizeof...(Ts)>
  void AddListener(std::string_view name, eng::Delegate<void(Ts...)> callback);

  // SendEvent<float, eng::NetworkInstanceId>("netUI_UpdateHp", hp, id): the
  // payload types are spelled out; the values follow, then optionally a
  // callback run after each listener.
  template <class... Ts, class... Args>
  requires kv::HubArity<sizeof...(Ts)> &&
      kv::detail::SendArgsFit<kv::detail::Payload<Ts...>, Args...>
  void SendEvent(std::string_view name, Args&&... args);

  // Removes the first record whose callback equals `callback` (same target and
  // method). Only 0 to 3 values: longer registrations last for the process.
  template <class... Ts>
  requires(sizeof...(Ts) <= 3) void RemoveListener(std::string_view name,
                                                   const eng::Delegate<void(Ts...)>& callback);

  // --- By typed id -------------------------------------------------------------

  template <kv::FixedString N, class... Ts, class F>
  requires kv::detail::ListenerFits<F, Ts...>
  void AddListener(kv::EventId<N, Ts...> id, F&& callback) {
    AddListener<Ts...>(id.name, eng::Delegate<void(Ts...)>(std::forward<F>(callback)));
  }

  template <kv::FixedString N, class... Ts, class C, class M>
  requires kv::detail::MethodFits<M, C, Ts...>
  void AddListener(kv::EventId<N, Ts...> id, C* target, M method) {
    AddListener<Ts...>(id.name, eng::Delegate<void(Ts...)>::Bind(target, method));
  }

  template <kv::FixedString N, class... Ts, class... Args>
  requires kv::detail::SendArgsFit<kv::detail::Payload<Ts...>, Args...>
  void SendEvent(kv::EventId<N, Ts...> id, Args&&... args) {
    SendWith<Ts...>(FindTyped(id.key), id.name, args...);
  }

  // Exactly the delegate type of the payload: a converted copy would never equal the registered
  // one.
  template <kv::FixedString N, class... Ts, class D>
  requires(sizeof...(Ts) <= 3) && std::same_as<D, eng::Delegate<void(Ts...)>> void RemoveListener(
                                      kv::EventId<N, Ts...> id, const D& callback) {
    RemoveListener<Ts...>(id.name, callback);
  }

  template <kv::FixedString N, class... Ts, class C, class M>
  requires(sizeof...(Ts) <= 3) && kv::detail::MethodFits<M, C, Ts...> void RemoveListener(
                                      kv::EventId<N, Ts...> id, C* target, M method) {
    RemoveListener<Ts...>(id.name, eng::Delegate<void(Ts...)>::Bind(target, method));
  }

 protected:
  // Game code reaches the hub through Instance(); tests make their own.
  KvEventCenter() = default;

 private:
  using List = std::vector<std::unique_ptr<KvBaseEvent>>;
  using Removals = kv::ParkedRemovals<List::value_type>;

  // Typed ids bring their hash made at compile time; names by text are hashed once per call.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return kv::HashName(name); }
    std::size_t operator()(const kv::HashedName& key) const { return key.hash; }
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    bool operator()(const kv::HashedName& a, std::string_view b) const { return a.name == b; }
    bool operator()(std::string_view a, const kv::HashedName& b) const { return a == b.name; }
  };

  // One dispatch of one record; leaves OnDispatched empty also when a listener throws.
  template <class Record>
  class DispatchStep {
   public:
    DispatchStep(Record& record, const kv::DispatchedCallback* after) : record_(record) {
      record_.OnDispatched = after;
    }
    ~DispatchStep() {
      record_.OnDispatched = nullptr;
      if constexpr (!std::is_same_v<Record, KvBaseEvent>) record_.ForgetBorrowed();
    }
    DispatchStep(const DispatchStep&) = delete;
    DispatchStep& operator=(const DispatchStep&) = delete;

   private:
    Record& record_;
  };

  // `list` is the name's list, or nullptr when the name was never registered.
  template <class... Ts, class... Args>
  void SendWith(List* list, std::string_view name, Args&... args);
  template <class... Ts, class... Vs>
  void Send(List* list, std::string_view name, const kv::DispatchedCallback* after,
            const Vs&... values);

  List& ListFor(std::string_view name);  // made on first use
  List* Find(std::string_view name);     // nullptr: never registered
  List* Find(kv::HashedName key);
  // A typed id's key is one object for the whole program, so its address finds
  // the list again without hashing or comparing the name.
  List* FindTyped(const kv::HashedName& key) {
    CachedList& slot = typedCache_[key.hash % typedCache_.size()];
    if (slot.key == &key) return slot.list;
    List* list = Find(key);
    if (list) slot = {&key, list};  // lists never leave the map, so this never dangles
    return list;
  }

  static void ReportEmptyCallback(std::string_view name);
  static void ReportSendUnregistered(std::string_view name);
  static void ReportRemoveUnregistered(std::string_view name);

  // A name's list is made by its first registration and never leaves the map,
  // also when it becomes empty. The map is node-based: a list stays where it
  // is while other names are added during a send.
  std::unordered_map<std::string, List, NameHash, NameEqual> eventDic;
  // Records removed during a send are kept until the outermost send ends,
  // since one of them may be running its own callback.
  Removals removed_;

  struct CachedList {
    const kv::HashedName* key = nullptr;
    List* list = nullptr;
  };
  std::array<CachedList, 64> typedCache_{};
};

template <class... Ts>
requires kv::HubArity<sizeof...(Ts)>
void KvEventCenter::AddListener(std::string_view name, eng::Delegate<void(Ts...)> callback) {
  if (!callback) {
    ReportEmptyCallback(name);
    return;
  }
  List& list = ListFor(name);
  list.push_back(std::make_unique<kv::EventKind<Ts...>>(std::string(name), std::move(callback)));
}

template <class... Ts, class... Args>
requires kv::HubArity<sizeof...(Ts)> && kv::detail::SendArgsFit<kv::detail::Payload<Ts...>, Args...>
void KvEventCenter::SendEvent(std::string_view name, Args&&... args) {
  SendWith<Ts...>(Find(kv::HashedName{name, kv::HashName(name)}), name, args...);
}

template <class... Ts, class... Args>
void KvEventCenter::SendWith(List* list, std::string_view name, Args&... args) {
  if constexpr (sizeof...(Args) == sizeof...(Ts)) {
    Send<Ts...>(list, name, nullptr, args...);
  } else {
    auto all = std::forward_as_tuple(args...);
    // Binding a lambda here makes one std::function for the whole send.
    const kv::DispatchedCallback& after = std::get<sizeof...(Ts)>(all);
    // An empty callback (nullptr, {}) is how a sender says "none"; calling it
    // would fail after the first listener and cut the send short.
    const kv::DispatchedCallback* afterEach = after ? &after : nullptr;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      Send<Ts...>(list, name, afterEach, std::get<I>(all)...);
    }
    (std::make_index_sequence<sizeof...(Ts)>{});
  }
}

template <class... Ts, class... Vs>
void KvEventCenter::Send(List* list, std::string_view name, const kv::DispatchedCallback* after,
                         const Vs&... values) {
  if (!list) {
    ReportSendUnregistered(name);
    return;
  }
  const Removals::Walk walk(removed_);
  // The length is read again before every step and the index only grows: a
  // listener added now runs later in this send, and removing a record at or
  // before the current index skips the record right after it.
  for (std::size_t i = 0; i < list->size(); ++i) {
    KvBaseEvent& base = *(*list)[i];
    if constexpr (sizeof...(Ts) == 0) {
      // The parameterless form dispatches every record under the name.
      DispatchStep<KvBaseEvent> step(base, after);
      base.Dispatch();
    } else {
      using Kind = kv::EventKind<Ts...>;
      if (!base.Is<Kind>()) throw KvEventTypeMismatch(name, i);
      Kind& record = static_cast<Kind&>(base);
      record.Store(values...);
      DispatchStep<Kind> step(record, after);
      record.Dispatch();
    }
  }
}

template <class... Ts>
requires(sizeof...(Ts) <=
         3) void KvEventCenter::RemoveListener(std::string_view name,
                                               const eng::Delegate<void(Ts...)>& callback) {
  List* list = Find(name);
  if (!list) {
    ReportRemoveUnregistered(name);
    return;
  }
  using Kind = kv::EventKind<Ts...>;
  for (std::size_t i = 0; i < list->size(); ++i) {
    KvBaseEvent& base = *(*list)[i];
    if (!base.Is<Kind>()) throw KvEventTypeMismatch(name, i);
    // A registration whose target is gone still matches its own delegate and
    // can be taken out; a new object at the same address never matches it,
    // since delegates compare the targets' handles, not only their addresses.
    if (static_cast<const Kind&>(base).theCallback == callback) {
      removed_.Remove(*list, i);
      return;
    }
  }
}
