#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/guard.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_ || !object_->activeInHierarchy() || destroying_) return;
  Engine& e = engine();
  if (enabled) {
    if (!e.constructing()) e.Wake(*this);
  } else if (enableCalled_) {
    enableCalled_ = false;
    Guarded(typeName_, [this] { OnDisable(); });
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  return engine().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { engine().sequences().Stop(handle); }
void Component::StopAllSequences() { engine().sequences().StopOwnedBy(*this); }

void Component::FixedUpdate() { pruned_ |= kNoFixedUpdate; }
void Component::Update() { pruned_ |= kNoUpdate; }
void Component::LateUpdate() { pruned_ |= kNoLateUpdate; }

}  // namespace eng
