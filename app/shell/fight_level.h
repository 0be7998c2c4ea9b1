// What --fight's argument names: a level id ("1001", "2001", "Net1004",
// "F10011", "B1", "1000") or a scene of the build table ("RoleYard"). A level
// id takes its game mode and fight scene from its configuration row: a
// Levels row by `Type` (1 survival, 2 defence, 3 and 4 the network forms)
// and `SceneIndex`; a film ("F…") its Films row's `SceneId`; a boss
// challenge ("B…") its BossChallenge row's `SceneIndex`. The tutorial "1000"
// runs only with the stored "IsFristGame" at 0, which the aid then writes.
// Any other name is a scene name, whose level id is the name itself and
// whose mode the stage gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/game_enums.h"
#include "engine/scene/scene_info.h"

class DataCenter;

struct FightLevel {
  std::string levelXmlName;        // UserArgs.levelXmlName
  int sceneIndex = -1;             // build index; -1: none found
  std::string sceneName;           // the build table's name of that scene
  std::optional<GameMode> mode;    // none: the stage's own rule
  bool tutorial = false;           // "1000": the tutorial is asked for
  std::string error;               // why nothing was found
};

FightLevel ResolveFightLevel(std::string_view name, const DataCenter& data, const std::vector<eng::SceneInfo>& scenes);
