// A configured sound played through the sound manager's pool of four sources
// against the bare play of one of four sources it would pick. Both move the
// source first and stop the four after every fourth play, so each play finds
// a free source. The manager adds the option test, the row and pool lookups
// and the walk for an idle source. The ratio of the medians is printed at
// the end.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/data/data_center.h"
#include "bench/support/ratio_reporter.h"
#include "effects/audio_mgr.h"
#include "engine/audio/audio_components.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "tools/content_writer.h"
#include "tools/sound_synth.h"

namespace {

constexpr const char* kId = "SFX_Bench_pfb";
constexpr int kPool = 4;

// A throw-away assets folder with a second-long clip and its sound template.
struct BenchAssets {
  BenchAssets() : root(std::filesystem::temp_directory_path() / ("audio_play_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(root / "Audio/Bench");
    std::filesystem::create_directories(root / "Audio/SFX/Prefab");
    synth::Sound clip{"Audio/Bench/Beep", 8000, 1, std::vector<float>(8000, 0.1f)};
    std::ofstream(root / "Audio/Bench/Beep.wav", std::ios::binary) << synth::EncodeWav(clip);
    std::ofstream(root / "Audio/SFX/Prefab" / (std::string(kId) + ".prefab")) << gen::SoundTemplate(kId, "Audio/Bench/Beep", 1.0f);
  }
  ~BenchAssets() { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

struct World {
  World() {
    eng::RegisterAudioComponents(engine.Module<eng::ComponentRegistry>());
    engine.Module<eng::Resources>().SetRoot(assets.root);
  }
  BenchAssets assets;
  eng::Engine engine{eng::EngineConfig{assets.root}};
};

void PlayAudioOnAPoolOfFour(benchmark::State& state) {
  World world;
  DataCenter::Instance().m_UserArgs.OptionSound = 1;
  AudioMgr& audio = AudioMgr::Instance();
  audio.Init({AudioCfg{kId, "Audio\\SFX\\Prefab\\", kPool}});
  int i = 0;
  for (auto _ : state) {
    audio.PlayAudio(kId, {static_cast<float>(i), 0, 0});
    if (++i % kPool == 0) audio.StopAudio(kId);
  }
  audio.inUseAudioSources.clear();
}
BENCHMARK(PlayAudioOnAPoolOfFour)->Repetitions(5)->ReportAggregatesOnly(true);

void BarePlayOfOneOfFourSources(benchmark::State& state) {
  World world;
  std::shared_ptr<const eng::ObjectTemplate> tmpl = eng::LoadTemplate(std::string("Audio/SFX/Prefab/") + kId);
  std::array<eng::AudioSource*, kPool> sources{};
  for (eng::AudioSource*& s : sources) s = eng::Instantiate(*tmpl).GetComponent<eng::AudioSource>();
  int i = 0;
  for (auto _ : state) {
    eng::AudioSource& s = *sources[static_cast<std::size_t>(i % kPool)];
    s.transform().SetPosition({static_cast<float>(i), 0, 0});
    s.Play();
    if (++i % kPool == 0) {
      for (eng::AudioSource* each : sources) each->Stop();
    }
  }
}
BENCHMARK(BarePlayOfOneOfFourSources)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "PlayAudioOnAPoolOfFour", "BarePlayOfOneOfFourSources",
                                    "PlayAudio / AudioSource::Play");
}
