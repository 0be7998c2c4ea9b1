// The hub's short interface sounds, addressed by their index (0 to 36), on four
// sources used in turn; silent until StartSound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

class MainCitySound : public eng::Component {
 public:
  static constexpr int kSoundCount = 37;

  void Init();
  void StartSound();
  // Nothing before StartSound or with the sound option off; dropped, not
  // queued, while all four sources play.
  void PlaySound(int index);

  // The clip resource of each index, loaded on first use.
  std::vector<std::string> sounds;
  eng::Ref<eng::AudioSource> audio1, audio2, audio3, audio4;
  bool isStart = false;

 private:
  std::vector<std::shared_ptr<const eng::AudioClip>> clips_;
};
