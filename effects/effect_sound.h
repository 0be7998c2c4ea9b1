// The sounds a weapon effect keeps on its own source instead of going
// through AudioMgr: the lightning ball's boom, the flame's loop and the
// blasts, which the effect itself moves, loops, fades or plays.
#pragma once

#include <string_view>

#include "engine/base/ref.h"

namespace eng {
class AudioSource;
class Transform;
}  // namespace eng

// Sound effects are on unless the player's sound option is 0.
bool EffectSoundOn();

// A copy of the sound template "Audio\SFX\Prefab\" + `name` under `parent`
// (a free scene object when null), and its audio source. Null, with one
// error naming `owner` and the sound, when the template is missing or holds
// no source (nothing is left behind then).
eng::AudioSource* MakeEffectSound(std::string_view name, eng::Transform* parent, std::string_view owner);

// Plays `sound` when there is one and sound effects are on.
void PlayEffectSound(const eng::Ref<eng::AudioSource>& sound);
