/*
 * Keeps a tree of transforms in which the local position, rotation and scale are the stored truth
 * and the world values are a cache. Setters write local values, converting from world space
 * through the parent where needed, and then call MarkDirty, which flags the whole subtree. World
 * reads go through Refresh, which brings the parents up to date first and rebuilds only what is
 * flagged. SetParent relinks the tree and can work out new local values that hold the world pose.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/log.h"
#include "engine/core/object.h"

namespace eng {
namespace {

// Scaling the rotation's columns makes the scale act first: a point is scaled, then rotated, then
// moved.
Matrix4 Trs(const Vector3& p, const Quaternion& q, const Vector3& s) {
  Matrix4 m = glm::mat4_cast(q);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vector4(p, 1.0f);
  return m;
}

float SafeDivide(float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; }

// The scale that `m` applies along each axis of `rotation`. Exact when m is a
// rotation times a scale; under a non-uniformly scaled parent a rotated child
// is sheared, and this is the nearest reading. Multiplying the parent's scale
// by the child's instead would stretch a child turned 90 degrees along the
// wrong axis.
Vector3 ScaleAlong(const Matrix4& m, const Quaternion& rotation) {
  // Projects each column of m on the matching rotated axis, which keeps the sign of a mirrored
  // axis. With a parent scaled (2, 1, 1) and an unscaled child turned 90 degrees about z, the
  // child's x lies along the parent's y, so the result is (1, 2, 1).
  return {glm::dot(Vector3(m[0]), rotation * vec3::right), glm::dot(Vector3(m[1]), rotation * vec3::up),
          glm::dot(Vector3(m[2]), rotation * vec3::forward)};
}

}  // namespace

Transform::~Transform() {
  if (watcher_) watcher_->TransformGone(watchSlot_);
}

// Does not stop at a child that is already dirty: version_ must rise and the watcher must hear of
// each change, even when nobody has read the world values in between. The cost grows with the size
// of the subtree.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  if (watcher_) watcher_->TransformMoved(watchSlot_);
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::Refresh() const {
  // A clean transform has clean ancestors, because MarkDirty flags all descendants and Refresh
  // cleans the parent first. That is why the early return needs no look at the parent.
  if (!dirty_) return;
  Matrix4 local = Trs(localPosition_, localRotation_, localScale_);
  if (parent_) {
    parent_->Refresh();
    worldMatrix_ = parent_->worldMatrix_ * local;
    worldPosition_ = Vector3(worldMatrix_[3]);
    // Normalized so that rounding errors do not build up along a deep chain of parents.
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
  } else {
    worldMatrix_ = local;
    worldPosition_ = localPosition_;
    worldRotation_ = glm::normalize(localRotation_);
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

Vector3 Transform::position() const {
  Refresh();
  return worldPosition_;
}

void Transform::SetPosition(const Vector3& p) {
  if (parent_) {
    parent_->Refresh();
    // Uses the parent's full matrix, so its scale is undone too: under an unrotated parent at x =
    // 10 with scale 2, world x = 14 becomes local x = 2.
    localPosition_ = Vector3(glm::inverse(parent_->worldMatrix_) * Vector4(p, 1.0f));
  } else {
    localPosition_ = p;
  }
  MarkDirty();
}

Quaternion Transform::rotation() const {
  Refresh();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  if (parent_) {
    // World rotation is parent * local, so local is the inverse of the parent's rotation times the
    // world one.
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localRotation_ = glm::normalize(q);
  }
  MarkDirty();
}

// Turning a transform leaves its own position alone, so the second call does not disturb the
// first. The subtree is marked dirty twice.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Refresh();
  // Read back from the matrix rather than multiplied up the chain, so rotated children under a
  // stretched parent get the scale along their own axes.
  return ScaleAlong(worldMatrix_, worldRotation_);
}

Vector3 Transform::forward() const { return rotation() * vec3::forward; }
Vector3 Transform::right() const { return rotation() * vec3::right; }
Vector3 Transform::up() const { return rotation() * vec3::up; }
void Transform::SetForward(const Vector3& direction) { SetRotation(LookRotation(direction)); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Refresh();
  return Vector3(worldMatrix_ * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Refresh();
  return Vector3(glm::inverse(worldMatrix_) * Vector4(world, 1.0f));
}

// Directions are only rotated, so unlike TransformPoint neither the position nor the scale has any
// effect and the length is kept.
Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(rotation()) * world;
}

Matrix4 Transform::localToWorldMatrix() const {
  Refresh();
  return worldMatrix_;
}

void Transform::Translate(const Vector3& delta, Space space) {
  if (space == Space::World) {
    SetPosition(position() + delta);
  } else {
    // The delta is turned to the transform's own axes but not scaled: moving by 1 covers one world
    // unit whatever the scale.
    SetPosition(position() + TransformDirection(delta));
  }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion q = Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; multiplying on the left, as
    // below, turns about the world axes.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * AngleAxis(degrees, axis));
  } else {
    SetRotation(AngleAxis(degrees, axis) * rotation());
  }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 direction = worldPoint - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::RemoveChild(Transform* child) {
  // From the back: a destroyed tree lets go of its last children first.
  auto it = std::find(children_.rbegin(), children_.rend(), child);
  // base() of a reverse iterator refers to the element after the one found; stepping on by one
  // first makes it refer to the child itself.
  if (it != children_.rend()) children_.erase(std::next(it).base());
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  // IsChildOf counts the transform itself, so this catches both cases. A loop in the tree would
  // keep root() and MarkDirty from ever ending.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("SetParent: " + object().name() + " cannot become a child of itself or of its own child");
    return;
  }
  // The world pose has to be read before the links change; afterwards it would be worked out from
  // the new parent.
  const Matrix4 worldMatrix = localToWorldMatrix();
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Without keepWorld the local values stay as they are and the world pose follows from the new
  // parent.
  if (keepWorld) {
    if (parent_) {
      parent_->Refresh();
      const Matrix4 toParent = glm::inverse(parent_->worldMatrix_);
      localPosition_ = Vector3(toParent * Vector4(worldPos, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(parent_->worldRotation_) * worldRot);
      if (std::fabs(glm::determinant(parent_->worldMatrix_)) > 1e-12f) {
        // The product is the local matrix that would give the old world matrix, so its scale is
        // the local scale wanted. A world scale of 1 under a parent scaled 2 gives 0.5.
        localScale_ = ScaleAlong(toParent * worldMatrix, localRotation_);
      } else {
        // A parent scaled to nothing along some axis: no scale brings the world size back.
        Vector3 ps = parent_->lossyScale();
        // An axis on which the parent's scale is practically zero gets a local scale of 0 instead
        // of an infinite one.
        localScale_ = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                       SafeDivide(worldScale.z, ps.z)};
      }
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  MarkDirty();
  object().RefreshActive();
}

// Follows names separated by slashes from this transform down. An empty path returns this
// transform, and empty segments are skipped, so "/a//b" equals "a/b". Only the first child with a
// matching name is followed: if two are called "a" and just the second has a "b", "a/b" gives
// null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment.empty()) continue;
    const Transform* next = nullptr;
    for (const Transform* child : current->children_) {
      if (child->object().name() == segment) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  // Transforms without a parent have no sibling list and report 0.
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // The index counts positions after this transform is taken out: moving A to 1 in A, B, C gives
  // B, A, C. The clamp also turns the old size, passed by SetAsLastSibling, into the last place.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

// Each SetParent call removes the child from children_, which is what ends the loop. Going from
// the back lets RemoveChild find it at once and keeps the remaining order untouched.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace eng
