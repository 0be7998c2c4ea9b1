// The sounds the explosive effects carry with them: a copy of a sound
// template from the effect sound folder, made under the effect once and
// played at the blast while the player has sound effects on.
#pragma once

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/base/ref.h"

namespace eng {
class Transform;
}

// A copy of "Audio\SFX\Prefab\" + `name` under `parent`, at its local origin,
// and its audio source. A missing template, or one without an audio source,
// is logged once here with `owner` and gives an empty handle: the effect
// goes on without that sound.
eng::Ref<eng::AudioSource> MakeEffectSound(std::string_view owner, std::string_view name, eng::Transform& parent);

// Sound effects are on for any value of the option but 0.
bool EffectSoundOn();

// Plays `sound` when there is one and sound effects are on.
void PlayEffectSound(const eng::Ref<eng::AudioSource>& sound);
