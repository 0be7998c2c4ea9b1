// The ears of the mix, usually on the main camera: 3D sources are panned and
// attenuated from its object's position and facing. One listener is heard:
// the one enabled most recently among those active (a second one is logged).
#pragma once

#include "engine/core/component.h"

namespace eng {

class AudioListener final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
