// How loud a source comes out of each speaker: distance attenuation and pan
// from the listener's pose and the source's position, blended with the plain
// two-channel (2D) sound by the source's spatial blend.
#pragma once

#include "engine/core/math.h"

namespace eng {

enum class AudioRolloffMode : int {
  // Loudness falls as minDistance / distance and stops falling at maxDistance.
  Logarithmic = 0,
  // Loudness falls in a straight line from full at minDistance to silence at maxDistance.
  Linear = 1,
};

struct SpatialSettings {
  float spatialBlend = 0;  // 0: 2D (no position), 1: fully 3D
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
};

struct ListenerPose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
};

// Speaker gains before the source's volume. A clip keeps its own channels in
// the 2D part; the 3D part plays the clip mixed down to mono, panned.
struct SpeakerGains {
  float direct = 1;  // on each of the clip's own channels
  float left = 0;    // on the mono mix-down, left speaker
  float right = 0;   // on the mono mix-down, right speaker

  // What a mono clip gets on each speaker.
  float monoLeft() const { return direct + left; }
  float monoRight() const { return direct + right; }
};

// 1 at or inside minDistance; see AudioRolloffMode for beyond.
float DistanceAttenuation(float distance, const SpatialSettings& settings);

// Where the source is heard from: -1 fully left, 0 ahead, behind, above or
// below, 1 fully right. A source at the listener's position is ahead.
float PanFromListener(const ListenerPose& listener, const Vector3& source);

// Panning keeps a centred source at full loudness on both speakers (a 3D
// source straight ahead is as loud as the same sound in 2D) and moves
// loudness off the far speaker as the source goes to one side.
SpeakerGains ComputeSpeakerGains(const ListenerPose& listener, const Vector3& source, const SpatialSettings& settings);

}  // namespace eng
