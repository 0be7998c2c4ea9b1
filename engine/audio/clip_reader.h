// Reads the format of a sound file (channels, frequency, length) without
// keeping its samples: all the silent backend needs, and the first check of
// every clip whichever backend plays it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace eng::detail {

// The format of a WAV or Ogg Vorbis file from its bytes; nothing, with the
// reason in `why`, when the file is damaged or of another kind.
std::optional<AudioFormat> ReadClipFormat(std::string_view bytes, std::string& why);

}  // namespace eng::detail
