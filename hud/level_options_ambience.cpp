// The level's day and night ambience: two looping sources faded in by the
// intro, and the mixer "Audio/Amb" blending between its "Day" and "Night"
// snapshots at sunrise and sunset.
#include <string>

#include "app/data/data_center.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "hud/level_options.h"

namespace {
constexpr const char* kMixer = "Audio/Amb";
constexpr const char* kTutorial = "1000";
}  // namespace

void LevelOptions::InitAmbience(const std::string& levelName) {
  // Kept for InitMusic, which skips the tutorial level by this name, so InitAmbience has to run
  // first.
  levelName_ = levelName;
  shopAudio = eng::LoadAudioMixer(kMixer);
  snaphots.clear();
  if (shopAudio) {
    // The order Day, Night matches the weights {day, night} that BlendTo passes along with this
    // list.
    for (const char* name : {"Day", "Night"}) snaphots.push_back(shopAudio->FindSnapshot(name));
  } else {
    eng::Log::Error(std::string("LevelOptions: no mixer \"") + kMixer + "\"; the ambience does not blend");
  }
  openAidioWeight = {0, 0};
  dayMusic = MakeLoop("Audio/EAX/EAX_Amb_" + levelName + "Day_pfb");
  nightMusic = MakeLoop("Audio/EAX/EAX_Amb_" + levelName + "Night_pfb");
}

eng::Ref<eng::AudioSource> LevelOptions::MakeLoop(const std::string& path) {
  const auto tmpl = eng::LoadTemplate(path);
  if (!tmpl) return {};  // logged by the loader
  eng::Object& go = eng::Instantiate(*tmpl);
  eng::AudioSource* source = go.GetComponent<eng::AudioSource>();
  if (!source) {
    eng::Log::Error("LevelOptions: \"" + path + "\" has no AudioSource");
    return {};
  }
  // The loop stays silent until OpenMuis fades it in.
  source->SetVolume(0);
  return source;
}

void LevelOptions::InitMusic() {
  if (levelName_ == kTutorial) return;
  // Zero seconds sets the weights at once; every value but Moon counts as day.
  if (DataCenter::Instance().m_GameArgs.dayOrNight == DayType::Moon)
    BlendTo(0, 1, 0);
  else
    BlendTo(1, 0, 0);
}

void LevelOptions::NightToDayMusic() { BlendTo(1, 0, kDayNightBlend); }

void LevelOptions::DayToNightMusic() { BlendTo(0, 1, kDayNightBlend); }

void LevelOptions::BlendTo(float day, float night, float seconds) {
  // The weights are recorded even if nothing can blend. The list is empty until InitAmbience has
  // loaded the mixer, and both snapshots must be valid before they are used.
  openAidioWeight = {day, night};
  if (!shopAudio || snaphots.size() != 2 || !snaphots[0].valid() || !snaphots[1].valid()) return;
  shopAudio->TransitionToSnapshots(snaphots, openAidioWeight, seconds);
}

void LevelOptions::OpenMuis(float volume, float seconds) {
  musicVolume = volume;
  // The tween's lambdas outlive this loop and its temporary list, so they hold the source pointer
  // and not loop.
  for (const eng::Ref<eng::AudioSource>& loop : {dayMusic, nightMusic}) {
    eng::AudioSource* source = loop.get();
    if (!source) continue;
    eng::tween::To<float>(
        *source, [source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, volume, seconds);
  }
}
