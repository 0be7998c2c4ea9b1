/*
 * Runs the settings panel. Init finds the hub view, creates the sounds, binds the preset buttons
 * and then sends the stored values through the same handlers that serve the player's later
 * changes. Except while Init holds back storing, a handler writes the recorder and the UserArgs
 * mirror before it passes the effect on to the view, a sound object or the device. Init has to run
 * first, because the music and ambience switches act on objects that are created there.
 */
#include "maincity/options.h"

#include <string>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "effects/environment_sound.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/device.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "hud/quality.h"
#include "maincity/options_country.h"
#include "maincity/ui_main_city.h"
#include "services_settings.h"

namespace {

const char* OnOff(int value) { return value ? "on" : "off"; }

}  // namespace

// May run again: references already set are kept and the buttons are bound once, while the toggles
// are set and the switch handlers run anew each time.
void Options::Init() {
  if (!uiMian) uiMian = UIMainCity::Of(object());
  if (!prent) prent = &object();  // the block's root is the panel
  // Comes before the switch handlers below, which would otherwise find no object to turn on or
  // off.
  MakeSounds();
  if (selectCountry) selectCountry->Init();
  // Without this guard a second Init would add another listener to each button.
  if (!buttonsBound_) {
    buttonsBound_ = true;
    for (std::size_t i = 0; i < qualityBtns.size(); ++i) {
      if (!qualityBtns[i]) continue;
      // The index is copied into the listener. An unset button is skipped but keeps its place, so
      // the button at position 2 still picks preset 2.
      const int index = static_cast<int>(i);
      qualityBtns[i]->onClick.AddListener(eng::Delegate<void()>::Owned(*this, [this, index] { OnQualityHandler(index); }));
    }
  }
  UserArgs& user = DataCenter::Instance().m_UserArgs;
  // curIndex starts at -1, so the first Init applies a valid stored preset; a later Init with the
  // same preset stops at the handler's first check.
  if (Quality::PresetOf(user.SetQuality)) {
    OnQualityHandler(user.SetQuality);
  } else {
    // Nothing is applied or stored: the first preset the player picks is.
    eng::Log::Warning("Options: stored " + std::string(Consts::S_SetQuality) + " " + std::to_string(user.SetQuality) +
                      " is not 0, 1 or 2; preset " + std::to_string(kDefaultPreset) + " is marked");
    // Only the marks change, not curIndex. Had it been set to 0 here, the player's pick of preset
    // 0 would be dropped as no change.
    ShowMarks(kDefaultPreset);
  }
  const struct {
    std::string_view key;
    int value;
  } switches[] = {{Consts::S_OptionMuisc, user.OptionMusic},
                  {Consts::S_OptionSound, user.OptionSound},
                  {Consts::S_LockedFps, user.IsLockedFps}};
  // One flag serves all three switches. Holding back a valid one as well loses nothing, since its
  // stored value is already right.
  bool damaged = false;
  for (const auto& s : switches) {
    if (s.value == 0 || s.value == 1) continue;
    damaged = true;
    eng::Log::Warning("Options: stored " + std::string(s.key) + " " + std::to_string(s.value) +
                      " is not 0 or 1; shown as on");
  }
  // Set without notice so that no listener runs a handler early; the handlers are called once
  // below. A stored 7 counts as on.
  if (musicToggle) musicToggle->SetIsOnWithoutNotify(user.OptionMusic != 0);
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(user.OptionSound != 0);
  if (fpsOptions) fpsOptions->SetIsOnWithoutNotify(user.IsLockedFps != 0);
  // A valid switch is stored again as it is; a damaged one stays stored
  // until the player turns it.
  storeSwitches_ = !damaged;
  // The handlers read the toggles, so they have to follow the lines that set them.
  OnSoundClick();
  OnMusicClick();
  OnFpsSet();
  storeSwitches_ = true;
  eng::Log::Info("Options: ready");
}

void Options::MakeSounds() {
  if (!mainCityMusic)
    if (const auto tmpl = eng::LoadTemplate(kMusicTemplate)) mainCityMusic = &eng::Instantiate(*tmpl);
  // The ambience is made once; its component is the sign that it exists.
  if (envSound) return;
  const auto tmpl = eng::LoadTemplate(kAmbienceTemplate);
  if (!tmpl) return;  // the loader names the missing file; the hub has no ambience
  eng::Object& ambience = eng::Instantiate(*tmpl);
  envSound = ambience.GetComponent<EnvironmentSound>();
  if (envSound)
    envSound->Init();
  else
    eng::Log::Error(std::string("Options: \"") + kAmbienceTemplate + "\" has no EnvironmentSound");
}

