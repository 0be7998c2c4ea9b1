/*
 * Sets up what a fuzz target runs in. The first call of TheEngine silences the log, has Scratch
 * make the folder and copies the settings into it, all before the engine is built. Folder and
 * engine are function-local statics, so later calls return the same ones and files written for one
 * input are still there for the next.
 */
#include "fuzz/fuzz_support.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/base/log.h"

namespace fuzz {

void QuietLog() {
  const char* show = std::getenv("DUSKFRONT_FUZZ_LOG");
  // An unset variable gives null, which must not reach string_view.
  eng::Log::SetStderrEnabled(show && std::string_view(show) == "1");
}

namespace {

std::filesystem::path MakeScratch() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "duskfront-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's inside `pattern` itself, so the string then holds the real folder
  // name.
  if (!::mkdtemp(pattern.data())) {
    std::perror("cannot make a scratch folder");
    std::abort();
  }
  return pattern;
}

void RemoveScratch() {
  std::error_code ec;
  std::filesystem::remove_all(Scratch(), ec);
}

}  // namespace

const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path made = MakeScratch();
    std::atexit(&RemoveScratch);
    return made;
  }();
  return folder;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  // Truncating keeps the tail of a longer earlier input out of this one.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

eng::Engine& TheEngine() {
  static eng::Engine* engine = [] {
    QuietLog();
    const std::filesystem::path assets = Scratch() / "assets";
    // The content's tags and layers, so that templates may name them.
    const std::filesystem::path settings = "ProjectSettings/TagsAndLayers.json";
    std::filesystem::create_directories((assets / settings).parent_path());
    std::filesystem::copy_file(std::filesystem::path(DUSKFRONT_CONTENT_DIR) / settings, assets / settings);
    eng::EngineConfig config;
    config.assetsRoot = assets;
    return new eng::Engine(config);
  }();
  return *engine;
}

}  // namespace fuzz
