// The first-person gun model: plays its shot and reload animations when the
// player's weapon fires or reloads ("FpsShot", "FpsReload").
#pragma once

#include "engine/animation/animator.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"

class GunFps : public eng::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  eng::Ref<eng::Animator> Anim;  // template

 private:
  void eh_Shot();
  void eh_Reload();
  void Trigger(const char* name);

  bool listening_ = false;
};
