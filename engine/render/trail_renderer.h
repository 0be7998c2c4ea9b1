// A trail behind a moving object: the points it passed through in the last
// `time` seconds of game time, drawn like a line (widest and startColor at
// the object, endWidth and endColor at the oldest point). Points are taken
// each drawn frame, so a headless run keeps no trail.
#pragma once

#include <deque>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace eng {

class TrailRenderer : public Renderer {
 public:
  float time = 5;                 // seconds a point stays
  float minVertexDistance = 0.1f; // a new point only this far from the last one
  bool emitting = true;           // false: no new points; the old ones fade out
  float startWidth = 1;
  float endWidth = 0;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};

  // Forgets every point (a pooled effect that moves far before it shows again).
  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }

  void OnEnable() override { points_.clear(); }
  std::string_view defaultShader() const override { return "Transparent"; }

  struct Point {
    Vector3 position;
    float time;
  };
  // The renderer's step each drawn frame: drops old points and adds the
  // object's position at game time `now`.
  void Advance(float now);
  const std::deque<Point>& points() const { return points_; }

 private:
  std::deque<Point> points_;
};

}  // namespace eng
