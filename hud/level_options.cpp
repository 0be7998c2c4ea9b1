/*
 * Sets up the level's scene quality and sounds and applies the player's settings, at the start and
 * on later clicks through the same handlers. Init first makes the objects, then loads the stored
 * values into the toggles, then calls the switch handlers once. A handler writes its value to the
 * recorder and to m_UserArgs, then passes it on to the objects or events concerned. The flag open_
 * ties Open, Close and GotoMainCity together, so that the quit works only between opening and
 * closing.
 */
#include "hud/level_options.h"

#include <string_view>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "effects/eax_manager.h"
#include "effects/environment_sound.h"
#include "engine/animation/tween_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/platform/device.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/quality.h"
#include "hud/ui_level.h"

namespace {

// A switch's new value (the toggle's when there is one, else the value it
// had), stored under `key` and mirrored into `mirror`.
int StoreSwitch(const eng::Ref<eng::Toggle>& toggle, std::string_view key, int& mirror) {
  // mirror refers to the m_UserArgs field, so the record and the copy in memory change together.
  // With no toggle the old value is stored again and still applied by the caller.
  const int value = toggle ? (toggle->isOn ? 1 : 0) : mirror;
  RecorderCenter::Instance().SetInt(key, value);
  mirror = value;
  return value;
}

const char* OnOff(int value) { return value ? "on" : "off"; }

}  // namespace

void LevelOptions::Init(const std::string& levelName, UILevel* ui, AutoMatManager* autoMats) {
  uiLevel = ui;
  if (rect) rect->transform().SetLocalScale(eng::Vector3(0, 0, 0));
  const Language& language = Language::Instance();
  for (const eng::Ref<eng::Text>& text : texts) language.SetText(text);
  // These three make the objects that the handlers at the end of Init switch on and off, so they
  // must come first.
  InitQuality(levelName);
  InitAmbience(levelName);
  InitSceneSounds(levelName, autoMats);

  const UserArgs& user = DataCenter::Instance().m_UserArgs;
  // The toggles take the stored values before the handlers run, since StoreSwitch reads the toggle
  // and saves it: in the other order the toggle's own state would overwrite the player's choice.
  // WithoutNotify keeps this from firing the handlers early.
  if (musicToggle) musicToggle->SetIsOnWithoutNotify(user.OptionMusic != 0);
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(user.OptionSound != 0);
  if (fpsOptions) fpsOptions->SetIsOnWithoutNotify(user.IsLockedFps != 0);
  OnSoundClick();
  OnMusicClick();
  OnFpsSet();
}

void LevelOptions::InitQuality(const std::string& levelName) {
  const std::string path = "Environment/Quality/" + levelName + "Quality";
  if (const auto tmpl = eng::LoadTemplate(path)) {
    sceneEffect = eng::Instantiate(*tmpl).GetComponent<Quality>();
    if (!sceneEffect) eng::Log::Error("LevelOptions: \"" + path + "\" has no Quality");
  }
  // A second Init must not add the listeners again, or one click would run the handler twice.
  if (!buttonsBound_) {
    buttonsBound_ = true;
    for (std::size_t i = 0; i < qualityBtns.size(); ++i) {
      if (!qualityBtns[i]) continue;
      const int index = static_cast<int>(i);
      qualityBtns[i]->onClick.AddListener(eng::Delegate<void()>::Owned(*this, [this, index] { OnQualityHandler(index); }));
    }
  }
  // curIndex starts at -1, so on the first set-up even a stored 0 counts as a change and is
  // applied.
  OnQualityHandler(DataCenter::Instance().m_UserArgs.SetQuality);
}

void LevelOptions::InitSceneSounds(const std::string& levelName, AutoMatManager* autoMats) {
  // A missing template is logged by the loader; the level plays without it.
  if (const auto tmpl = eng::LoadTemplate("Environment\\" + levelName + "EvnSound")) {
    evnEffectSound = eng::Instantiate(*tmpl).GetComponent<EnvironmentSound>();
    if (evnEffectSound)
      evnEffectSound->Init();
    else
      eng::Log::Error("LevelOptions: \"Environment\\" + levelName + "EvnSound\" has no EnvironmentSound");
  }
  // One template serves every level; the level is told apart by levelXmlName, not by the levelName
  // used for the other paths.
  if (const auto tmpl = eng::LoadTemplate("Environment\\Eax")) {
    eax = eng::Instantiate(*tmpl).GetComponent<EaxManager>();
    if (eax)
      eax->Init(DataCenter::Instance().m_UserArgs.levelXmlName, autoMats);
    else
      eng::Log::Error("LevelOptions: \"Environment\\Eax\" has no EaxManager");
  }
}

// --- Settings -------------------------------------------------------------------------

