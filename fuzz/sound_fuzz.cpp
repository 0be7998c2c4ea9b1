// Sound files (WAV, Ogg Vorbis): the format check every clip goes through.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/clip_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const auto format = eng::detail::ReadClipFormat(fuzz::Text(data, size), why);
  if (!format && why.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
