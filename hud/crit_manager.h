// Critical-hit markers over enemies, pooled, each back after 1 s. The
// manager, not the marker, keeps the time: a marker rides on its enemy, and
// an enemy that is pooled (deactivated) or dies takes its marker's own
// sequences with it. Each frame the manager parks every marker whose second
// is up, whose enemy is inactive or dead, or whose enemy is gone; a marker
// destroyed with its enemy leaves the pool. So a marker is never shown again
// on a reused enemy. The markers go with their manager.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "hud/crit_ui.h"

namespace eng {
class Transform;
}

class CritManager : public eng::Component {
 public:
  static constexpr float kShowTime = 1;  // seconds of scaled game time
  static constexpr const char* kChineseTemplate = "Textures/UI/Prefabs/Chinese/Crit";
  static constexpr const char* kEnglishTemplate = "Textures/UI/Prefabs/English/Crit";

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // "ShowCrit_0p_1v_2f": a free marker, or a new one, on `parent`.
  void eh_ShowCritUI(eng::Ref<eng::Transform> parent, eng::Vector3 localPosition, float scale);

  std::vector<eng::Ref<CritUI>> CritUIs;

 private:
  CritUI* NewMarker();
  bool templateMissingLogged_ = false;
};
