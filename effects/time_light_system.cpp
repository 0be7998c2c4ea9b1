/*
 * Turns the level clock's hours into light and weather in two stages. The hourly call picks a
 * preset and starts tweens, which write the main light directly but ambient and fog only into
 * fields; the fixed step then copies those fields to the render settings. This split lets the
 * death tint replace the ambient colour while the preset tweens run on beneath it. Init has to
 * come first, because it checks the tables that hours and rains index without a check of their
 * own. Rain is aged and ended by the hourly call, while the fixed step moves its rig and times the
 * lightning.
 */
#include "effects/time_light_system.h"

#include <string>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/render_module.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"

namespace {

constexpr float kTintSeconds = 0.2f;
// Under rain the light's intensity and shadow take this many seconds, whatever the length of the
// preset.
constexpr float kRainLightSeconds = 15;
constexpr float kRainLightLevel = 2;
constexpr int kInstantTurnPreset = 7;  // the turn from night back to dusk is not swept across the sky
constexpr int kFlashChance = 30;
constexpr int kStrikeOdds = 999'999;
// Which number is chosen makes no difference to the odds, as long as it lies within 1 to
// kStrikeOdds.
constexpr int kStrikeNumber = 444;
constexpr int kStrikeSurvivalHours = 25;
constexpr int kBadWeatherAchievement = 100;
constexpr float kEarlyEndSound = 15;
constexpr const char* kGodEffect = "Effect/God";

eng::RenderSettings& Settings() { return eng::Render().settings(); }

}  // namespace

eng::Ref<TimeLightSystem> TimeLightSystem::s_Singleton;
bool TimeLightSystem::s_reportedMissing = false;

TimeLightSystem* TimeLightSystem::Find() {
  if (TimeLightSystem* found = s_Singleton.get()) return found;
  if (!s_reportedMissing) {
    eng::Log::Error("TimeLightSystem: the scene has no lighting system; the death tint is not shown");
    s_reportedMissing = true;
  }
  return nullptr;
}

void TimeLightSystem::Awake() {
  s_Singleton = this;
  s_reportedMissing = false;
}

void TimeLightSystem::Start() {
  // isDead starts false; it is not cleared here, so a death tint asked for
  // before the first frame is kept. Until Init applies a preset the scene
  // keeps the look it was built with.
  if (applied_) return;
  // FixedUpdate writes these fields back to the settings at each step, so they must first take
  // over the scene's own values; otherwise the field defaults would replace the built look.
  const eng::RenderSettings& s = Settings();
  ambientSkyColor = s.ambientLight;
  fogColor = s.fogColor;
  startFogDic = s.fogStartDistance;
  endFogDic = s.fogEndDistance;
}

// Range gets the bound after the last wanted value, so Draw(1, 100) asks for Range(1, 101) and can
// give 100.
int TimeLightSystem::Draw(int min, int maxIncluded) { return KvRandomUtil::Instance().Range(min, maxIncluded + 1); }

// A num of 30 passes on the draws 1 to 30, a chance of 30 in 100. At 0 or less it never passes, at
// 100 or more always.
bool TimeLightSystem::Rate(int num) { return num >= Draw(1, 100); }

// Stops at the first shortage, so one message is logged per check. Longer lists pass; only the
// entries that the hour table and the rain lengths index are required.
bool TimeLightSystem::CheckTemplate() const {
  const auto lacking = [this](const char* field, std::size_t has, int needs) {
    eng::Log::Error("TimeLightSystem: the template \"" + object().name() + "\" has " + std::to_string(has) +
                    " entries in " + field + ", needs " + std::to_string(needs) + "; its light is left as it is");
  };
  if (lightArgs.size() < kPresetCount) return lacking("lightArgs", lightArgs.size(), kPresetCount), false;
  if (rainlightArgs.size() < kPresetCount) return lacking("rainlightArgs", rainlightArgs.size(), kPresetCount), false;
  if (pars.size() < kParticleCount) return lacking("pars", pars.size(), kParticleCount), false;
  if (StartLightInide < 0 || StartLightInide >= kPresetCount) {
    eng::Log::Error("TimeLightSystem: the template \"" + object().name() + "\" has StartLightInide " +
                    std::to_string(StartLightInide) + ", outside 0 to 8; its light is left as it is");
    return false;
  }
  return true;
}

