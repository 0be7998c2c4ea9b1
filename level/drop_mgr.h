// The gold drops of the actor layer. The launcher initialises it fifth of its
// singletons; its listener of the fight's start does nothing by design. The
// drops themselves come with the level subsystem.
#pragma once

#include "foundation/kv_singleton.h"

class DropMgr : public KvSingleton<DropMgr> {
 public:
  // Listens to "OnFightingSceneLoadOver", once however often it runs.
  void Init() override;

 private:
  void eh_fightingSceneLoadOver();
  bool listening_ = false;
};
