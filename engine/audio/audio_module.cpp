/*
 * Keeps track of what is sounding and turns it into a list of voices for the backend once per
 * frame. OnAdvance moves mixer blends, tails and enabled sources on by unscaled time; OnRender
 * then reads the sources, the listener and the mixer volumes to build lastMix_ and submits it. A
 * source that reaches the end of a sound calls Ended during OnAdvance, which looks in the mix of
 * the previous frame, so that list must survive until the next OnRender. Loading goes through
 * caches keyed by normalised path, which remember failures as empty entries.
 */
#include "engine/audio/audio_module.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_reader.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/resource_path.h"
#include "engine/resources/resources.h"

namespace eng {
namespace {

// How long a sound that ended by the engine's clock is still handed to the
// device: the device runs a buffer or two behind the clock.
constexpr float kTailSeconds = 0.25f;

}  // namespace

AudioModule::AudioModule(Engine& engine)
    : EngineModule(engine), backend_(std::make_unique<detail::NullAudioBackend>()) {}

AudioModule::~AudioModule() = default;

bool AudioModule::OpenDevice(const AudioDeviceSettings& settings) {
  if (deviceOpen()) return true;
  std::string why;
  auto device = detail::SdlAudioBackend::Open(settings, why);
  if (!device) {
    Log::Error("AudioModule: the audio device cannot be opened (" + why + "); sounds stay silent");
    return false;
  }
  Log::Info("AudioModule: audio device open (driver " + device->driver() + ", " +
            std::to_string(device->frequency()) + " Hz)");
  backend_ = std::move(device);
  return true;
}

void AudioModule::CloseDevice() {
  if (deviceOpen()) backend_ = std::make_unique<detail::NullAudioBackend>();
}

bool AudioModule::deviceOpen() const { return backend_->name() == "sdl"; }

std::shared_ptr<const AudioClip> AudioModule::LoadClip(std::string_view path) {
  auto normalised = NormalizeResourcePath(path);
  if (!normalised) return nullptr;
  if (auto it = clips_.find(*normalised); it != clips_.end()) return it->second;
  // The empty entry goes in before any step that can fail, so the early returns below leave a null
  // behind and a later call returns it at once without touching the disk or logging again.
  std::shared_ptr<const AudioClip>& slot = clips_[*normalised];
  Resources& resources = engine().Module<Resources>();
  auto file = resources.Locate(*normalised, ".wav");
  if (!file) file = resources.Locate(*normalised, ".ogg");
  if (!file) {
    Log::Error("AudioClip: no clip at \"" + *normalised + "\" (no .wav or .ogg file under \"" +
               resources.root().string() + "\")");
    return nullptr;
  }
  auto bytes = detail::ReadWholeFile(*file);
  if (!bytes) {
    Log::Error("AudioClip \"" + *normalised + "\": \"" + file->string() + "\" cannot be read");
    return nullptr;
  }
  std::string why;
  auto format = detail::ReadClipFormat(*bytes, why);
  if (!format) {
    Log::Error("AudioClip \"" + *normalised + "\": \"" + file->string() + "\" is damaged: " + why);
    return nullptr;
  }
  auto clip = std::make_shared<const AudioClip>(*normalised, *file, *format);
  backend_->Prepare(*clip, *bytes);
  slot = clip;
  return clip;
}

std::shared_ptr<AudioMixer> AudioModule::LoadMixer(std::string_view path) {
  auto normalised = NormalizeResourcePath(path);
  if (!normalised) return nullptr;
  if (auto it = mixers_.find(*normalised); it != mixers_.end()) return it->second;
  std::shared_ptr<AudioMixer>& slot = mixers_[*normalised];
  Resources& resources = engine().Module<Resources>();
  auto file = resources.Locate(*normalised, ".mixer");
  if (!file) {
    Log::Error("AudioMixer: no mixer at \"" + *normalised + "\"");
    return nullptr;
  }
  auto text = detail::ReadWholeFile(*file);
  if (!text) {
    Log::Error("AudioMixer \"" + *normalised + "\": \"" + file->string() + "\" cannot be read");
    return nullptr;
  }
  slot = AudioMixer::Parse(*normalised, *text);
  // A weak reference, so this list does not keep a mixer alive once the cache and its handles have
  // let it go.
  if (slot) liveMixers_.push_back(slot);
  return slot;
}

void AudioModule::ClearCache() {
  clips_.clear();
  mixers_.clear();
}

void AudioModule::Register(AudioSource& source) {
  Ref<AudioSource> ref(source);
  // A source listed twice would be advanced twice per frame and heard twice.
  if (std::find(sources_.begin(), sources_.end(), ref) == sources_.end()) sources_.push_back(ref);
}

void AudioModule::Unregister(AudioSource& source) {
  Ref<AudioSource> ref(source);
  std::erase(sources_, ref);
}

void AudioModule::Register(AudioListener& listener) {
  Ref<AudioListener> ref(listener);
  std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
  if (std::find(listeners_.begin(), listeners_.end(), ref) == listeners_.end()) listeners_.push_back(ref);
  if (listeners_.size() > 1) {
    Log::Warning("AudioModule: " + std::to_string(listeners_.size()) +
                 " audio listeners are active; the one enabled last (on \"" + listener.object().name() +
                 "\") is heard");
  }
}

void AudioModule::Unregister(AudioListener& listener) {
  Ref<AudioListener> ref(listener);
  std::erase(listeners_, ref);
}

AudioListener* AudioModule::listener() const {
  // Searches from the back, where the latest enabled stands: if A then B were enabled and B's
  // object is inactive, A is heard.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
    if (AudioListener* l = it->get(); l && l->isActiveAndEnabled()) return l;
  }
  return nullptr;
}

