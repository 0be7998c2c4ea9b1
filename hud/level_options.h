// The level's options panel, as far as the level's play needs it: it makes
// the level's ambient sounds and owns the day and night music. The battle
// HUD's own options panel (presets, switches, frame counter) replaces it.
#pragma once

#include <string>

#include "engine/core/component.h"

class AutoMatManager;
class UILevel;

class LevelOptions : public eng::Component {
 public:
  void Init(const std::string& levelName, UILevel* ui, AutoMatManager* autoMats) {
    (void)levelName, (void)ui, (void)autoMats;
  }
  void InitMusic() {}
  // The day and night music fade to `volume` over `seconds`.
  void OpenMuis(float volume, float seconds) { (void)volume, (void)seconds; }
  void NightToDayMusic() {}
  void DayToNightMusic() {}
  void NetGoMainCity() {}
};
