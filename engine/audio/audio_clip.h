// Audio clips: a sound file of the assets with its length, channels and
// frequency. The AudioModule loads clips by resource path and caches them;
// sources share them. A clip is immutable; the backend that plays it keeps
// its decoded samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

struct AudioFormat {
  int channels = 0;
  int frequency = 0;         // frames per second
  std::int64_t samples = 0;  // frames: one sample per channel
};

class AudioClip {
 public:
  // `path` is the clip's normalised resource path, `file` where it was read
  // from (empty for a clip that exists only in memory, which plays silently).
  AudioClip(std::string path, std::filesystem::path file, AudioFormat format);

  const std::string& name() const { return name_; }  // last segment of its path
  const std::string& path() const { return path_; }
  const std::filesystem::path& file() const { return file_; }

  // Seconds at pitch 1.
  float length() const { return length_; }
  int channels() const { return format_.channels; }
  int frequency() const { return format_.frequency; }
  std::int64_t samples() const { return format_.samples; }

 private:
  std::string path_;
  std::string name_;
  std::filesystem::path file_;
  AudioFormat format_;
  float length_ = 0;
};

// The clip at a resource path from the current engine's AudioModule ("Audio/UI/Click"
// finds Audio/UI/Click.wav or .ogg); empty, with a logged error, when it is missing or damaged.
std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);

}  // namespace eng
