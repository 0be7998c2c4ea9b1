// A trigger volume inside a building that hides the building's roof while a
// player is inside (the first-person camera sees the interior) and shows it
// again when the last player has left. In network play the players inside
// are counted by their role's network id.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/network_id.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/physics/collider.h"

class WuDingController : public eng::Component {
 public:
  static constexpr float kCloseSeconds = 0.2f;

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  // "Close" on the roof's animator(s), 0.2 s, the roof hidden.
  eng::Sequence CloseObj();

  eng::Ref<eng::Object> wuding;          // template: the single roof
  std::string wudingShader;              // template: not used by the logic
  eng::Ref<eng::Animator> ani;           // the single roof's animator, from wuding on waking
  std::vector<eng::Ref<eng::Object>> wudings;  // template: the roof parts
  int wudingType = 0;                    // template: 1 the parts, else the single roof
  std::map<eng::NetworkInstanceId, eng::Ref<eng::Collider>> netGamePlayerDic;

 private:
  // Shows the roof, ending every close still waiting.
  void Open();
};
