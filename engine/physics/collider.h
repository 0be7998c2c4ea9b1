// The base of every collider: a shape on a scene object that physics queries,
// triggers and bodies see while the collider is enabled and its object is
// active. Its layer and tag are its object's. A trigger reports overlaps and
// blocks nothing; a solid collider blocks bodies, controllers and rays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;

namespace detail {
struct PhysicsBody;
struct PhysicsWorldImpl;

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// A collider's shape in its object's space, before the object's scale.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};  // box: full size on each axis
  float radius = 0.5f;    // sphere and capsule
  float height = 2.0f;    // capsule: end to end, both caps included
  int axis = 1;           // capsule: 0 x, 1 y, 2 z
  const std::vector<Vector3>* vertices = nullptr;  // mesh
  const std::vector<int>* indices = nullptr;       // mesh: three per triangle
};
}  // namespace detail

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  // Turning a collider into a trigger (or back) while it is in the world ends
  // its contacts without exit calls; overlaps found afterwards enter anew.
  virtual void SetIsTrigger(bool trigger);

  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  int layer() const;
  // The enabled body on the collider's own object, or nullptr.
  Rigidbody* attachedRigidbody() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider() = default;

  virtual detail::ShapeDesc Describe() const = 0;
  // Subclasses call this after a change of their shape.
  void ShapeChanged();
  // For the subclasses' setters: false, with a logged error that names the
  // collider, for a value that cannot be used (the old one then stays).
  bool AcceptCenter(const Vector3& center, std::string_view type) const;
  bool AcceptLength(float value, std::string_view type, std::string_view what, bool allowZero = false) const;
  // "BoxCollider on Crate" for logs (only the type before the object wakes).
  std::string Label(std::string_view type) const;

 private:
  friend class PhysicsWorld;
  friend struct detail::PhysicsWorldImpl;

  detail::PhysicsBody* body_ = nullptr;  // owned by the world while registered
  bool isTrigger_ = false;
  bool ownerKnown_ = false;  // Awake ran, so the object can be named
};

}  // namespace eng
