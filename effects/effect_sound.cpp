#include "effects/effect_sound.h"

#include <memory>
#include <string>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"

eng::Ref<eng::AudioSource> MakeEffectSound(std::string_view owner, std::string_view name, eng::Transform& parent) {
  const std::string path = std::string(Consts::P_EaxAudio) + std::string(name);
  eng::Resources& resources = eng::Engine::Current().Module<eng::Resources>();
  std::shared_ptr<const eng::ObjectTemplate> tmpl;
  if (resources.Locate(path, ".prefab")) tmpl = eng::LoadTemplate(path);  // a damaged file is logged by the loader
  if (!tmpl) {
    eng::Log::Error(std::string(owner) + ": no sound template \"" + path + "\"; it blows up silently");
    return {};
  }
  eng::Object& copy = eng::Instantiate(*tmpl, &parent);
  copy.transform().SetLocalPosition({0, 0, 0});
  eng::AudioSource* source = copy.GetComponentInChildren<eng::AudioSource>(true);
  if (!source) {
    eng::Log::Error(std::string(owner) + ": the sound template \"" + path +
                    "\" has no audio source; it blows up silently");
    eng::Engine::Current().Destroy(copy);
    return {};
  }
  return eng::Ref<eng::AudioSource>(source);
}

bool EffectSoundOn() { return DataCenter::Instance().m_UserArgs.OptionSound != 0; }

void PlayEffectSound(const eng::Ref<eng::AudioSource>& sound) {
  if (sound && EffectSoundOn()) sound->Play();
}