// Switching on shows only the shared rig, since StartRain picks the particle object for its
// length. Switching off hides every particle object, so nobody has to remember which one was on.
void TimeLightSystem::SetRainRigsActive(bool active) {
  if (eng::Object* rain = rainEffect.get()) rain->SetActive(active);
  if (active) return;
  for (const eng::Ref<eng::Object>& par : pars)
    if (eng::Object* o = par.get()) o->SetActive(false);
}

int TimeLightSystem::Init(float hourLength) {
  usable_ = CheckTemplate();
  // The caller still gets its start hour, so the clock can run while usable_ keeps the hourly call
  // and the host's rains away from the short tables.
  if (!usable_) return StartTimeHours;

  // The first lightning of a rain waits 20 to 29 seconds; later waits are drawn from 1 to 19.
  shandianRate = static_cast<float>(Draw(20, 29));
  hourTime = hourLength;
  isRain = false;
  shanDianTime = 0;
  if (eng::Light* flash = sanDian.get()) {
    flash->object().SetActive(false);
    // A flash left under this transform would turn with it at each preset; detached, it keeps the
    // direction that a lightning gives it.
    flash->transform().SetParent(nullptr, true);
  }
  if (eng::Object* rain = rainEffect.get()) {
    rain->transform().SetParent(nullptr, true);
    rain->transform().SetEulerAngles({0, 0, 0});
  }
  SetRainRigsActive(false);

  timeTypeIndex = StartLightInide;
  const LightArgs& p = lightArgs[StartLightInide];
  transform().SetLocalEulerAngles(p.lightAngle);
  if (eng::Light* light = m_Light.get()) {
    light->intensity = p.lightIntensity;
    light->shadowStrength = p.shadowStrength;
    light->color = p.lightColor;
  }
  ambientSkyColor = p.ambientColor;
  fogColor = p.fogColor;
  startFogDic = p.fogStart;
  endFogDic = p.fogEnd;
  // Written here as well as in FixedUpdate, so the first preset shows without waiting for a fixed
  // step.
  eng::RenderSettings& s = Settings();
  s.ambientLight = ambientSkyColor;
  s.fogColor = fogColor;
  s.fogStartDistance = startFogDic;
  s.fogEndDistance = endFogDic;
  s.fog = false;
  // Tells a Start that runs after Init that the fields already hold a preset.
  applied_ = true;

  // A second Init in the same scene reuses the strike effect it made.
  if (godEffect) {
    godEffect->SetActive(false);
  } else if (auto tmpl = eng::LoadTemplate(kGodEffect)) {
    godEffect = &eng::Instantiate(*tmpl);
  } else {
    eng::Log::Error(std::string("TimeLightSystem: no strike effect at ") + kGodEffect + "; a strike shows none");
  }
  isgod = false;
  return StartTimeHours;
}

