// Scene objects: a name, tag, layer, active flag, a transform, an ordered list
// of components and children (through the transform). Objects are owned by
// their engine; game code holds Ref<Object>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {

class Object final : public Tracked {
 public:
  // A new empty object in the current engine's active scene.
  static Object& Create(std::string name = "GameObject");

  ~Object() override;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The name cut at its first "(": an instantiated copy is named after its template.
  std::string_view baseName() const;

  const std::string& tag() const { return tag_; }
  // An unknown tag is refused with a logged error; the tag stays as it was.
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0 to 31; other values are refused and logged

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Survives scene loads. Marks the root of the object's hierarchy.
  void MarkPersistent();
  bool persistent() const;
  // The scene the object was made in (-1 for persistent objects made before any load).
  int sceneIndex() const { return sceneIndex_; }

  bool IsDestroying() const { return destroying_; }
  std::uint64_t creationId() const { return creationId_; }

  Transform& transform() const { return *transform_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // Adds a component made elsewhere (the component registry's factories).
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  // First component that is a T (through a base class too), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroying_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroying_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object and its parents, nearest first; only active objects.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Component;
  friend class Transform;

  Object(Engine& engine, std::string name, std::uint64_t creationId, int sceneIndex);
  Component& Attach(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy for this subtree after a change of the own
  // flag or of the parent, running wake, enable and disable calls.
  void RefreshActive();
  void SetActiveInHierarchy(bool active);
  template <class T, class Visit>
  bool VisitSubtree(bool includeInactive, Visit&& visit) const;

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  bool destroying_ = false;
  int sceneIndex_ = -1;
  std::uint64_t creationId_;
  std::size_t orderIndex_ = 0;  // place in the engine's creation-order list
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Destruction is deferred to the end of the frame; destroying twice is a no-op.
void Destroy(Object& object);
void Destroy(Component& component);
void Destroy(const Ref<Object>& object);

}  // namespace eng

#include "engine/core/transform.h"

namespace eng {

template <class T, class Visit>
bool Object::VisitSubtree(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy_) return false;
  if (visit(*this)) return true;
  for (int i = 0; i < transform_->childCount(); ++i) {
    if (transform_->GetChild(i).object().template VisitSubtree<T>(includeInactive, visit)) return true;
  }
  return false;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitSubtree<T>(includeInactive, [&](const Object& o) {
    found = o.GetComponent<T>();
    return found != nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitSubtree<T>(includeInactive, [&](const Object& o) {
    for (T* t : o.GetComponents<T>()) out.push_back(t);
    return false;
  });
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (!t->object().activeInHierarchy()) continue;
    if (T* found = t->object().GetComponent<T>()) return found;
  }
  return nullptr;
}

inline bool Component::isActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroying_ && object_ && object_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}

}  // namespace eng
