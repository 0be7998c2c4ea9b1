// The level's options panel, as far as the level's play needs it: it makes
// the level's ambient sounds (the template "Environment\" + level +
// "EvnSound" and the 3D sound manager "Environment\Eax") and owns the day and
// night music, which stay plain no-ops until the music sources come. The
// battle HUD's own options panel (presets, switches, frame counter)
// replaces it.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
}
class AutoMatManager;
class EaxManager;
class EnvironmentSound;
class UILevel;

class LevelOptions : public eng::Component {
 public:
  void Init(const std::string& levelName, UILevel* ui, AutoMatManager* autoMats);
  void InitMusic() {}
  // The day and night music fade to `volume` over `seconds`.
  void OpenMuis(float volume, float seconds) { musicVolume = volume, (void)seconds; }
  void NightToDayMusic() {}
  void DayToNightMusic() {}
  void NetGoMainCity() {}
  // The pause panel.
  void Open() {}
  void Close() {}
  void GotoMainCity() {}
  void NetSendGoMainCity() {}
  void OnQualityHandler(int index) { (void)index; }
  void OnSoundClick() {}
  void OnMusicClick() {}
  void OnFpsSet() {}

  float musicVolume = 0;  // where the day and night music go
  eng::Ref<EnvironmentSound> evnEffectSound;
  eng::Ref<EaxManager> eax;
};