void TimeLightSystem::ChangeEnvironmentLight(int hour) {
  if (!usable_) return;
  if (isgod) {
    ++godTime;
    // The strike sets the count to 0, so the 25th hour change after it makes this test true. Being
    // an equality, it looks at the player's health at that one hour and not again later.
    if (godTime == kStrikeSurvivalHours) {
      RoleBase* role = FightingObjectsManager::Instance().TheMainRole.get();
      if (role && role->HPScale() > 0) RecorderCenter::Instance().SetInt("Ach_GodNotKillYou", 1);
    }
  }
  // Presets are compared, not hours: hours 10 to 14 share preset 2, so only the change into hour
  // 10 starts tweens and rolls for rain.
  const int oldIndex = timeTypeIndex;
  if (hour >= 0 && hour < static_cast<int>(kHourPresets.size())) {
    currectTimeType = static_cast<TimeType>(kHourTimeTypes[hour]);
    timeTypeIndex = kHourPresets[hour];
  }
  if (timeTypeIndex != oldIndex) {
    // The roll is made whether or not the level has rain, so a level's
    // draws do not depend on its weather switch.
    if (Rate(rainRate) && !isRain) NowRain();
    // Rain can end only at a preset change, so it may outlast its length: a rain of 5 begun at
    // hour 15 is used up at hour 19 but falls until preset 6 arrives at hour 21. The end comes
    // before ChangeTimeType, which then picks the dry colours.
    if (isRain && rainTemp >= rainLength) EndRain();
    ChangeTimeType(timeTypeIndex);
  }
  if (isRain) {
    // The hour in which the rain began counts as its first, so a length of 5 begun at hour 10
    // gives this notice at hour 14.
    if (rainLength - rainTemp == 1) {
      KvEventCenter::Instance().SendEvent(ev::Eax_EndRain_0f, kEarlyEndSound);
      KvEventCenter::Instance().SendEvent(ev::RainQuickEnd);
    }
    ++rainTemp;
  }
}

void TimeLightSystem::NowRain() {
  if (!CanRain) return;
  const FightingNetworking& net = FightingNetworking::Instance();
  // A network peer that is not the host drops its own roll here; its rain comes through
  // NetNowRain.
  if (net.isUnet && !net.isServer) return;
  const int length = Draw(kMinRainHours, kMaxRainHours);
  // The length is drawn once and sent, so the host and its peers count the same number of hours.
  NetSendNowRain(length);
  StartRain(length);
}

void TimeLightSystem::NetSendNowRain(int length) {
  const FightingNetworking& net = FightingNetworking::Instance();
  if (net.isUnet && net.isServer) KvEventCenter::Instance().SendEvent(ev::net_NowRain, length);
}

void TimeLightSystem::NetNowRain(int length) {
  if (length < kMinRainHours || length > kMaxRainHours) {
    eng::Log::Error("TimeLightSystem: \"net_NowRain\" with a rain of " + std::to_string(length) +
                    " hours, outside 5 to 10; ignored");
    return;
  }
  if (!usable_ || !CanRain) return;
  StartRain(length);
}

// Does not touch the light itself: the rain colours come in with the next ChangeTimeType. On the
// local path that follows within the same hourly call.
void TimeLightSystem::StartRain(int length) {
  rainLength = length;
  rainTemp = 0;
  if (eng::Object* rain = rainEffect.get()) rain->SetActive(true);
  isRain = true;
  float sound = 5;
  if (length >= kMinRainHours && length <= kMaxRainHours) {
    // Lengths 5 to 10 map to pars 0 to 5. A rain of 7 hours shows pars[2] and sends 14 with the
    // start sound.
    if (eng::Object* par = pars[length - kMinRainHours].get()) par->SetActive(true);
    sound = 2.0f * static_cast<float>(length);
  }
  KvEventCenter::Instance().SendEvent(ev::Eax_StartRain_0f, sound);
  RecorderCenter& records = RecorderCenter::Instance();
  records.IncreaseInt("S_BadWeather");
  if (records.GetInt("S_BadWeather", 0) == kBadWeatherAchievement) records.SetInt("Ach_BadWeather", 1);
  // Sent last, when isRain, the counters and the rig are already set for anyone who listens.
  KvEventCenter::Instance().SendEvent(ev::RainComing);
}

void TimeLightSystem::EndRain() {
  // Cleared before the event goes out, so a listener that asks finds the rain over.
  isRain = false;
  KvEventCenter::Instance().SendEvent(ev::RainEnd);
  SetRainRigsActive(false);
  shanDianTime = 0;
  shandianRate = static_cast<float>(Draw(20, 29));
}

