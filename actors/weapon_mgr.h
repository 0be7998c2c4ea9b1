// The registry of the actor layer's weapon objects. The launcher initialises
// it second of its singletons. The actor layer that makes the weapons comes
// with the player-role subsystem; until then the registry only forgets its
// (always empty) weapons when a fight is left.
#pragma once

#include "foundation/kv_singleton.h"

class WeaponMgr : public KvSingleton<WeaponMgr> {
 public:
  // Listens to "OnLeaveFightingScene", once however often it runs.
  void Init() override;

 private:
  void eh_leaveFightingScene();
  bool listening_ = false;
};
