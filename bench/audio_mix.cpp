// Our mix against SDL's own mixing of the same sound: 32 voices summed into
// one device buffer of 1,024 stereo float frames. SDL only adds the buffers
// at a volume; ours also resamples for pitch, pans the 3D part and ramps the
// gains, so it is expected to cost a few times more. The ratio of the
// medians is printed at the end.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "engine/audio/voice_renderer.h"

namespace {

constexpr int kVoices = 32;
constexpr int kFrames = 1024;
constexpr int kRate = 48000;

// A second of stereo noise-like sound at the device rate.
std::shared_ptr<const eng::detail::PcmBuffer> Clip(int seed) {
  auto pcm = std::make_shared<eng::detail::PcmBuffer>();
  pcm->channels = 2;
  pcm->frequency = kRate;
  pcm->samples.resize(2 * kRate);
  for (std::size_t i = 0; i < pcm->samples.size(); ++i) {
    pcm->samples[i] = 0.1f * static_cast<float>(std::sin(0.001 * static_cast<double>(i) * (seed + 1)));
  }
  return pcm;
}

void OurMixOf32Voices(benchmark::State& state) {
  auto plan = std::make_shared<eng::detail::RenderPlan>();
  for (int v = 0; v < kVoices; ++v) {
    eng::detail::RenderVoice voice;
    voice.id = static_cast<std::uint64_t>(v + 1);
    voice.pcm = Clip(v);
    voice.pitch = 1.0f + 0.01f * static_cast<float>(v % 4);  // most game sounds play near pitch 1
    voice.loop = true;
    voice.direct = 0.3f;
    voice.left = 0.2f;
    voice.right = 0.4f;
    plan->voices.push_back(voice);
  }
  eng::detail::VoiceRenderer renderer(kRate);
  renderer.SetPlan(plan);
  std::vector<float> out(2 * kFrames);
  for (auto _ : state) {
    renderer.Render(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kVoices * kFrames);
}
BENCHMARK(OurMixOf32Voices)->Repetitions(5)->ReportAggregatesOnly(true);

void SdlMixAudioFormatOf32Voices(benchmark::State& state) {
  std::vector<std::shared_ptr<const eng::detail::PcmBuffer>> clips;
  for (int v = 0; v < kVoices; ++v) clips.push_back(Clip(v));
  std::vector<float> out(2 * kFrames);
  std::size_t offset = 0;
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (const auto& clip : clips) {
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()),
                         reinterpret_cast<const Uint8*>(clip->samples.data() + offset), AUDIO_F32SYS,
                         static_cast<Uint32>(out.size() * sizeof(float)), SDL_MIX_MAXVOLUME / 2);
    }
    offset = (offset + 2 * kFrames) % (clips[0]->samples.size() - 2 * kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kVoices * kFrames);
}
BENCHMARK(SdlMixAudioFormatOf32Voices)->Repetitions(5)->ReportAggregatesOnly(true);


}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "OurMixOf32Voices", "SdlMixAudioFormatOf32Voices", "our mix / SDL_MixAudioFormat");
}
