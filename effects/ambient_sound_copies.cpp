/*
 * Turns a template path into a live copy and its audio source; a failure puts the path in
 * `refused_`, so later calls for it return null at once, without another look-up or log line.
 */
#include "effects/ambient_sound_copies.h"

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/resources.h"

eng::AudioSource* AmbientSoundCopies::Make(std::string_view path, eng::Transform* parent) {
  if (refused_.contains(path)) return nullptr;
  const auto refuse = [&](const char* why) {
    eng::Log::Error(owner_ + ": the sound template \"" + std::string(path) + "\" " + why + "; that sound is left out");
    refused_.emplace(path);
  };
  std::shared_ptr<const eng::ObjectTemplate> tmpl;
  if (eng::Engine::Current().Module<eng::Resources>().Locate(path, ".prefab")) tmpl = eng::LoadTemplate(path);
  if (!tmpl) {
    refuse("cannot be loaded");
    return nullptr;
  }
  eng::Object& copy = eng::Instantiate(*tmpl, parent);
  eng::AudioSource* source = copy.GetComponentInChildren<eng::AudioSource>(true);
  if (!source) {
    refuse("has no audio source");
    // The copy has already been instantiated by now, so it is destroyed rather than left in the
    // scene without a sound.
    eng::Engine::Current().Destroy(copy);
  }
  return source;
}
