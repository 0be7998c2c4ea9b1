// Writes the game's synthesised sounds into the assets folder at build time,
// so no audio files go into git.
//
//   synth_sounds <assets folder> <file>...
//
// The build names every file it expects (content/CMakeLists.txt); the tool
// refuses to run when that list and its own recipes differ, so a sound added
// on one side only fails the build instead of going missing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/sound_synth.h"

// The groups' own sound lists, each in its own file.
std::vector<synth::Sound> SpawnerSounds();
namespace synth {
std::vector<Sound> HazardSounds();
}  // namespace synth
std::vector<synth::Sound> AirdropSounds();
std::vector<synth::Sound> OptionsSounds();
std::vector<synth::Sound> MainCitySounds();
std::vector<synth::Sound> RecordsSounds();

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: synth_sounds <assets folder> <file>...\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::vector<synth::Sound> sounds = synth::AllSounds();
  for (synth::Sound& s : SpawnerSounds()) sounds.push_back(std::move(s));
  for (synth::Sound& s : synth::HazardSounds()) sounds.push_back(std::move(s));
  for (synth::Sound& s : AirdropSounds()) sounds.push_back(std::move(s));
  for (synth::Sound& s : OptionsSounds()) sounds.push_back(std::move(s));
  for (synth::Sound& s : MainCitySounds()) sounds.push_back(std::move(s));
  for (synth::Sound& s : RecordsSounds()) sounds.push_back(std::move(s));

  std::set<std::string> expected(argv + 2, argv + argc);
  std::set<std::string> made;
  for (const synth::Sound& sound : sounds) made.insert(sound.path + ".wav");
  if (expected != made) {
    std::fprintf(stderr, "synth_sounds: the build expects other files than the recipes make:\n");
    for (const std::string& f : expected) {
      if (!made.count(f)) std::fprintf(stderr, "  expected, no recipe: %s\n", f.c_str());
    }
    for (const std::string& f : made) {
      if (!expected.count(f)) std::fprintf(stderr, "  recipe, not expected: %s\n", f.c_str());
    }
    return 1;
  }

  for (const synth::Sound& sound : sounds) {
    const std::filesystem::path file = root / (sound.path + ".wav");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::string bytes = synth::EncodeWav(sound);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "synth_sounds: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
