// The registry of the running fight: the local player role, the aim point
// and the grenade-aim vectors. The launcher initialises it fourth of its
// singletons. Its per-fight set-up comes with the player-role subsystem;
// until then it only listens for the fight's start.
#pragma once

#include "foundation/kv_singleton.h"

class FightingObjectsManager : public KvSingleton<FightingObjectsManager> {
 public:
  // Listens to "OnFightingSceneLoadOver", once however often it runs.
  void Init() override;

  void eh_enterFightingScene();

 private:
  bool listening_ = false;
};