// The index must be 0 to 8 and both tables complete, as neither is checked here. isRain has to be
// settled before the call, because it chooses the colours.
void TimeLightSystem::ChangeTimeType(int index) {
  // A preset change cuts short what is left of the last one, so an old
  // tween cannot write over the new preset after it.
  for (eng::Tween& t : presetTweens_) t.Kill();
  presetTweens_.clear();
  const LightArgs& day = lightArgs[index];
  // With an hour of 60 seconds and a preset of 2 hours, the tweens take 120 seconds.
  const float d = hourTime * static_cast<float>(day.hours);
  const auto add = [this](eng::Tween t) { presetTweens_.push_back(t.SetEase(eng::Ease::Linear)); };

  // Only the turn is instant; the colours and fog of this preset still take d seconds.
  if (index == kInstantTurnPreset) {
    transform().SetLocalEulerAngles(day.lightAngle);
  } else {
    add(eng::tween::RotateLocal(transform(), day.lightAngle, d));
  }
  // Rain replaces the colours and the fog. The angle and the duration still come from the dry
  // preset, and intensity and shadow from kRainLightLevel.
  const LightArgs& colours = isRain ? rainlightArgs[index] : day;
  if (eng::Light* light = m_Light.get()) {
    const float lightSeconds = isRain ? kRainLightSeconds : d;
    const float intensity = isRain ? kRainLightLevel : day.lightIntensity;
    const float shadow = isRain ? kRainLightLevel : day.shadowStrength;
    add(eng::tween::To<float>(
        *light, [light] { return light->intensity; }, [light](float v) { light->intensity = v; }, intensity,
        lightSeconds));
    add(eng::tween::To<float>(
        *light, [light] { return light->shadowStrength; }, [light](float v) { light->shadowStrength = v; }, shadow,
        lightSeconds));
    add(eng::tween::To<eng::Color>(
        *light, [light] { return light->color; }, [light](eng::Color c) { light->color = c; }, colours.lightColor, d));
  }
  // Ambient and fog are tweened in the fields, not in the render settings, so that the tint can
  // cover the ambient without stopping this tween.
  add(eng::tween::To<eng::Color>(
      *this, [this] { return ambientSkyColor; }, [this](eng::Color c) { ambientSkyColor = c; }, colours.ambientColor,
      d));
  add(eng::tween::To<eng::Color>(
      *this, [this] { return fogColor; }, [this](eng::Color c) { fogColor = c; }, colours.fogColor, d));
  add(eng::tween::To<float>(
      *this, [this] { return startFogDic; }, [this](float v) { startFogDic = v; }, colours.fogStart, d));
  add(eng::tween::To<float>(
      *this, [this] { return endFogDic; }, [this](float v) { endFogDic = v; }, colours.fogEnd, d));
}

void TimeLightSystem::FixedUpdate() {
  eng::RenderSettings& s = Settings();
  // While the tint is on, ambientSkyColor keeps moving unseen, so the time of day is not lost.
  s.ambientLight = isDead ? tempColor : ambientSkyColor;
  s.fogColor = fogColor;
  s.fogStartDistance = startFogDic;
  s.fogEndDistance = endFogDic;
  if (!isRain) return;

  RoleBase* role = FightingObjectsManager::Instance().TheMainRole.get();
  // The rig follows the player each step; without a player it stays where it was.
  if (eng::Object* rain = rainEffect.get(); rain && role) rain->transform().SetPosition(role->transform().position());
  shanDianTime += eng::Time::fixedDeltaTime();
  // Once its hours are used up the rain may still fall until the next preset change, but it brings
  // no more lightning.
  if (shanDianTime < shandianRate || rainTemp >= rainLength) return;
  TryLightning();
  // The wait restarts whether or not a flash came of this try.
  shanDianTime = 0;
  shandianRate = static_cast<float>(Draw(1, 19));
}

