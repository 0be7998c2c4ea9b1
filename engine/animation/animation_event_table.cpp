/*
 * Stores clip-event handlers per object and delivers an event to the object's components. For each
 * component the registered handlers come first, and an operation from the registry is the
 * fallback. Handlers may change the table or destroy objects while they run, so delivery works on
 * handles and looks its position up again after each call.
 */
#include "engine/animation/animation_event_table.h"

#include <string>
#include <utility>

#include "engine/base/guard.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"

namespace eng {
namespace {

// Generation in the high half, index in the low: generation 2, index 5 gives 0x200000005. An
// object that reuses an index with a new generation therefore does not inherit the old one's
// handlers.
std::uint64_t KeyOf(const Object& object) {
  const HandleId id = object.handle();
  return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

// Nothing is converted between kinds except for Bool: a Float operation reads floatValue even if
// only intValue was set.
OperationArg ArgumentFor(OperationArgKind kind, const AnimationEventArg& e) {
  switch (kind) {
    case OperationArgKind::None: return std::monostate{};
    case OperationArgKind::Int: return e.intValue;
    case OperationArgKind::Float: return e.floatValue;
    case OperationArgKind::Bool: return e.intValue != 0;
    case OperationArgKind::String: return std::string(e.stringValue);
  }
  return std::monostate{};
}

}  // namespace

void AnimationEventTable::Register(Component& owner, std::string_view handler, AnimationEventHandler call) {
  if (!call || handler.empty()) return;
  // Entries of destroyed components are only skipped; clear them out now and then.
  if (entries_ >= sweepAt_) Sweep();
  byObject_[KeyOf(owner.object())].push_back({Ref<Component>(&owner), std::string(handler), std::move(call)});
  ++entries_;
}

void AnimationEventTable::Unregister(Component& owner) {
  auto it = byObject_.find(KeyOf(owner.object()));
  if (it == byObject_.end()) return;
  const HandleId id = owner.handle();
  entries_ -= std::erase_if(it->second, [id](const Entry& e) { return e.owner.handle() == id; });
  if (it->second.empty()) byObject_.erase(it);
}

void AnimationEventTable::Sweep() {
  for (auto it = byObject_.begin(); it != byObject_.end();) {
    entries_ -= std::erase_if(it->second, [](const Entry& e) { return !e.owner; });
    it = it->second.empty() ? byObject_.erase(it) : std::next(it);
  }
  // The threshold grows with the survivors, so sweeps stay rare: 100 live entries put the next one
  // at 264.
  sweepAt_ = entries_ * 2 + 64;
}

int AnimationEventTable::Deliver(Object& object, const AnimationEventArg& arg, const ComponentRegistry* registry) {
  const Ref<Object> self(&object);
  // Taken up front, because the object may be gone after a handler has run.
  const std::uint64_t key = KeyOf(object);
  // A snapshot: handlers may add, remove or destroy components as they run.
  std::vector<Ref<Component>> components;
  for (Component* c : object.GetComponents<Component>()) components.emplace_back(c);
  std::string where = "animation event " + std::string(arg.handler);
  int receivers = 0;
  for (const Ref<Component>& ref : components) {
    if (!self) break;
    Component* component = ref.get();
    if (!component) continue;
    bool handled = false;
    if (auto it = byObject_.find(key); it != byObject_.end()) {
      // By index: a handler may register more, which may move the list.
      for (std::size_t i = 0; i < it->second.size() && ref; ++i) {
        const Entry& entry = it->second[i];
        if (entry.owner.handle() != ref.handle() || entry.handler != arg.handler || !entry.owner) continue;
        // Copied because the handler may move or erase its own entry while it is running.
        AnimationEventHandler call = entry.call;
        Guarded(where, [&] { call(arg); });
        handled = true;
        // The old iterator may be invalid after the call: a registration can rehash the map and an
        // Unregister can erase the list.
        it = byObject_.find(key);
        if (it == byObject_.end()) break;
      }
    }
    // One component does not get both: the operation runs only if no registered handler took the
    // event.
    if (!handled && registry && ref) {
      if (auto op = registry->FindOperation(*component, arg.handler)) {
        op->Invoke(*component, ArgumentFor(op->arg, arg));
        handled = true;
      }
    }
    if (handled) ++receivers;
  }
  return receivers;
}

}  // namespace eng
