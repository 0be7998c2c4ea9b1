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
#include <cstdint>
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
#include "foundation/listener_list.h"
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
  using List = kv::ListenerList;
  using Removals = kv::ParkedRemovals<List::Record>;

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

  struct CachedText;
  List& ListFor(std::string_view name);  // made on first use
  List* Find(kv::HashedName key);        // nullptr: never registered
  // A name given as text is most often a literal, whose characters stay at
  // one address: the list is found again there, after a comparison of the
  // text (the same address may hold another name by now), without hashing.
  List* Find(std::string_view name) {
    CachedText& slot = textCache_[(reinterpret_cast<std::uintptr_t>(name.data()) / 8 + name.size()) %
                                  textCache_.size()];
    if (slot.data == name.data() && slot.key && *slot.key == name) return slot.list;
    return FindAndRemember(name, slot);
  }
  List* FindAndRemember(std::string_view name, CachedText& slot);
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
  struct CachedText {
    const char* data = nullptr;
    const std::string* key = nullptr;  // the name as the map holds it
    List* list = nullptr;
  };
  std::array<CachedText, 64> textCache_{};
};

template <class... Ts>
requires kv::HubArity<sizeof...(Ts)>
void KvEventCenter::AddListener(std::string_view name, eng::Delegate<void(Ts...)> callback) {
  if (!callback) {
    ReportEmptyCallback(name);
    return;
  }
  List& list = ListFor(name);
  using Kind = kv::EventKind<Ts...>;
  const std::size_t identity = callback.IdentityHash();
  list.Append(std::make_unique<Kind>(std::string(name), std::move(callback)), identity, List::KindOf<Kind>());
}

template <class... Ts, class... Args>
requires kv::HubArity<sizeof...(Ts)> && kv::detail::SendArgsFit<kv::detail::Payload<Ts...>, Args...>
void KvEventCenter::SendEvent(std::string_view name, Args&&... args) {
  SendWith<Ts...>(Find(name), name, args...);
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
  // As a walk by index that reads the length again before every step: a
  // listener added now runs later in this send, and removing a record at or
  // before the current one skips the record right after it.
  List::Walk records(*list);
  while (KvBaseEvent* next = records.Next()) {
    KvBaseEvent& base = *next;
    const std::size_t i = records.index();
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
  // A registration whose target is gone still matches its own delegate and
  // can be taken out; a new object at the same address never matches it,
  // since delegates compare the targets' handles, not only their addresses.
  auto matches = [&callback](const KvBaseEvent& base) {
    return static_cast<const Kind&>(base).theCallback == callback;
  };
  std::size_t slot = List::npos;
  if (list->AllOfKind(List::KindOf<Kind>())) {
    slot = list->FirstWith(callback.IdentityHash(), matches);
  } else {
    // A record of another kind before the first match is an error, as a walk
    // from the front would meet it.
    for (std::size_t s = 0, i = 0; s < list->slotCount(); ++s) {
      const KvBaseEvent* base = list->At(s);
      if (!base) continue;
      if (!base->Is<Kind>()) throw KvEventTypeMismatch(name, i);
      if (matches(*base)) {
        slot = s;
        break;
      }
      ++i;
    }
  }
  if (slot != List::npos) removed_.RemoveWith([&] { return list->TakeAt(slot); });
}
