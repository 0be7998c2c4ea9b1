// One level's summary and obstacle rows, made per use by the level root
// (before it places the obstacles) and by the map selection screen.
#pragma once

#include <string_view>
#include <vector>

#include "app/data/level_records.h"

class LevelInfoBase {
 public:
  // `info` holds the level row's Name, SceneIndex, SceneLv and IsOpen; a
  // level without a row is logged and keeps the defaults.
  explicit LevelInfoBase(std::string_view xmlName);

  // The level's obstacle rows, shared with the data centre (not copied),
  // each placed count set back to 0; none for a level without rows.
  void InitEnvironmentArgs(std::string_view xmlName);

  LevelInfoArgs info;
  std::vector<ObstacleArgs>* obstacleInfolist = nullptr;
};
