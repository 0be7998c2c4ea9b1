// Mesh files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/render_assets.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Neither the result nor `problems` is checked: the target looks only for crashes while parsing.
  std::string problems;
  (void)eng::ParseMeshFile(fuzz::Text(data, size), problems);
  return 0;
}
