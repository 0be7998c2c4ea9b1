/*
 * Opens the SDL2_mixer device and makes the sound in its music hook from plans handed over by the
 * main thread. Submit pairs each voice with its decoded samples and puts the finished plan in
 * pending_; Fill picks up that pointer on the device's thread and passes it to renderer_. Decoded
 * clips stay in pcm_ by path, and plans share them, so a buffer lives as long as either needs it.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <optional>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/clip_reader.h"
#include "engine/base/log.h"
#include "engine/resources/resource_path.h"

namespace eng::detail {
namespace {

// Undoes Open in reverse order: the device, then the decoders, then SDL's audio subsystem.
void CloseMixer() {
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const AudioDeviceSettings& settings, std::string& why) {
  // SDL counts these calls, so each later failure must give back one with SDL_QuitSubSystem.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    why = SDL_GetError();
    return nullptr;
  }
  // SDL2_mixer has one device per process and shares it on a second open;
  // two engines mixing into one music hook would cut each other off.
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    why = "the audio device is in use by another engine of this process";
    return nullptr;
  }
  const bool ogg = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
  // No format changes allowed: SDL converts the float mix for the hardware if it must.
  if (Mix_OpenAudioDevice(settings.frequency, AUDIO_F32SYS, 2, settings.bufferFrames, nullptr, 0) < 0) {
    // The message is fetched before the cleanup calls, which could replace it.
    why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Asks what was really opened: Fill treats the stream as stereo floats, and the renderer
  // resamples to this frequency.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  if (format != AUDIO_F32SYS || channels != 2 || frequency <= 0) {
    CloseMixer();
    why = "the device did not take a 32-bit float stereo mix";
    return nullptr;
  }
  if (!ogg) Log::Warning("AudioModule: SDL2_mixer has no Ogg Vorbis decoder here; .ogg clips play silently");
  // No mixer channels are needed, as the whole mix comes through the music hook.
  Mix_AllocateChannels(0);
  const char* driver = SDL_GetCurrentAudioDriver();
  auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, driver ? driver : "?"));
  // Hooked last, because the callback may run at once and needs a complete backend. Moving the
  // unique_ptr out does not move the object, so the raw pointer stays good.
  Mix_HookMusic(&SdlAudioBackend::Fill, backend.get());
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Takes the hook off under SDL's device lock, so no callback runs past this line.
  Mix_HookMusic(nullptr, nullptr);
  CloseMixer();
}

void SdlAudioBackend::Fill(void* self, unsigned char* stream, int bytes) {
  auto& backend = *static_cast<SdlAudioBackend*>(self);
  std::shared_ptr<const RenderPlan> plan;
  {
    // Held only to copy the pointer, so Submit does not wait for a whole buffer to be mixed.
    std::lock_guard lock(backend.mutex_);
    plan = backend.pending_;
  }
  backend.renderer_.SetPlan(std::move(plan));
  // A stereo float frame takes 8 bytes: 4096 bytes are 512 frames.
  backend.renderer_.Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

std::shared_ptr<const PcmBuffer> SdlAudioBackend::Decode(const AudioClip& clip, std::string_view bytes) const {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // Converts to the open device's format, which is why the result below is stereo at the output
  // frequency even for a mono clip. The 1 closes `rw`.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    Log::Error("AudioClip \"" + clip.path() + "\": cannot be decoded (" + Mix_GetError() + "); it plays silently");
    return nullptr;
  }
  auto pcm = std::make_shared<PcmBuffer>();
  pcm->channels = 2;
  pcm->frequency = renderer_.outputFrequency();
  const auto* first = reinterpret_cast<const float*>(chunk->abuf);
  pcm->samples.assign(first, first + chunk->alen / sizeof(float));
  Mix_FreeChunk(chunk);
  return pcm;
}

void SdlAudioBackend::Prepare(const AudioClip& clip, std::string_view bytes) {
  // Replaces an earlier entry; plans still holding the old buffer keep it alive.
  pcm_[clip.path()] = Decode(clip, bytes);
}

std::shared_ptr<const PcmBuffer> SdlAudioBackend::Samples(const AudioClip& clip) {
  if (auto it = pcm_.find(clip.path()); it != pcm_.end()) return it->second;
  // A clip loaded before the device opened: decode it now, once.
  std::optional<std::string> bytes;
  if (!clip.file().empty()) bytes = ReadWholeFile(clip.file());
  std::shared_ptr<const PcmBuffer> pcm;
  if (!bytes || bytes->empty()) {
    Log::Error("AudioClip \"" + clip.path() + "\": its file cannot be read for playing; it plays silently");
  } else {
    pcm = Decode(clip, *bytes);
  }
  // A failure is stored as well, so the file is not read and the error not logged again at each
  // Submit.
  pcm_[clip.path()] = pcm;
  return pcm;
}

void SdlAudioBackend::Submit(const std::vector<VoiceMix>& mix) {
  auto plan = std::make_shared<RenderPlan>();
  plan->voices.reserve(mix.size());
  for (const VoiceMix& m : mix) {
    if (!m.clip) continue;
    std::shared_ptr<const PcmBuffer> pcm = Samples(*m.clip);
    if (!pcm) continue;
    RenderVoice v;
    v.id = m.voice;
    v.pcm = std::move(pcm);
    v.startSeconds = m.startTime;
    v.pitch = m.pitch;
    v.loop = m.loop;
    v.paused = m.paused;
    v.tail = m.tail;
    // The volume is folded into the gains: 0.5 with a left gain of 0.8 gives 0.4.
    v.direct = m.volume * m.gains.direct;
    v.left = m.volume * m.gains.left;
    v.right = m.volume * m.gains.right;
    plan->voices.push_back(std::move(v));
  }
  // Locked only after the plan is built, so decoding a clip never holds up the device's thread.
  std::lock_guard lock(mutex_);
  pending_ = std::move(plan);
}

}  // namespace eng::detail