void Options::OpenSet() {}

// --- Settings -----------------------------------------------------------------------------

void Options::ShowMarks(int index) {
  // Each mark that is set gets written, so at most one stays on, and an index without a mark turns
  // them all off.
  for (std::size_t i = 0; i < selFlags.size(); ++i)
    if (selFlags[i]) selFlags[i]->SetActive(static_cast<int>(i) == index);
}

void Options::OnQualityHandler(int index) {
  // Picking the current preset again neither stores it nor refreshes the view.
  if (index == curIndex) return;
  // Checked before anything is changed, so a refused index leaves the marks, the store and
  // curIndex as they were.
  if (!Quality::PresetOf(index)) {
    eng::Log::Warning("Options: preset " + std::to_string(index) + " is not 0, 1 or 2; ignored");
    return;
  }
  curIndex = index;
  ShowMarks(index);
  RecorderCenter::Instance().SetInt(Consts::S_SetQuality, index);
  // Set before the view is told, so code that reads UserArgs during the refresh finds the new
  // preset.
  DataCenter::Instance().m_UserArgs.SetQuality = index;
  eng::Log::Info("Options: preset " + std::to_string(index));
  if (uiMian) uiMian->UpdateQuality();
}

int Options::ApplySwitch(const eng::Ref<eng::Toggle>& toggle, std::string_view key, int& mirror, bool store) {
  // Without a toggle the mirror decides, reduced to 0 or 1: a mirror of 7 gives 1.
  const int value = toggle ? (toggle->isOn ? 1 : 0) : (mirror != 0 ? 1 : 0);
  // The value is still returned, so the caller applies the effect even when nothing is stored.
  if (!store) return value;
  RecorderCenter::Instance().SetInt(key, value);
  // The reference leads to the UserArgs field itself, so this line is what updates it.
  mirror = value;
  return value;
}

void Options::OnSoundClick() {
  const int value =
      ApplySwitch(soundToggle, Consts::S_OptionSound, DataCenter::Instance().m_UserArgs.OptionSound, storeSwitches_);
  if (envSound) envSound->object().SetActive(value != 0);
  eng::Log::Info(std::string("Options: sound ") + OnOff(value));
}

void Options::OnMusicClick() {
  const int value =
      ApplySwitch(musicToggle, Consts::S_OptionMuisc, DataCenter::Instance().m_UserArgs.OptionMusic, storeSwitches_);
  if (mainCityMusic) mainCityMusic->SetActive(value != 0);
  eng::Log::Info(std::string("Options: music ") + OnOff(value));
}

void Options::OnFpsSet() {
  const int value =
      ApplySwitch(fpsOptions, Consts::S_LockedFps, DataCenter::Instance().m_UserArgs.IsLockedFps, storeSwitches_);
  // On asks the device for 30 frames a second, off for 120.
  engine().device().SetTargetFrameRate(value ? kLockedFps : kFreeFps);
  eng::Log::Info("Options: frame rate " + std::to_string(value ? kLockedFps : kFreeFps));
}

// --- Sounds, pages, back ----------------------------------------------------------------

void Options::playSound(int index) {
  // Silent while the panel is hidden, and also before Init when prent or uiMian is not set.
  if (prent && prent->activeInHierarchy() && uiMian) uiMian->PlaySound(index);
}

void Options::OncePlaySound(const eng::Object* go) {
  // Needs the given object to be active as well as the panel.
  if (go && go->activeInHierarchy() && prent && prent->activeInHierarchy() && uiMian) uiMian->PlaySound(kClickSound);
}

void Options::OpenPage(const char* what, const char* address) {
  eng::Log::Info(std::string("Options: page ") + what);
  engine().device().OpenURL(address);
}

void Options::OpenFaceBookMorvane() { OpenPage("makers", settings::kMakersSocialPage); }
void Options::OpenQuillstone() { OpenPage("quillstone", settings::kQuillstonePage); }
void Options::Fennimoor() { OpenPage("fennimoor", settings::kFennimoorPage); }

void Options::Back() {
  eng::Log::Info("Options: back");
  // The lookup serves a Back that comes before Init has set uiMian.
  if (UIMainCity* view = uiMian ? uiMian : UIMainCity::Of(object())) view->ExitOptionOnClick();
}
