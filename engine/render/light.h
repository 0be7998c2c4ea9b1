// A light: directional (the sun and the moon: only its rotation counts, it
// shines along the object's forward axis), point (from the object's
// position, fading out at its range) or spot (a point light limited to a
// cone of `spotAngle` degrees around the forward axis). Lights are forward
// lights: every light in the view lights every lit surface, up to
// kMaxLights, the brightest first.
//
// Shadows are not drawn: software rendering cannot afford the extra pass.
// `shadowStrength` is kept (the day and night cycle tweens it) so content
// and tweens work unchanged.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
 public:
  static constexpr int kMaxLights = 8;

  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;       // point and spot
  float spotAngle = 30;   // spot: the full angle of the cone, degrees
  float shadowStrength = 1;
};

}  // namespace eng
