/*
 * Carries a list of active voices from buffer to buffer and sums them into interleaved stereo.
 * SetPlan rebuilds the list, matching voices by id so that a continuing one keeps its position and
 * last gains. Render clears the buffer, lets MixVoice add each voice and clamps only the finished
 * sum.
 */
#include "engine/audio/voice_renderer.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {

void VoiceRenderer::SetPlan(std::shared_ptr<const RenderPlan> plan) {
  // The device asks for many buffers under one plan; the same pointer leaves the voices as they
  // are.
  if (plan == plan_) return;
  plan_ = std::move(plan);
  std::vector<Active> next;
  if (plan_) {
    next.reserve(plan_->voices.size());
    for (const RenderVoice& voice : plan_->voices) {
      // MixVoice indexes the samples and wraps by the length, so it needs at least one frame.
      if (!voice.pcm || voice.pcm->frames() <= 0 || voice.pcm->frequency <= 0) continue;
      auto it = std::find_if(voices_.begin(), voices_.end(),
                             [&](const Active& a) { return a.voice.id == voice.id; });
      if (it != voices_.end()) {
        Active kept = std::move(*it);
        // Brings the new gains as targets; the kept ones are where the next ramp starts.
        kept.voice = voice;
        next.push_back(std::move(kept));
      } else if (!voice.tail) {
        Active fresh;
        fresh.voice = voice;
        const double frames = static_cast<double>(voice.pcm->frames());
        fresh.position = std::clamp(voice.startSeconds * voice.pcm->frequency, 0.0, frames);
        // A start at (or, in the device's rate, just past) the end of a loop
        // is its start again; the mix never reads at the end itself.
        if (voice.loop) fresh.position = std::fmod(fresh.position, frames);
        // A one-shot started at or past its end stays listed but silent.
        fresh.finished = fresh.position >= frames;
        // A new voice starts at its gains: a ramp up would soften its attack.
        fresh.direct = voice.direct;
        fresh.left = voice.left;
        fresh.right = voice.right;
        next.push_back(std::move(fresh));
      }
    }
  }
  voices_.swap(next);
}

void VoiceRenderer::MixVoice(Active& a, float* out, int frames) const {
  const RenderVoice& v = a.voice;
  const PcmBuffer& pcm = *v.pcm;
  // Buffer frames per output frame: pitch 1.5 on a 22050 Hz clip at 44100 Hz output gives 0.75.
  const double step = static_cast<double>(v.pitch) * pcm.frequency / outputFrequency_;
  // The position stands still, so a paused voice resumes where it was. Nothing is heard, so the
  // gains can jump to their targets.
  if (a.finished || v.paused || !(step > 0)) {
    a.direct = v.direct;
    a.left = v.left;
    a.right = v.right;
    return;
  }
  const std::int64_t length = pcm.frames();
  const int channels = pcm.channels;
  const float* data = pcm.samples.data();
  auto sample = [&](std::int64_t frame, int channel) -> float {
    if (frame < 0) return 0.0f;
    // A mono clip answers both channels with its only one.
    return data[frame * channels + std::min(channel, channels - 1)];
  };
  // Gains move in a straight line across the buffer, so a change never clicks.
  const float dDirect = (v.direct - a.direct) / static_cast<float>(frames);
  const float dLeft = (v.left - a.left) / static_cast<float>(frames);
  const float dRight = (v.right - a.right) / static_cast<float>(frames);
  float gDirect = a.direct, gLeft = a.left, gRight = a.right;
  for (int i = 0; i < frames; ++i) {
    // Stepped before use, so the buffer's last frame reaches the target gain.
    gDirect += dDirect;
    gLeft += dLeft;
    gRight += dRight;
    const auto i0 = static_cast<std::int64_t>(a.position);
    // Position 2.25 blends 0.75 of frame 2 with 0.25 of frame 3.
    const float frac = static_cast<float>(a.position - static_cast<double>(i0));
    std::int64_t i1 = i0 + 1;
    // The last frame blends into the loop's first one, or into silence through -1.
    if (i1 >= length) i1 = v.loop ? 0 : -1;
    const float l0 = sample(i0, 0), r0 = sample(i0, 1);
    const float l = l0 + (sample(i1, 0) - l0) * frac;
    const float r = r0 + (sample(i1, 1) - r0) * frac;
    const float mono = 0.5f * (l + r);
    out[2 * i] += gDirect * l + gLeft * mono;
    out[2 * i + 1] += gDirect * r + gRight * mono;
    a.position += step;
    if (a.position >= static_cast<double>(length)) {
      if (!v.loop) {
        a.finished = true;
        break;
      }
      // Keeps the overshoot, so the loop stays in time: 100.5 in a clip of 100 frames becomes 0.5.
      // It also copes with a step longer than the clip.
      a.position = std::fmod(a.position, static_cast<double>(length));
    }
  }
  // Sets the exact targets, so rounding in the steps does not build up, and a voice that broke off
  // early ends the same way.
  a.direct = v.direct;
  a.left = v.left;
  a.right = v.right;
}

void VoiceRenderer::Render(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
  for (Active& a : voices_) MixVoice(a, out, frames);
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace eng::detail
