// The floating health bars of the actor layer. The launcher initialises it
// third of its singletons. The bars and their pools come with the effects
// subsystem; until then it only listens for the fight's start and end.
#pragma once

#include "foundation/kv_singleton.h"

class HpManager : public KvSingleton<HpManager> {
 public:
  // Listens to "OnFightingSceneLoadOver" and "OnLeaveFightingScene", once
  // however often it runs.
  void Init() override;

 private:
  void eh_fightingSceneLoadOver();
  void eh_leaveFightingScene();
  bool listening_ = false;
};
