/*
 * Makes and plays the sounds an effect keeps on its own audio source. MakeEffectSound builds the
 * copy once and returns its source; PlayEffectSound then checks the player's option on each play.
 */
#include "effects/effect_sound.h"

#include <string>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/resources.h"

// Read afresh on each call, so a changed option counts from the next play; a sound already running
// is not stopped here.
bool EffectSoundOn() { return DataCenter::Instance().m_UserArgs.OptionSound != 0; }

eng::AudioSource* MakeEffectSound(std::string_view name, eng::Transform* parent, std::string_view owner) {
  const std::string path = std::string(Consts::P_EaxAudio) + std::string(name);
  const std::string who = "\"" + std::string(owner) + "\": the sound \"" + path + "\"";
  eng::Resources& resources = eng::Engine::Current().Module<eng::Resources>();
  // Locate first: a missing sound is this one error, not the loader's as well.
  std::shared_ptr<const eng::ObjectTemplate> tmpl;
  // An empty name would leave only the folder as the path, so it counts as missing without a
  // lookup.
  if (!name.empty() && resources.Locate(path, ".prefab")) tmpl = resources.LoadTemplate(path);
  if (!tmpl) {
    eng::Log::Error(who + " has no template; the effect stays silent");
    return nullptr;
  }
  eng::Object& copy = eng::Instantiate(*tmpl, parent);
  eng::AudioSource* source = copy.GetComponentInChildren<eng::AudioSource>(true);
  if (!source) {
    eng::Log::Error(who + " has no audio source; the effect stays silent");
    // Without this the useless copy would stay in the scene under the parent.
    eng::Engine::Current().Destroy(copy);
  }
  return source;
}

void PlayEffectSound(const eng::Ref<eng::AudioSource>& sound) {
  if (sound && EffectSoundOn()) sound->Play();
}
