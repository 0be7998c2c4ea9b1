/*
 * Plays a short clip by index on the first free source of four. Clips are loaded when first asked
 * for and kept in a cache parallel to `sounds`, so a repeat skips the loader.
 */
#include "maincity/main_city_sound.h"

#include "app/data/data_center.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"

void MainCitySound::Init() { isStart = false; }

void MainCitySound::StartSound() { isStart = true; }

void MainCitySound::PlaySound(int index) {
  if (!isStart || DataCenter::Instance().m_UserArgs.OptionSound == 0) return;
  if (index < 0 || index >= static_cast<int>(sounds.size())) {
    eng::Log::Error("MainCitySound: no clip at index " + std::to_string(index) + " (the template holds " +
                    std::to_string(sounds.size()) + ")");
    return;
  }
  // The scan starts at audio1 each time: with audio1 and audio2 busy, the clip goes to audio3.
  for (const eng::Ref<eng::AudioSource>& source : {audio1, audio2, audio3, audio4}) {
    if (!source || source->isPlaying()) continue;
    // Makes the cache as long as `sounds`, the size `index` was checked against; clips already
    // loaded are kept.
    clips_.resize(sounds.size());
    std::shared_ptr<const eng::AudioClip>& clip = clips_[static_cast<std::size_t>(index)];
    if (!clip) clip = engine().Module<eng::AudioModule>().LoadClip(sounds[static_cast<std::size_t>(index)]);
    // A missing clip was logged by the load; the source stays free.
    if (!clip) return;
    source->SetLoop(false);
    source->SetClip(clip);
    source->Play();
    return;
  }
}
