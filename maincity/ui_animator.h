// A group of tweened panels that slide in and out together: the battle HUD
// and the main city's panel groups. Forward hides the objects of `uiGo` and
// plays every tween of `UIList`; back plays them backwards and, with
// `isOpenObject`, shows `uiGo` again 1 s later.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace eng {
class Object;
class TweenAnimation;
}  // namespace eng

class UIAnimator : public eng::Component {
 public:
  static constexpr float kShowDelay = 1;  // seconds of game time

  void PlayFoward();
  void PlayBack();
  // Stands every tween that is not playing at its end at once: for a group
  // that is in, so that its PlayBack has somewhere to go even from tweens
  // that never played (they stand at their start values while their objects
  // show at full size).
  void ShowNow();

  std::vector<eng::Ref<eng::TweenAnimation>> UIList;
  std::vector<eng::Ref<eng::Object>> uiGo;
  bool isOpenObject = false;

 private:
  eng::Sequence ShowObjectsLater();
};
