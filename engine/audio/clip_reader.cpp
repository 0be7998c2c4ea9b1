/*
 * Tells a WAV from an Ogg Vorbis file by its leading bytes, then has SDL or stb_vorbis open it
 * from memory to learn channels, frequency and length in frames. A WAV first passes a walk over
 * its chunks. Each failure gives an empty result and a phrase in `why`, and what a decoder
 * allocated is released before the format is judged.
 */
#include "engine/audio/clip_reader.h"

#include <cstdint>

#include <SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace eng::detail {
namespace {

// Little-endian: the bytes 01 02 00 00 give 513. The cast keeps bytes from 0x80 up from being
// sign-extended. The caller must have checked that four bytes exist at `at`.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

// SDL reads a WAV whose sound data is cut short as far as it goes, without a
// word; a clip that silently lost its end is a damaged file, so the chunk
// sizes are checked against the bytes first.
bool CheckRiffChunks(std::string_view bytes, std::string& why) {
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string_view id = bytes.substr(at, 4);
    const std::uint64_t size = ReadU32(bytes, at + 4);
    const std::uint64_t available = bytes.size() - (at + 8);
    if (id == "data") {
      if (size > available) {
        why = "its sound data is cut short (" + std::to_string(available) + " of " + std::to_string(size) +
              " bytes)";
        return false;
      }
      return true;
    }
    // Chunks are padded to an even size.
    const std::uint64_t next = at + 8 + size + (size & 1);
    // A 5-byte chunk at 12 leads to 12 + 8 + 5 + 1 = 26. A chunk reaching past the end leaves no
    // room for a later "data" chunk.
    if (next > bytes.size()) break;
    at = static_cast<std::size_t>(next);
  }
  why = "it has no sound data";
  return false;
}

std::optional<AudioFormat> ReadWav(std::string_view bytes, std::string& why) {
  if (!CheckRiffChunks(bytes, why)) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    why = SDL_GetError();
    return std::nullopt;
  }
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close `rw` on failure as well, so no path here closes it.
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
    why = SDL_GetError();
    return std::nullopt;
  }
  SDL_FreeWAV(buffer);
  // 16-bit stereo has 4 bytes a frame, so 176400 bytes are 44100 frames. The check below also
  // keeps the division from meeting zero.
  const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
  if (spec.channels < 1 || spec.freq <= 0 || frameBytes <= 0) {
    why = "its format is not one that can be played";
    return std::nullopt;
  }
  return AudioFormat{spec.channels, spec.freq, static_cast<std::int64_t>(length / static_cast<Uint32>(frameBytes))};
}

std::optional<AudioFormat> ReadVorbis(std::string_view bytes, std::string& why) {
  int error = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &error, nullptr);
  if (!vorbis) {
    why = "it is not a readable Ogg Vorbis stream (decoder error " + std::to_string(error) + ")";
    return std::nullopt;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  // Needs the open decoder, so it comes before the close; `info` is a copy and outlives it.
  const unsigned int frames = stb_vorbis_stream_length_in_samples(vorbis);
  stb_vorbis_close(vorbis);
  if (info.channels < 1 || info.sample_rate == 0 || frames == 0) {
    why = "its Ogg Vorbis stream holds no sound or its end is damaged";
    return std::nullopt;
  }
  return AudioFormat{info.channels, static_cast<int>(info.sample_rate), static_cast<std::int64_t>(frames)};
}

}  // namespace

std::optional<AudioFormat> ReadClipFormat(std::string_view bytes, std::string& why) {
  // SDL and the Vorbis reader take an int length.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    why = "it is too large";
    return std::nullopt;
  }
  // The size tests come first because substr throws when its start lies past the end.
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return ReadWav(bytes, why);
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return ReadVorbis(bytes, why);
  why = "it is neither a WAV nor an Ogg Vorbis file";
  return std::nullopt;
}

}  // namespace eng::detail
