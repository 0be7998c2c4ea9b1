// The mix itself: sums the voices of a plan into stereo float frames, with
// each voice's gains, pitch (by resampling), loop and pause. It runs on the
// audio device's thread; the main thread only hands it new plans. No SDL in
// here, so tests drive it directly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng::detail {

// Decoded samples of one clip, interleaved floats.
struct PcmBuffer {
  int channels = 0;
  int frequency = 0;
  std::vector<float> samples;

  std::int64_t frames() const {
    return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
  }
};

struct RenderVoice {
  std::uint64_t id = 0;  // a voice keeps its place in the clip while its id stays in the plans
  std::shared_ptr<const PcmBuffer> pcm;
  double startSeconds = 0;  // where a voice new to the renderer begins
  float pitch = 1;
  bool loop = false;
  bool paused = false;
  // Ended by the main thread's clock: goes on to its end if the renderer has
  // it still, but never starts.
  bool tail = false;
  float direct = 1;  // on the clip's own channels
  float left = 0;    // on the mono mix-down
  float right = 0;
};

struct RenderPlan {
  std::vector<RenderVoice> voices;
};

class VoiceRenderer {
 public:
  explicit VoiceRenderer(int outputFrequency) : outputFrequency_(outputFrequency) {}

  // The plan to render from now on; voices missing from it stop at once.
  void SetPlan(std::shared_ptr<const RenderPlan> plan);
  // Writes `frames` stereo frames (2 × frames floats), clamped to -1..1.
  void Render(float* out, int frames);

  std::size_t voiceCount() const { return voices_.size(); }
  int outputFrequency() const { return outputFrequency_; }

 private:
  struct Active {
    RenderVoice voice;
    double position = 0;  // in frames of the voice's buffer
    float direct = 0, left = 0, right = 0;  // the gains reached at the end of the last buffer
    bool finished = false;
  };
  void MixVoice(Active& active, float* out, int frames) const;

  int outputFrequency_;
  std::shared_ptr<const RenderPlan> plan_;
  std::vector<Active> voices_;
};

}  // namespace eng::detail
