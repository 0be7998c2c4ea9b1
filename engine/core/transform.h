// Position, rotation and scale of an object, and its place in the hierarchy.
// Every object has exactly one, its first component. World values are cached
// and recomputed when the transform or one of its parents changes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class Space { World, Self };

class Transform;

// Hears which transforms moved, so that an engine module keeping its own copy
// of their poses (physics) updates only those instead of reading every
// transform it follows.
class TransformWatcher {
 public:
  // The world pose of the transform watched under `slot` changed, directly or
  // through a parent. Called at every change: the watcher folds repeats.
  virtual void TransformMoved(std::uint32_t slot) = 0;
  // The transform watched under `slot` is being destroyed.
  virtual void TransformGone(std::uint32_t slot) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  void SetLocalScale(float uniform) { SetLocalScale(Vector3{uniform, uniform, uniform}); }
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;  // each in [0, 360)
  void SetEulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void SetForward(const Vector3& direction);

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;
  Matrix4 localToWorldMatrix() const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = vec3::up) { LookAt(target.position(), worldUp); }

  Transform* parent() const { return parent_; }
  Transform& root();
  // Re-parents; keepWorld keeps the world position, rotation and scale.
  // Refuses (and logs) a parent that is this transform or one of its children.
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  // A descendant by child names separated by "/"; nullptr when there is none.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;  // true for itself too
  void DetachChildren();

  // Grows whenever the world pose of this transform changes, also through a parent.
  std::uint32_t version() const { return version_; }

  // One watcher at a time, told of every change of the world pose under its
  // own `slot`; nullptr stops it.
  void SetWatcher(TransformWatcher* watcher, std::uint32_t slot = 0) {
    watcher_ = watcher;
    watchSlot_ = slot;
  }
  TransformWatcher* watcher() const { return watcher_; }
  std::uint32_t watchSlot() const { return watchSlot_; }

  ~Transform() override;

 private:
  friend class Object;
  friend class Engine;

  void MarkDirty();
  void Refresh() const;
  void RemoveChild(Transform* child);

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint32_t version_ = 0;
  TransformWatcher* watcher_ = nullptr;
  std::uint32_t watchSlot_ = 0;

  mutable bool dirty_ = true;
  mutable Vector3 worldPosition_{0, 0, 0};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Matrix4 worldMatrix_{1.0f};
};

}  // namespace eng
