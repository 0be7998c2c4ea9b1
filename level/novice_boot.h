// The tutorial's environment ("Environment/NoviceBoot"): teaching zombies,
// path, blocker, door, light and fog, and the step triggers along the path.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace eng {
class BoxCollider;
class Light;
}  // namespace eng
class TeachEnemy;
class UILevel;
class UINoviceBoot;

class NoviceBoot : public eng::Component {
 public:
  void Init(UINoviceBoot* hud, UILevel* ui);

  // Step operations of the triggers (the HUD's lesson with this
  // environment's part of it).
  void ShowShot();
  void ShowRun();
  void ShowBuy();
  void ShowGreande();
  void ShowCan();
  void OnLight();
  void EndTeach();
  void CloseBuy();
  void Exit();
  // Called by the HUD: the path after the move lesson, the first zombies
  // during the shooting lesson.
  void ShowPath();
  void UpateEnemy();

  void FixedUpdate() override;

  eng::Ref<eng::Light> lights;  // template
  eng::Ref<UINoviceBoot> uiNoviceBoot;
  eng::Ref<UILevel> uiLevel;
  eng::Ref<eng::Object> path1;                 // template
  eng::Ref<eng::Object> zudang1;               // template
  std::vector<eng::Ref<TeachEnemy>> enemyPoints;   // template
  std::vector<eng::Ref<TeachEnemy>> enemyPoints2;  // template
  eng::Ref<eng::Object> effect1;  // template
  eng::Ref<eng::Object> tieMen;   // template
  eng::Color fogcolor1{0.02f, 0.02f, 0.04f, 1};  // template
  eng::Color ambientSkyColor, fogColor;
  float startFogDic = 0, endFogDic = 0;
  bool isStartChange = false;
  eng::Ref<eng::Object> shiTi;  // template

 private:
  eng::Sequence DropSoundLater(eng::Ref<eng::Object> sound);
};

// One tutorial step: fires once, when an object tagged "Player" enters its box.
class NoviceBootRunCollider : public eng::Component {
 public:
  static constexpr int kSteps = 9;

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;

  eng::Ref<NoviceBoot> novi;
  eng::Ref<eng::BoxCollider> box;
  int indexFun = 0;  // template: the step, 0 to 8

 private:
  bool fired_ = false;
};
