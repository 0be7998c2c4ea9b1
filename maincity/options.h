// The main city's settings: three graphics presets, sound, music and the
// frame-rate lock, the language (OptionsCountry) and three external pages.
// Each setting applies at once, is stored and mirrored in UserArgs, where
// the rest of the game reads it. The panel owns the hub's music
// ("Audio\Music\MainCityMusic") and fire ambience
// ("Environment\MainCityEvnSound"), which the music and sound switches turn
// on and off.
//
// A damaged stored setting (a preset other than 0 to 2, a switch other than
// 0 or 1) is logged once with its key and value at Init; the panel then
// shows the default preset's mark or the switch as on, applies that, and
// leaves the stored value alone until the player changes the setting.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Button;
class Object;
class Toggle;
}  // namespace eng
class EnvironmentSound;
class OptionsCountry;
class UIMainCity;

class Options : public eng::Component {
 public:
  static constexpr int kLockedFps = 30;
  static constexpr int kFreeFps = 120;
  static constexpr int kDefaultPreset = 0;  // what the store answers without "SetQuality"
  static constexpr int kClickSound = 10;
  static constexpr const char* kMusicTemplate = "Audio\\Music\\MainCityMusic";
  static constexpr const char* kAmbienceTemplate = "Environment\\MainCityEvnSound";

  void Init();
  void OpenSet();
  void OnQualityHandler(int index);
  void OnSoundClick();
  void OnMusicClick();
  void OnFpsSet();
  void playSound(int index);
  void OncePlaySound(const eng::Object* go);
  void OpenFaceBookMorvane();
  void OpenQuillstone();
  void Fennimoor();
  // The "Back" button: the hub closes the panel.
  void Back();

  // The settings panel object; the block's root unless set.
  eng::Ref<eng::Object> prent;
  UIMainCity* uiMian = nullptr;
  eng::Ref<OptionsCountry> selectCountry;
  std::vector<eng::Ref<eng::Button>> qualityBtns;
  std::vector<eng::Ref<eng::Object>> selFlags;
  eng::Ref<eng::Toggle> musicToggle, soundToggle, fpsOptions;

  eng::Ref<eng::Object> mainCityMusic;
  eng::Ref<EnvironmentSound> envSound;
  int curIndex = -1;

 private:
  void MakeSounds();
  void ShowMarks(int index);
  // The switch's state stored under `key` and mirrored, unless `store` is off.
  int ApplySwitch(const eng::Ref<eng::Toggle>& toggle, std::string_view key, int& mirror, bool store);
  void OpenPage(const char* what, const char* address);

  bool buttonsBound_ = false;
  bool storeSwitches_ = true;  // off while Init shows damaged stored switches
};
