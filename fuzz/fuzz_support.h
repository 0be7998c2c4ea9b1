// What the fuzz targets share: a quiet log, a scratch folder of the process's
// own, and one engine for the whole run whose content is that folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace eng {
class Engine;
}

namespace fuzz {

// The input as text (libFuzzer may pass no pointer for an empty input).
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

// Turns the log's standard-error sink off unless DUSKFRONT_FUZZ_LOG=1: a
// target logs on nearly every input, and writing it all would slow the search.
void QuietLog();

// A fresh folder made on first use, removed with its contents at exit.
const std::filesystem::path& Scratch();

// Writes `bytes` to `file` whole, making its folder.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// One engine for the run (quiet log included), its assets root the folder
// "assets" in the scratch folder, which holds the content's tags and layers.
// Never destroyed: the process ends with it.
eng::Engine& TheEngine();

}  // namespace fuzz
