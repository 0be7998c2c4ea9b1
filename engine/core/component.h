// Components: the behaviour attached to scene objects, with the engine's
// lifecycle calls. Game components derive from Component and override the
// calls they need; the engine runs them in creation order (see docs/engine.md).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/ref.h"

namespace eng {

class Engine;
class Object;
class Transform;
class Collider;
struct Collision;
class Sequence;
struct SequenceHandle;

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  Object& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Timed sequences owned by this component. Starting on an inactive owner
  // is a logged no-op; deactivating or destroying the owner's object ends them.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  // Lifecycle. A component only needs to override what it uses; the base
  // versions of the per-step, per-frame and late calls take the component
  // off the engine's lists after their first call.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // The registered type name (set by the component registry), for logs.
  std::string_view typeName() const { return typeName_; }
  // Grows with every object and component the engine makes; fixes result orders.
  std::uint64_t creationId() const { return creationId_; }

 private:
  friend class Object;
  friend class Engine;
  friend class ComponentRegistry;

  enum Pruned : std::uint8_t { kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4 };

  Object* object_ = nullptr;
  std::uint64_t creationId_ = 0;
  std::string_view typeName_ = "Component";
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool destroying_ = false;
  std::uint8_t pruned_ = 0;
  // Where the component sits in the engine's per-step, per-frame and late lists (-1: not there).
  std::int32_t listIndex_[3] = {-1, -1, -1};
};

}  // namespace eng
