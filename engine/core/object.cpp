/*
 * Keeps an object's identity, active state and component list, and leaves wake calls, disable
 * calls and destruction to the engine. An object's own flag and its parent's effective state
 * combine into activeInHierarchy_; a change there runs through the components first and then down
 * the children. Game code called on the way may change the same object again, so the walks recheck
 * their state.
 */
#include "engine/core/object.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"

namespace eng {

Object& Object::Create(std::string name) { return Engine::Current().CreateObject(std::move(name)); }

Object::Object(Engine& engine, std::string name, std::uint64_t creationId, int sceneIndex)
    : engine_(&engine), name_(std::move(name)), sceneIndex_(sceneIndex), creationId_(creationId) {}

Object::~Object() = default;

// "Enemy(Clone)" gives "Enemy". The view points into name_, so it ends with a rename or the
// object.
std::string_view Object::baseName() const {
  std::string_view n = name_;
  auto cut = n.find('(');
  return cut == std::string_view::npos ? n : n.substr(0, cut);
}

void Object::SetTag(std::string_view tag) {
  if (!engine_->tagsAndLayers().IsTag(tag)) {
    Log::Error("Tag: " + std::string(tag) + " is not defined (object " + name_ + ")");
    return;
  }
  tag_ = std::string(tag);
}

void Object::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " is outside 0..31 (object " + name_ + ")");
    return;
  }
  layer_ = layer;
}

void Object::SetActive(bool active) {
  if (destroying_ || activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void Object::RefreshActive() {
  const Transform* parent = transform_->parent();
  bool desired = activeSelf_ && !destroying_ && (!parent || parent->object().activeInHierarchy());
  if (desired != activeInHierarchy_) SetActiveInHierarchy(desired);
}

void Object::SetActiveInHierarchy(bool active) {
  // Set before the calls, so game code and the children's RefreshActive see the new state.
  activeInHierarchy_ = active;
  // Calls may add components or children: walk by index and read sizes again.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroying_) continue;
    if (active) {
      engine_->WakeOrDefer(c);
      // The nested change has already walked the components and children; going on would apply an
      // outdated state.
      if (!activeInHierarchy_) return;  // a wake call deactivated the object again
    } else {
      engine_->Disable(c);
      engine_->sequences().StopOwnedBy(c);
      if (activeInHierarchy_) return;  // a disable call activated the object again
    }
  }
  // Each child weighs its own flag, so one switched off itself stays inactive, and its subtree is
  // not visited.
  for (int i = 0; i < transform_->childCount(); ++i) transform_->GetChild(i).object().RefreshActive();
}

void Object::MarkPersistent() {
  Transform& root = transform_->root();
  if (&root != transform_) {
    Log::Warning("MarkPersistent: " + name_ + " is not a root object; its root " +
                 root.object().name() + " is kept instead");
  }
  root.object().persistent_ = true;
}

// Read from the current root, so moving an object under another parent can change the answer.
bool Object::persistent() const {
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  return t->object().persistent_;
}

Component& Object::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner must be set before Register and the wake call, which may reach the object through
  // the component.
  c.object_ = this;
  components_.push_back(std::move(component));
  engine_->Register(c);
  if (activeInHierarchy_) engine_->WakeOrDefer(c);
  return c;
}

void Destroy(Object& object) { object.engine().Destroy(object); }
void Destroy(Component& component) { component.engine().Destroy(component); }
void Destroy(const Ref<Object>& object) {
  if (Object* o = object.get()) Destroy(*o);
}

}  // namespace eng
