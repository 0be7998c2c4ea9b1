// One frame as the backend draws it: the cameras in drawing order, the
// lights, the renderers and the UI draw lists, gathered from the scene by
// the render module. Pointers are valid for the one Draw call they are
// made for. Engine-internal: the game never sees these.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/quality_levels.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_handle.h"

namespace eng {

class Engine;
class Renderer;
struct UiDrawList;

namespace detail {

struct CameraPass {
  Camera* camera = nullptr;
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Vector3 position{0, 0, 0};
  TextureHandle target;  // invalid: the screen
  Vector4 viewport{0, 0, 0, 0};  // pixels of the target (of the full-size screen for screen cameras)
  int cullingMask = -1;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color background = Color::Black();
};

struct LightInput {
  LightType type = LightType::Directional;
  Vector3 position{0, 0, 0};
  Vector3 direction{0, 0, 1};  // where it shines
  Color color = Color::White();  // × intensity
  float range = 10;
  float spotAngle = 30;
};

struct RenderFrame {
  int screenWidth = 0;
  int screenHeight = 0;
  QualityLevel quality;
  RenderSettings settings;
  float time = 0;  // scaled game time, for particles and trails
  std::vector<CameraPass> cameras;  // render-texture cameras first, then the screen's; each by depth
  std::vector<LightInput> lights;   // directional first, then the brightest; at most Light::kMaxLights
  std::vector<Renderer*> renderers; // active and enabled, in hierarchy order
  const std::vector<UiDrawList>* ui = nullptr;
};

// Walks the active scene and fills a frame; moves particle systems and trails on to now.
RenderFrame GatherFrame(Engine& engine, const RenderSettings& settings, const QualityLevel& quality);

}  // namespace detail
}  // namespace eng
