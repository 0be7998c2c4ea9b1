// Picture font files (.pfont).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/text/picture_font.h"
#include "fuzz/fuzz_support.h"

// The result and the problem text are both dropped, as a refused font is a normal outcome here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string problems;
  (void)eng::ParsePictureFont(fuzz::Text(data, size), problems);
  return 0;
}