void LevelOptions::OnClickSound() {
  if (object().activeInHierarchy()) AudioMgr::Instance().PlayUISound(kClickSound, 0);
}

void LevelOptions::OnQualityHandler(int index) {
  OnClickSound();
  // The click has been requested by now, so picking the preset in use can be heard but changes
  // nothing.
  if (index == curIndex) return;
  curIndex = index;
  for (std::size_t i = 0; i < selFlags.size(); ++i)
    if (selFlags[i]) selFlags[i]->SetActive(static_cast<int>(i) == index);
  if (!Quality::PresetOf(index)) {
    // A damaged stored record: no preset is marked or applied, and the
    // record stays as it was until the player picks one.
    eng::Log::Warning("LevelOptions: preset " + std::to_string(index) + " is not 0, 1 or 2; nothing applied");
    return;
  }
  RecorderCenter::Instance().SetInt(Consts::S_SetQuality, index);
  DataCenter::Instance().m_UserArgs.SetQuality = index;
  eng::Log::Info("LevelOptions: preset " + std::to_string(index));
  if (sceneEffect) sceneEffect->UpdateLevelQuality();
}

void LevelOptions::OnQualityOnClick(int level) {
  if (level == DataCenter::Instance().m_UserArgs.SetQuality || !Quality::PresetOf(level)) return;
  RecorderCenter::Instance().SetInt(Consts::S_SetQuality, level);
  DataCenter::Instance().m_UserArgs.SetQuality = level;
  if (sceneEffect) sceneEffect->UpdateLevelQuality();
}

void LevelOptions::OnSoundClick() {
  OnClickSound();
  const int value = StoreSwitch(soundToggle, Consts::S_OptionSound, DataCenter::Instance().m_UserArgs.OptionSound);
  if (evnEffectSound) evnEffectSound->object().SetActive(value != 0);
  if (value)
    KvEventCenter::Instance().SendEvent(ev::Eax_OpenEaxSound);
  else
    KvEventCenter::Instance().SendEvent(ev::Eax_CloseEaxSound);
  eng::Log::Info(std::string("LevelOptions: sound ") + OnOff(value));
}

void LevelOptions::OnMusicClick() {
  OnClickSound();
  const int value = StoreSwitch(musicToggle, Consts::S_OptionMuisc, DataCenter::Instance().m_UserArgs.OptionMusic);
  // The switch activates or deactivates the loop objects and leaves their volume alone; OpenMuis
  // sets that.
  for (const eng::Ref<eng::AudioSource>& loop : {dayMusic, nightMusic})
    if (loop) loop->object().SetActive(value != 0);
  eng::Log::Info(std::string("LevelOptions: music ") + OnOff(value));
}

void LevelOptions::OnFpsSet() {
  OnClickSound();
  const int value = StoreSwitch(fpsOptions, Consts::S_LockedFps, DataCenter::Instance().m_UserArgs.IsLockedFps);
  engine().device().SetTargetFrameRate(value ? kLockedFps : kFreeFps);
  eng::Log::Info("LevelOptions: frame rate " + std::to_string(value ? kLockedFps : kFreeFps));
}

// --- The panel ------------------------------------------------------------------------

void LevelOptions::Open() {
  open_ = true;
  object().SetActive(true);
  if (dta) dta->PlayForward();
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, false);
  eng::Log::Info("LevelOptions: opened");
}

void LevelOptions::Close() {
  // The object stays active here so that the closing animation can be seen, which is why the quit
  // checks open_ and not whether the panel is active.
  open_ = false;
  if (dta) dta->PlayBackwards();
  if (uiLevel) uiLevel->CloseOptions();
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, true);
  eng::Log::Info("LevelOptions: closed");
}

void LevelOptions::GotoMainCity() {
  // The panel takes clicks while it shrinks away: a click there after Close
  // (a second click aimed at the close button) must not end the level.
  if (!open_) {
    eng::Log::Info("LevelOptions: the panel is closing; the quit is ignored");
    return;
  }
  // Cleared first, so a second quit click is ignored by the check above.
  open_ = false;
  eng::Log::Info("LevelOptions: quit to the results");
  NetSendGoMainCity();
  object().SetActive(false);
  if (uiLevel) uiLevel->GoAccounts();
}

void LevelOptions::NetSendGoMainCity() {
  const FightingNetworking& net = FightingNetworking::Instance();
  // Only the server of a Unet game sends the event; in other cases the quit stays local.
  if (net.isUnet && net.isServer) KvEventCenter::Instance().SendEvent(ev::net_IningJS);
}

// Runs on a peer that is told of the quit: it does not look at open_, as the quit applies with the
// panel shut too, and it sends nothing on.
void LevelOptions::NetGoMainCity() {
  eng::Log::Info("LevelOptions: the host quit; to the results");
  object().SetActive(false);
  if (uiLevel) uiLevel->GoAccounts();
}
