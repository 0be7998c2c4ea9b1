// The fight stage: the chosen level's scene, through the loading scene. When
// it has loaded, the stage sets the game mode from the level id and reports
// the load; when it unloads, the fight's leftovers are cleared.
#pragma once

#include <string_view>

#include "app/data/game_enums.h"
#include "app/shell/kv_base_stage.h"

// The game mode of a level id; the first matching row wins, comparisons are
// exact and case-sensitive:
//   "2001"                                  Defense
//   "Net2004"                               Wifi_Defense
//   "1001" or "Net1004" in a network game   Wifi_Survival
//   "1001" to "1005"                        Survival
//   begins with "F" (film missions)         Film
//   begins with "B" (boss challenges)       BossChallenge
//   anything else ("1000", the tutorial)    Wifi
GameMode GameModeOfLevel(std::string_view levelXmlName, bool isUnet);

class KvFightingStage : public KvBaseStage {
 public:
  KvFightingStage() : KvBaseStage(666) {}
  void Enter(const std::any& param) override;
  void StartLoadScene(const std::any& param) override;
  // The mode rule, "OnSceneLoadOver_0i"(666), then "OnFightingSceneLoadOver"
  // once every listener of the first has run.
  void OnLoadOver(const std::any& param) override;
  void Tick(float tick) override;
  // The base exit, "OnLeaveFightingScene", then every object pool emptied.
  void Exit(const std::any& param) override;
};
