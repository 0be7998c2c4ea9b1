// A line through points, drawn as a flat strip that turns to face the
// camera, its width and colour running from the start values to the end
// values along it. Its material's main texture runs along the line once
// (scrolled by the material's texture offset: beams and lasers).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace eng {

class LineRenderer : public Renderer {
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;  // false: positions are in the object's own space
  bool loop = false;          // joins the last point to the first
  float startWidth = 1;
  float endWidth = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);
  // An index outside the list is logged and ignored.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;

  std::string_view defaultShader() const override { return "Transparent"; }
};

}  // namespace eng
