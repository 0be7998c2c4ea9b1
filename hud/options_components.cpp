/*
 * Binds the options-side panels to the component registry: each Register call ties a type name to
 * a class, and the chained Field and Op calls tie strings to its data members and methods. The
 * strings are separate from the C++ names, so renaming a member does not rename its entry, and
 * whatever looks an entry up needs the string exactly as written here.
 */
#include "hud/options_components.h"

#include "effects/environment_sound.h"
#include "engine/animation/tween_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "hud/base_ui.h"
#include "hud/level_info.h"
#include "hud/level_options.h"
#include "hud/quality.h"
#include "hud/show_fps.h"
#include "hud/ui_level.h"
#include "maincity/ui_animator.h"

void RegisterOptionsComponents(eng::ComponentRegistry& registry) {
  // The first entry, because later panel registrations build on BaseUI's with Base<BaseUI>().
  registry.Register<BaseUI>("BaseUI").Field("Texts", &BaseUI::Texts).Op("setText", &BaseUI::setText);
  // Only Init, CloseColor and Show3 are bound as ops; another method needs its own Op line before
  // it can be reached by name.
  registry.Register<LevelInfo>("LevelInfo")
      .Field("timeText", &LevelInfo::timeText)
      .Field("addresText", &LevelInfo::addresText)
      .Field("targetText", &LevelInfo::targetText)
      .Field("luckText", &LevelInfo::luckText)
      .Field("endColor", &LevelInfo::endColor)
      .Field("addres", &LevelInfo::addres)
      .Field("showType", &LevelInfo::showType)
      .Field("num", &LevelInfo::num)
      .Field("time", &LevelInfo::time)
      .Op("Init", &LevelInfo::Init)
      .Op("CloseColor", &LevelInfo::CloseColor)
      .Op("Show3", &LevelInfo::Show3);
  // OnSoundClick and OnClickSound are two different methods with their own entries; take care not
  // to merge or swap them.
  registry.Register<LevelOptions>("LevelOptions")
      .Field("uiLevel", &LevelOptions::uiLevel)
      .Field("rect", &LevelOptions::rect)
      .Field("dta", &LevelOptions::dta)
      .Field("texts", &LevelOptions::texts)
      .Field("sceneEffect", &LevelOptions::sceneEffect)
      .Field("qualityBtns", &LevelOptions::qualityBtns)
      .Field("selFlags", &LevelOptions::selFlags)
      .Field("curIndex", &LevelOptions::curIndex)
      .Field("musicToggle", &LevelOptions::musicToggle)
      .Field("soundToggle", &LevelOptions::soundToggle)
      .Field("fpsOptions", &LevelOptions::fpsOptions)
      .Field("dayMusic", &LevelOptions::dayMusic)
      .Field("nightMusic", &LevelOptions::nightMusic)
      .Field("evnEffectSound", &LevelOptions::evnEffectSound)
      .Op("OnQualityHandler", &LevelOptions::OnQualityHandler)
      .Op("OnQualityOnClick", &LevelOptions::OnQualityOnClick)
      .Op("OnSoundClick", &LevelOptions::OnSoundClick)
      .Op("OnMusicClick", &LevelOptions::OnMusicClick)
      .Op("OnFpsSet", &LevelOptions::OnFpsSet)
      .Op("Open", &LevelOptions::Open)
      .Op("Close", &LevelOptions::Close)
      .Op("GotoMainCity", &LevelOptions::GotoMainCity)
      .Op("NetGoMainCity", &LevelOptions::NetGoMainCity)
      .Op("OnClickSound", &LevelOptions::OnClickSound)
      .Op("InitMusic", &LevelOptions::InitMusic)
      .Op("NightToDayMusic", &LevelOptions::NightToDayMusic)
      .Op("DayToNightMusic", &LevelOptions::DayToNightMusic);
  // Levels and the main city have separate update ops, so a caller by name has to pick the one for
  // its scene.
  registry.Register<Quality>("Quality")
      .Field("high", &Quality::high)
      .Field("low", &Quality::low)
      .Field("mainCamera", &Quality::mainCamera)
      .Field("sceneMat", &Quality::sceneMat)
      .Op("UpdateLevelQuality", &Quality::UpdateLevelQuality)
      .Op("UpdateMainCityQuality", &Quality::UpdateMainCityQuality);
  // Binds data only: without an Op line, no method of ShowFps can be called through this entry.
  registry.Register<ShowFps>("ShowFps")
      .Field("f_UpdateInterval", &ShowFps::f_UpdateInterval)
      .Field("uil", &ShowFps::uil);
  // The spelling "PlayFoward" is shared by string and method. Changing the method alone stops the
  // build, but changing the string alone compiles and only breaks lookups by the old name.
  registry.Register<UIAnimator>("UIAnimator")
      .Field("UIList", &UIAnimator::UIList)
      .Field("uiGo", &UIAnimator::uiGo)
      .Field("isOpenObject", &UIAnimator::isOpenObject)
      .Op("PlayFoward", &UIAnimator::PlayFoward)
      .Op("PlayBack", &UIAnimator::PlayBack);
}
