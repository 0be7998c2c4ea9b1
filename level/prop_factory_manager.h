// The level's pick-up spawner: six pools of pick-ups by type word, spawn
// passes at free anchors, the daily change of spawn numbers, the film
// mission's fixed pick-ups and the pick-ups a player throws to a team-mate.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/transform.h"

class UILevel;

class PropFactoryManager : public eng::Component {
 public:
  void Init(const std::string& levelName, UILevel* ui) { (void)levelName, (void)ui; }
  // One spawn pass over the six types; the hour is not used.
  void CreateProp(int hour) { (void)hour; }
  void SudNumber(int day) { (void)day; }
  // Places one pick-up of the pool `poolName` at `anchor` (film missions).
  void InitFilm(const std::string& poolName, const eng::Transform& anchor) { (void)poolName, (void)anchor; }
};
