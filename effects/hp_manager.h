// The floating health bars of the actor layer. The launcher initialises it
// third of its singletons. The bars' templates and pools come with the
// effects subsystem; until then it listens for the fight's start and end and
// lends plain bars.
#pragma once

#include "app/data/game_enums.h"
#include "engine/core/math.h"
#include "foundation/kv_singleton.h"

namespace eng {
class Transform;
}
class HpBar;

class HpManager : public KvSingleton<HpManager> {
 public:
  // Listens to "OnFightingSceneLoadOver" and "OnLeaveFightingScene", once
  // however often it runs.
  void Init() override;

  // A hidden bar of `kind` following `owner` at `offset` above it, made in
  // the current scene; the caller shows it.
  HpBar& GetHpBar(eng::Transform& owner, const eng::Vector3& offset, HpBarType kind);

 private:
  void eh_fightingSceneLoadOver();
  void eh_leaveFightingScene();
  bool listening_ = false;
};
