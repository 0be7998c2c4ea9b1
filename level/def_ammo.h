// The defence yard's ammo station: a zone that opens at the first wave. A
// player standing in it has the wave controller fill its reload ring; the
// refill closes the zone for the controller's cool-down.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Collider;
class Object;
}  // namespace eng
class RoleBase;
class UIDefModelType;

class DefAmmo : public eng::Component {
 public:
  void Init(UIDefModelType* ui);
  void StartWave();
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  // The cool-down starts: the zone closes. Its end: the zone opens again.
  void Reloaded();
  void Reloaded2();

  eng::Ref<UIDefModelType> uiDef;
  eng::Ref<eng::Object> greenOK;     // template: shown from the first wave until a player first enters
  eng::Ref<eng::Object> greenRnage;  // template: the zone marker
  eng::Ref<RoleBase> role;           // the first player that entered
  eng::Ref<eng::Collider> m_Collider;
};
