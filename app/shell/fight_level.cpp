/*
 * Turns the name given to --fight into a scene index, a scene name and, for level ids, a game
 * mode. The tables are tried in a fixed order: levels, films, boss challenges, then the scene
 * names of the build table. On failure sceneIndex is -1 and error says why, so callers test the
 * index before using the rest.
 */
#include "app/shell/fight_level.h"

#include "app/data/data_center.h"

namespace {

std::optional<GameMode> ModeOfLevelType(int type) {
  switch (type) {
    case 1: return GameMode::Survival;
    case 2: return GameMode::Defense;
    case 3: return GameMode::Wifi_Survival;
    case 4: return GameMode::Wifi_Defense;
    default: return std::nullopt;
  }
}

// Looks for the scene by its build index, not by its position in the list, and fills in its name.
void FindScene(FightLevel& level, const std::vector<eng::SceneInfo>& scenes) {
  for (const eng::SceneInfo& info : scenes) {
    if (info.buildIndex == level.sceneIndex) {
      level.sceneName = info.name;
      return;
    }
  }
  // The message quotes the index, so it has to be built before the index is overwritten with -1.
  level.error = "the level " + level.levelXmlName + " plays in scene " + std::to_string(level.sceneIndex) +
                ", which the build table lacks";
  level.sceneIndex = -1;
}

}  // namespace

FightLevel ResolveFightLevel(std::string_view name, const DataCenter& data, const std::vector<eng::SceneInfo>& scenes) {
  FightLevel level;
  level.levelXmlName = std::string(name);
  // The tables are asked only for ids they hold: a scene name is no fault.
  if (data.IsLevelConfigured(name)) {
    const LevelInfoArgs* row = data.GetLevelInfo(name);
    level.sceneIndex = row->SceneIndex;
    level.tutorial = name == "1000";
    level.mode = ModeOfLevelType(row->Type);
    // An unknown Type ends the search here; the name is not tried again as a scene.
    if (!level.mode) {
      level.error = "the level " + level.levelXmlName + " has Type " + std::to_string(row->Type) +
                    ", not 1 to 4";
      level.sceneIndex = -1;
      return level;
    }
    FindScene(level, scenes);
    return level;
  }
  // The first letter only selects a table to ask. A scene whose name starts with F or B but has no
  // row there still reaches the search by scene name below.
  if (name.starts_with('F') && data.IsFilmConfigured(name)) {
    if (const FilmArgs* film = data.GetFilmArge(name)) {
      level.sceneIndex = film->SceneId;
      level.mode = GameMode::Film;
      FindScene(level, scenes);
      return level;
    }
  }
  if (name.starts_with('B')) {
    const auto boss = data.BossChallengeDic.find(name);
    if (boss != data.BossChallengeDic.end()) {
      level.sceneIndex = boss->second.SceneIndex;
      level.mode = GameMode::BossChallenge;
      FindScene(level, scenes);
      return level;
    }
  }
  for (const eng::SceneInfo& info : scenes) {
    if (info.name == name) {
      // mode stays empty on this path, which tells the aid to leave the current game mode alone.
      level.sceneIndex = info.buildIndex;
      level.sceneName = info.name;
      return level;
    }
  }
  level.error = "the build table has no scene \"" + level.levelXmlName + "\"";
  return level;
}
