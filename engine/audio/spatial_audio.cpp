/*
 * Turns a listener's pose and a source's position into speaker gains: distance sets the loudness,
 * the sideways direction in the listener's own space sets the pan, and the blend weighs both
 * against the plain 2D part.
 */
#include "engine/audio/spatial_audio.h"

#include <algorithm>
#include <cmath>

namespace eng {

float DistanceAttenuation(float distance, const SpatialSettings& settings) {
  const float minDistance = std::max(0.0f, settings.minDistance);
  // Keeps the range ordered, so the linear divisor below is positive. With 1 and 5, distance 2
  // gives 0.75 linear and 0.5 logarithmic.
  const float maxDistance = std::max(minDistance, settings.maxDistance);
  if (distance <= minDistance) return 1.0f;
  if (settings.rolloff == AudioRolloffMode::Linear) {
    if (distance >= maxDistance) return 0.0f;
    return (maxDistance - distance) / (maxDistance - minDistance);
  }
  // A zero minimum distance has nothing to fall from: the sound is only heard on the spot.
  if (minDistance <= 0) return 0.0f;
  return minDistance / std::min(distance, maxDistance);
}

float PanFromListener(const ListenerPose& listener, const Vector3& source) {
  const Vector3 local = Inverse(listener.rotation) * (source - listener.position);
  const float distance = Magnitude(local);
  // Avoids dividing by zero, and the negated test catches NaN too.
  if (!(distance > 1e-5f)) return 0.0f;
  return std::clamp(local.x / distance, -1.0f, 1.0f);
}

SpeakerGains ComputeSpeakerGains(const ListenerPose& listener, const Vector3& source, const SpatialSettings& settings) {
  const float blend = std::clamp(settings.spatialBlend, 0.0f, 1.0f);
  SpeakerGains gains;
  gains.direct = 1.0f - blend;
  if (blend <= 0) return gains;
  const float attenuation = DistanceAttenuation(Distance(listener.position, source), settings);
  const float pan = PanFromListener(listener, source);
  // Pan 0.5 halves the left and leaves the right full.
  gains.left = blend * attenuation * std::min(1.0f, 1.0f - pan);
  gains.right = blend * attenuation * std::min(1.0f, 1.0f + pan);
  return gains;
}

}  // namespace eng