void AudioModule::Ended(std::uint64_t voice) {
  auto it = std::find_if(lastMix_.begin(), lastMix_.end(),
                         [voice](const VoiceMix& m) { return m.voice == voice && !m.tail; });
  // A sound that ended before it was ever handed on has nothing to play out.
  if (it == lastMix_.end()) return;
  Tail tail{*it, kTailSeconds};
  // The copy freezes the voice as it was last handed to the backend, and the flag tells it apart
  // from running sounds.
  tail.mix.tail = true;
  tails_.push_back(std::move(tail));
}

void AudioModule::OnAdvance(float /*deltaTime*/, float unscaledDeltaTime) {
  for (const auto& weak : liveMixers_) {
    if (auto mixer = weak.lock()) mixer->Advance(unscaledDeltaTime);
  }
  std::erase_if(liveMixers_, [](const std::weak_ptr<AudioMixer>& m) { return m.expired(); });

  // Counted down before the sources advance, so a sound ending in this frame keeps its full 0.25
  // s: at 0.1 s per frame it is submitted three times as a tail, with 0.25, 0.15 and 0.05 left.
  for (Tail& tail : tails_) tail.remaining -= unscaledDeltaTime;
  std::erase_if(tails_, [](const Tail& t) { return t.remaining <= 0; });

  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    if (AudioSource* source = sources_[i].get(); source && source->isActiveAndEnabled()) {
      source->Advance(*this, unscaledDeltaTime);
    }
  }
}

void AudioModule::OnRender() {
  lastMix_.clear();
  const AudioListener* ear = listener();
  ListenerPose pose;
  if (ear) {
    pose.position = ear->transform().position();
    pose.rotation = ear->transform().rotation();
  }
  for (const Ref<AudioSource>& ref : sources_) {
    const AudioSource* source = ref.get();
    if (!source || !source->isActiveAndEnabled()) continue;
    // A sound waiting out PlayDelayed is active but has no voice in the mix until its delay is
    // used up.
    const bool ownSound = source->mainActive_ && source->delay_ <= 0;
    if (!ownSound && source->oneShots_.empty()) continue;
    // Without a listener the voices are still submitted, with zero gains, so they stay in lastMix_
    // and can still get a tail.
    const SpeakerGains gains =
        ear ? ComputeSpeakerGains(pose, source->transform().position(), source->spatialSettings())
            : SpeakerGains{0, 0, 0};
    // A source at 0.5 in a group at 0.4 gives 0.2; a one-shot scaled by 0.5 then plays at 0.1.
    const float volume = source->volume_ * source->output_.effectiveVolume();
    auto add = [&](const AudioSource::Voice& v, float scale, bool loop) {
      VoiceMix mix;
      mix.voice = v.id;
      mix.source = ref;
      mix.clip = v.clip;
      mix.startTime = v.startTime;
      mix.time = v.position;
      mix.pitch = source->pitch_;
      mix.loop = loop;
      mix.paused = source->paused_;
      mix.volume = volume * scale;
      mix.gains = gains;
      lastMix_.push_back(std::move(mix));
    };
    if (ownSound) add(source->main_, 1.0f, source->loop_);
    for (const AudioSource::Voice& shot : source->oneShots_) add(shot, shot.volumeScale, false);
  }
  if (ear) {
    // Re-arms the warning, so a stretch without a listener is logged once rather than in every
    // frame.
    warnedNoListener_ = false;
  } else if (!lastMix_.empty() && !warnedNoListener_) {
    warnedNoListener_ = true;
    Log::Warning("AudioModule: no AudioListener is active; nothing is heard");
  }
  // Added after the warning test, so leftover tails alone do not trigger it.
  for (const Tail& tail : tails_) lastMix_.push_back(tail.mix);
  backend_->Submit(lastMix_);
}

AudioModule& Audio() { return Engine::Current().Module<AudioModule>(); }

std::shared_ptr<AudioMixer> LoadAudioMixer(std::string_view path) { return Audio().LoadMixer(path); }

}  // namespace eng
