// A frame-rate text for testing: "FPS:" and the rate measured over each
// f_UpdateInterval of real time, with digit grouping and two decimals.
// Placed on a scene where wanted; nothing in the level flow creates it.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Text;
}

class ShowFps : public eng::Component {
 public:
  // The rate as the pattern "#,##.#0" writes it: groups of three digits,
  // two decimals, no digit before the point when the whole part is 0.
  static std::string Format(float fps);

  void Start() override;
  void Update() override;

  float f_UpdateInterval = 0.01f;
  float f_lastIntrval = 0;
  int i_Frame = 0;
  float f_Fps = 0;
  eng::Ref<eng::Text> uil;
};
