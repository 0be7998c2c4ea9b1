// The level's airdrop spawner: three crates made once and dropped at chosen
// drop areas when the clock asks.
#pragma once

#include <string>

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

class UILevel;

class SupplyFactory : public eng::Component {
 public:
  void Init(UILevel* ui) { (void)ui; }
  // Whether the clock may start a drop now (fewer crates out than allowed).
  bool isDrop() const { return false; }
  // Tries to drop one crate; true when a drop area was chosen.
  bool AirdropSuply(int filedTime, bool nearAirdropSuply) { return (void)filedTime, (void)nearAirdropSuply, false; }
  void NetAirdropSuply(const std::string& areaName, int index) { (void)areaName, (void)index; }
  // The floating message of a crate pick-up.
  void UseProp(propType type, const eng::Ref<eng::Transform>& at) { (void)type, (void)at; }
};
