// The fixed interface and item sounds by their UI sound index: the source
// field of the sound manager each fills, and the template it is made from.
// Every in-level screen plays its sounds by these numbers.
#pragma once

#include <span>

#include "effects/audio_mgr.h"

struct UISoundEntry {
  int index;
  eng::Ref<eng::AudioSource> AudioMgr::* source;
  const char* folder;  // "Audio\UI\Prefab\" or "Audio\SFX\Prefab\"
  const char* sound;   // the template's name
  bool onPlayer;       // hung under the local player, so it follows them
};

std::span<const UISoundEntry> UISoundTable();
// The entry of `index`, or null for an index that names no source.
const UISoundEntry* FindUISound(int index);
