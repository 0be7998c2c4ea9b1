// A camera: the projection of the world onto the screen or a render texture.
// The math lives here and needs no renderer: world-to-screen for markers and
// rings over enemies, screen-to-world and rays for aiming. The render backend
// draws with the same matrices.
//
// Conventions: left-handed, y up, the camera looks along its +z. Screen points
// are in pixels with the origin at the bottom left of the camera's target;
// the z of a screen point is the distance in front of the camera (negative
// behind it). Viewport points run from 0 to 1 over the camera's rect.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture_handle.h"

namespace eng {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A camera's world-to-screen mapping taken once (its matrix, field of view
// and pixel rectangle) for many points: Camera::WorldToScreenPoint of each,
// as long as the camera does not change meanwhile.
struct ScreenProjector {
  Matrix4 toCamera{1.0f};
  float halfWidth = 1, halfHeight = 1;
  bool orthographic = false;
  Vector4 pixels{0, 0, 1, 1};
  Vector3 operator()(const Vector3& world) const;
};

class Camera : public Component {
 public:
  // The camera of the engine's main camera object (first active "MainCamera"), or nullptr.
  static Camera* main();

  float fieldOfView = 60;            // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;        // half the view's height in world units
  int cullingMask = -1;              // bit n draws layer n
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;                   // cameras draw in increasing depth
  Vector4 rect{0, 0, 1, 1};          // x, y, width, height of the target, 0 to 1
  // Where the camera draws: a render texture, or the screen when invalid.
  TextureHandle targetTexture;
  // For templates: a render texture by name, made at this size when the camera wakes.
  std::string targetTextureName;
  Vector2 targetTextureSize{256, 256};

  void Awake() override;

  // Size of the target (render texture, else the screen), and of the camera's part of it.
  Vector2 targetSize() const;
  Vector4 pixelRect() const;  // x, y, width, height in pixels
  float pixelWidth() const { return pixelRect().z; }
  float pixelHeight() const { return pixelRect().w; }
  float aspect() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  ScreenProjector screenProjector() const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // `screen.z` is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(const Vector2& screen) const;
  Ray ViewportPointToRay(const Vector2& viewport) const;

  // World to camera space (+z ahead); the object's scale does not count.
  Matrix4 worldToCameraMatrix() const;
  // Camera space to OpenGL clip space (depth -1 at the near plane, 1 at the far one).
  Matrix4 projectionMatrix() const;

 private:
  Vector3 ViewToViewport(const Vector3& view) const;
  Vector3 ViewportToView(const Vector3& viewport) const;
};

}  // namespace eng
