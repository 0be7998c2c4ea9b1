/*
 * Derives a clip's name and length from its path and format, and forwards loading to the current
 * engine's AudioModule.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_module.h"
#include "engine/core/engine.h"

namespace eng {

AudioClip::AudioClip(std::string path, std::filesystem::path file, AudioFormat format)
    : path_(std::move(path)), file_(std::move(file)), format_(format) {
  auto slash = path_.rfind('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  // Guards the division; otherwise the length stays 0. 96000 samples at 48000 give 2 seconds.
  if (format_.frequency > 0 && format_.samples > 0) {
    length_ = static_cast<float>(static_cast<double>(format_.samples) / format_.frequency);
  }
}

std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path) {
  return Engine::Current().Module<AudioModule>().LoadClip(path);
}

}  // namespace eng
