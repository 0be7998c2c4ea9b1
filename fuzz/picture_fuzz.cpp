// Picture files (PNG, JPEG, TGA and whatever else the decoder takes).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/picture.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto picture = eng::DecodePicture(fuzz::Text(data, size), "fuzz.png", error);
  if (picture) {
    if (picture->width <= 0 || picture->height <= 0 || picture->width > eng::kMaxPictureSide ||
        picture->height > eng::kMaxPictureSide ||
        picture->pixels.size() != static_cast<std::size_t>(picture->width) * picture->height * 4) {
      __builtin_trap();
    }
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
