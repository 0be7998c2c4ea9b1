/*
 * Hangs a looped fire sound on each placed anchor, with one sound template per anchor size.
 */
#include "effects/environment_sound.h"

#include <string>

#include "app/data/consts.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

void EnvironmentSound::Init() {
  struct Size {
    const std::vector<eng::Ref<eng::Object>>* anchors;
    const char* sound;
  };
  // The table holds pointers to the member lists, so no list is copied; it lives only as long as
  // this call.
  const Size sizes[] = {{&smallFire, "EAX_Fire_Small_pfb"},
                        {&middleFire, "EAX_Fire_Middle_pfb"},
                        {&largeFire, "EAX_Fire_Large_pfb"}};
  for (const Size& size : sizes) {
    const std::string path = std::string(Consts::P_EaxAudio2) + size.sound;
    for (const eng::Ref<eng::Object>& anchor : *size.anchors) {
      // An empty anchor is skipped alone, and the rest of its size still get their sound.
      if (!anchor) continue;
      eng::AudioSource* fire = copies_.Make(path, &anchor->transform());
      if (!fire) break;  // missing template: reported once, no anchor of this size sounds
      fire->transform().SetLocalPosition({0, 0, 0});
    }
  }
}