void TimeLightSystem::TryLightning() {
  eng::Light* flash = sanDian.get();
  const eng::Light* light = m_Light.get();
  // The flash is drawn first so the draws follow the same order with or
  // without a light.
  if (!(Draw(1, 100) <= kFlashChance && light && light->intensity == 0)) return;
  KvEventCenter::Instance().SendEvent(ev::Eax_SanDian);
  RecorderCenter::Instance().IncreaseInt("SanDianTimes");
  if (Draw(1, kStrikeOdds) == kStrikeNumber) {
    Strike();
  } else if (flash) {
    // Draw includes its upper bound, hence the size less one: nine presets give 0 to 8.
    const int pick = Draw(0, static_cast<int>(rainlightArgs.size()) - 1);
    flash->transform().SetEulerAngles(rainlightArgs[pick].lightAngle);
  }
  // A strike above has already taken place even when the scene has no flash light.
  if (!flash) return;
  flash->object().SetActive(true);
  // An earlier flash that is still running would otherwise complete later and fade out the new
  // one.
  flash_.Kill();
  // The flash is a chain: 0.5 seconds up to 6, then SanDianComplete fades it to 0 in 0.2 seconds,
  // and CloseSanDian hides the light.
  flash_ = eng::tween::To<float>(
               *flash, [flash] { return flash->intensity; }, [flash](float v) { flash->intensity = v; }, 6.0f, 0.5f)
               .SetEase(eng::Ease::InOutBounce)
               .OnComplete(eng::Delegate<void()>::Bind(this, &TimeLightSystem::SanDianComplete));
}

void TimeLightSystem::Strike() {
  if (eng::Light* flash = sanDian.get()) flash->transform().SetEulerAngles(rainlightArgs[0].lightAngle);
  // Without a player the strike lands at this system's own position.
  eng::Vector3 where = transform().position();
  if (RoleBase* role = FightingObjectsManager::Instance().TheMainRole.get()) where = role->transform().position();
  if (eng::Object* god = godEffect.get()) {
    god->transform().SetPosition(where);
    god->SetActive(true);
    where = god->transform().position();
  }
  KvEventCenter::Instance().SendEvent(ev::GodKillYou);
  KvEventCenter::Instance().SendEvent(ev::Eax_GodKill_0V3, where);
  RecorderCenter::Instance().SetInt("Ach_GodKillYou", 1);
  isgod = true;
  // A further strike starts the count of survived hours again.
  godTime = 0;
}

void TimeLightSystem::SanDianComplete() {
  eng::Light* flash = sanDian.get();
  if (!flash) return;
  flash_ = eng::tween::To<float>(
               *flash, [flash] { return flash->intensity; }, [flash](float v) { flash->intensity = v; }, 0.0f, 0.2f)
               .SetEase(eng::Ease::Linear)
               .OnComplete(eng::Delegate<void()>::Bind(this, &TimeLightSystem::CloseSanDian));
}

void TimeLightSystem::CloseSanDian() {
  if (eng::Light* flash = sanDian.get()) flash->object().SetActive(false);
}

void TimeLightSystem::DeadRed() {
  // A second death before the revive (the last of a team going down) must
  // not make the red the colour to come back to.
  if (!isDead) {
    // The tint starts from the ambient on screen, so the switch to tempColor in FixedUpdate does
    // not jump.
    remberColor = Settings().ambientLight;
    tempColor = remberColor;
  }
  isDead = true;
  // Also stops a revive in progress, whose end would clear isDead and drop the new tint.
  tint_.Kill();
  tint_ = eng::tween::To<eng::Color>(
              *this, [this] { return tempColor; }, [this](eng::Color c) { tempColor = c; }, deadRedColor, kTintSeconds)
              .SetEase(eng::Ease::Linear);
}

// isDead stays set while the colour returns, because FixedUpdate shows tempColor only then;
// ReviveColor clears it when the tween completes.
void TimeLightSystem::Revive() {
  tint_.Kill();
  tint_ = eng::tween::To<eng::Color>(
              *this, [this] { return tempColor; }, [this](eng::Color c) { tempColor = c; }, remberColor, kTintSeconds)
              .SetEase(eng::Ease::Linear)
              .OnComplete(eng::Delegate<void()>::Bind(this, &TimeLightSystem::ReviveColor));
}
