// The graphics presets of a scene, per stored "SetQuality" (0 low, 1 middle,
// 2 high; any other stored value changes nothing): the engine quality level
// (2, 3, 4), which of the detailed and simple sets of scene details shows,
// and in a level the shader and tint of the scene materials. Each level has
// its template "Environment\Quality\<level>Quality"; the main city has
// "Environment\Quality\MainCityQuality".
//
// The camera's bloom, vignette and chromatic aberration have no effects in
// our renderer: the preset only records whether they would be on
// (postEffects), for the renderer to pick up.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Camera;
class Object;
}  // namespace eng

class Quality : public eng::Component {
 public:
  struct Preset {
    int engineLevel;
    bool detailed;     // `high` on, `low` off
    bool postEffects;  // bloom (and, in a level, vignette and chromatic aberration)
    const char* shader;
    eng::Color tint;
  };
  // The preset of a stored value, or nullptr outside 0 to 2.
  static const Preset* PresetOf(int stored);

  void Awake() override;

  void UpdateLevelQuality();
  void UpdateMainCityQuality();

  eng::Ref<eng::Object> high;
  eng::Ref<eng::Object> low;
  eng::Ref<eng::Camera> mainCamera;
  // Material resources of the scene, loaded shared: every renderer that
  // uses one changes with it.
  std::vector<std::string> sceneMat;

  // What the last applied preset asked of the camera.
  bool postEffects = false;
  // The preset last applied, or -1.
  int applied = -1;

 private:
  const Preset* Apply(bool level);
};
