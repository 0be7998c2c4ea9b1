// The level's pause and options panel. At set-up it makes the level's
// quality object ("Environment\Quality\" + level + "Quality") and applies the
// stored preset, builds the day and night ambience (the loops
// "Audio\EAX\EAX_Amb_" + level + "Day_pfb" and "...Night_pfb" under the
// mixer "Audio/Amb" with its snapshots "Day" and "Night"), the level's fire
// ambience ("Environment\" + level + "EvnSound") and 3D sound manager
// ("Environment\Eax"), then applies and stores the sound, music and
// frame-rate switches. In play it opens from the pause button, switches the
// preset, sound, music and frame-rate lock, closes, and quits to the
// results.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class AudioSource;
class Button;
class Object;
class RectTransform;
class Text;
class Toggle;
class TweenAnimation;
}  // namespace eng
class AutoMatManager;
class EaxManager;
class EnvironmentSound;
class Quality;
class UILevel;

class LevelOptions : public eng::Component {
 public:
  static constexpr int kClickSound = 100;   // interface sound of every setting
  static constexpr int kLockedFps = 30;
  static constexpr int kFreeFps = 120;
  static constexpr float kDayNightBlend = 20;  // seconds of the sunrise and sunset blends

  // Set-up; story and boss levels pass their scene name.
  void Init(const std::string& levelName, UILevel* ui, AutoMatManager* autoMats);
  // The mixer at the day or night weights at once (not in the tutorial "1000").
  void InitMusic();
  // The day and night music fade to `volume` over `seconds`.
  void OpenMuis(float volume, float seconds);
  void NightToDayMusic();
  void DayToNightMusic();
  // Another peer's quit reached this one: its results open.
  void NetGoMainCity();
  // The pause panel.
  void Open();
  void Close();
  // The quit button: the host tells every peer, then the results open.
  // Only while the panel is open: a click on it while it closes is ignored.
  void GotoMainCity();
  void NetSendGoMainCity();
  // The three preset buttons (0, 1, 2).
  void OnQualityHandler(int index);
  // A second preset entry: stores and applies a preset that differs from
  // the stored one. Nothing in the level binds it.
  void OnQualityOnClick(int level);
  void OnSoundClick();
  void OnMusicClick();
  void OnFpsSet();
  // Interface sound 100, only while the panel shows.
  void OnClickSound();

  float musicVolume = 0;  // where the day and night music go

  eng::Ref<UILevel> uiLevel;
  eng::Ref<eng::RectTransform> rect;
  eng::Ref<eng::TweenAnimation> dta;
  std::vector<eng::Ref<eng::Text>> texts;
  eng::Ref<Quality> sceneEffect;
  std::vector<eng::Ref<eng::Button>> qualityBtns;
  std::vector<eng::Ref<eng::Object>> selFlags;
  int curIndex = -1;
  eng::Ref<eng::Toggle> musicToggle;
  eng::Ref<eng::Toggle> soundToggle;
  eng::Ref<eng::Toggle> fpsOptions;
  eng::Ref<eng::AudioSource> dayMusic;
  eng::Ref<eng::AudioSource> nightMusic;
  std::shared_ptr<eng::AudioMixer> shopAudio;
  std::vector<eng::AudioMixerSnapshot> snaphots;
  std::array<float, 2> openAidioWeight{0, 0};
  eng::Ref<EnvironmentSound> evnEffectSound;
  eng::Ref<EaxManager> eax;

 private:
  void InitQuality(const std::string& levelName);
  void InitAmbience(const std::string& levelName);
  void InitSceneSounds(const std::string& levelName, AutoMatManager* autoMats);
  eng::Ref<eng::AudioSource> MakeLoop(const std::string& path);
  void BlendTo(float day, float night, float seconds);
  void ShowPanelFor(bool active);

  std::string levelName_;
  bool buttonsBound_ = false;
  bool open_ = false;  // from Open to Close or the quit
};
