/*
 * Passes a component's requests on to its object, the engine and the sequence runner, and turns
 * changes of the enabled flag into wake or disable calls.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new flag is kept even when no call follows; Wake reads it before calling OnEnable.
  if (!object_ || !object_->activeInHierarchy() || destroying_) return;
  Engine& e = engine();
  if (enabled) {
    // Inside a construction the enable call waits for its end, like those of new components.
    e.WakeOrDefer(*this);
  } else {
    e.Disable(*this);
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  return engine().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { engine().sequences().Stop(handle); }
void Component::StopAllSequences() { engine().sequences().StopOwnedBy(*this); }

// Engine::RunList tests this flag after the call and drops the component, so an override that
// calls the base version is dropped too.
void Component::FixedUpdate() { pruned_ |= kNoFixedUpdate; }
void Component::Update() { pruned_ |= kNoUpdate; }
void Component::LateUpdate() { pruned_ |= kNoLateUpdate; }

}  // namespace eng
