/*
 * Converts points between world, view, viewport and screen space, and builds the camera's
 * matrices. A world point is moved into view space, divided by the half extents (and by depth in
 * perspective) into a viewport where 0 to 1 spans the picture, then scaled by pixelRect into
 * pixels. The reverse path undoes these steps, and z carries the view depth both ways.
 * ScreenProjector holds a copy of the same values for repeated projection, so it has to be fetched
 * again after the camera or its target changes.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/textures.h"

namespace eng {
namespace {

// A point on the camera's own plane has no screen position; dividing by a
// tiny depth of the same sign keeps the result finite, so no NaN reaches
// the widgets placed at it.
constexpr float kMinDepth = 1e-6f;

float SafeDepth(float z) {
  if (std::fabs(z) >= kMinDepth) return z;
  // Zero counts as positive: 0 gives 1e-6, while -1e-9 gives -1e-6.
  return z < 0 ? -kMinDepth : kMinDepth;
}

float SafeSize(float v) { return std::fabs(v) < 1e-6f ? 1e-6f : v; }

}  // namespace

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Object* o = Engine::Current().MainCamera();
  return o ? o->GetComponent<Camera>() : nullptr;
}

void Camera::Awake() {
  // A texture that is already valid is kept; otherwise a name is needed before one is created.
  if (!targetTexture.valid() && !targetTextureName.empty()) {
    targetTexture = engine().Module<Textures>().CreateRenderTexture(
        targetTextureName, static_cast<int>(targetTextureSize.x), static_cast<int>(targetTextureSize.y));
  }
}

Vector2 Camera::targetSize() const {
  if (targetTexture.valid()) {
    if (const TextureInfo* info = engine().Module<Textures>().Info(targetTexture); info && info->width > 0) {
      return {static_cast<float>(info->width), static_cast<float>(info->height)};
    }
  }
  // Also reached when the target texture has no info or no width yet, so the screen size stands
  // in.
  Device& device = engine().device();
  return {static_cast<float>(device.screenWidth()), static_cast<float>(device.screenHeight())};
}

Vector4 Camera::pixelRect() const {
  Vector2 size = targetSize();
  // The rect holds fractions of the target: {0.5, 0, 0.5, 1} on 1920 by 1080 gives {960, 0, 960,
  // 1080}.
  return {rect.x * size.x, rect.y * size.y, rect.z * size.x, rect.w * size.y};
}

float Camera::aspect() const {
  Vector4 r = pixelRect();
  return SafeSize(r.z) / SafeSize(r.w);
}

Matrix4 Camera::worldToCameraMatrix() const {
  // Only rotation and position enter the matrix, so the transform's scale does not affect the
  // view.
  Matrix4 m = glm::mat4_cast(transform().rotation());
  m[3] = Vector4(transform().position(), 1.0f);
  return glm::inverse(m);
}

Matrix4 Camera::projectionMatrix() const {
  if (orthographic) {
    // orthographicSize is half the visible height: 5 with an aspect of 2 shows an area 20 wide and
    // 10 high.
    float h = orthographicSize;
    float w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::ViewToViewport(const Vector3& v) const {
  // In perspective these are the half extents at depth 1, which the depth then scales. With a 90
  // degree field of view and aspect 2 they are 1 and 2, so the view point (2, 1, 2) maps to 0.5 +
  // 0.5 * 2 / (2 * 2) = 0.75 in x, and to 0.75 in y.
  float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
  float halfW = halfH * aspect();
  float scale = orthographic ? 1.0f : SafeDepth(v.z);
  return {0.5f + 0.5f * v.x / (SafeSize(halfW) * scale), 0.5f + 0.5f * v.y / (SafeSize(halfH) * scale), v.z};
}

Vector3 Camera::ViewportToView(const Vector3& p) const {
  float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
  float halfW = halfH * aspect();
  // Multiplying needs no depth guard; in perspective, depth 0 puts every viewport point at the
  // camera itself.
  float scale = orthographic ? 1.0f : p.z;
  return {(2 * p.x - 1) * halfW * scale, (2 * p.y - 1) * halfH * scale, p.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 view = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f));
  return ViewToViewport(view);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  Vector4 r = pixelRect();
  return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  Vector4 r = pixelRect();
  return {(screen.x - r.x) / SafeSize(r.z), (screen.y - r.y) / SafeSize(r.w), screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

ScreenProjector Camera::screenProjector() const {
  ScreenProjector p;
  p.toCamera = worldToCameraMatrix();
  p.orthographic = orthographic;
  p.halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
  p.halfWidth = p.halfHeight * aspect();
  p.pixels = pixelRect();
  return p;
}

// The steps of WorldToViewportPoint, ViewToViewport and ViewportToScreenPoint.
Vector3 ScreenProjector::operator()(const Vector3& world) const {
  const Vector3 v = Vector3(toCamera * Vector4(world, 1.0f));
  const float scale = orthographic ? 1.0f : SafeDepth(v.z);
  const Vector3 viewport{0.5f + 0.5f * v.x / (SafeSize(halfWidth) * scale),
                         0.5f + 0.5f * v.y / (SafeSize(halfHeight) * scale), v.z};
  return {pixels.x + viewport.x * pixels.z, pixels.y + viewport.y * pixels.w, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  Vector3 view = ViewportToView(viewport);
  // Rotating and then translating undoes worldToCameraMatrix without inverting a matrix.
  return transform().position() + transform().rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
  Ray ray;
  ray.origin = ViewportToWorldPoint(Vector3(viewport, nearClipPlane));
  // Orthographic rays are parallel. Perspective rays run from the camera through the origin on the
  // near plane, so nearClipPlane must not be zero or the difference has no direction.
  ray.direction = orthographic ? transform().forward() : Normalized(ray.origin - transform().position());
  return ray;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  // The 0 is only a filler: the depth is dropped below and ViewportPointToRay uses nearClipPlane.
  Vector3 viewport = ScreenToViewportPoint(Vector3(screen, 0));
  return ViewportPointToRay(Vector2(viewport));
}

}  // namespace eng
