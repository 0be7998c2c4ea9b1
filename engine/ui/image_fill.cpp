#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/graphic.h"

namespace eng {
namespace {

constexpr float kTinyDegrees = 1e-4f;

// A point in the unit square mapped into the rectangle and its texture part.
UiVertex At(const Rect& rect, const Rect& uv, Vector2 p) {
  return {{rect.x + p.x * rect.width, rect.y + p.y * rect.height, 0}, {uv.x + p.x * uv.width, uv.y + p.y * uv.height}};
}

// Where a ray from the square's centre at `degrees` (counter-clockwise from +x) meets its edge.
Vector2 EdgePoint(float degrees) {
  const float r = glm::radians(degrees);
  const Vector2 d{std::cos(r), std::sin(r)};
  const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return Vector2{0.5f, 0.5f} + d * t;
}

std::vector<UiQuad> Radial(const Rect& rect, const Rect& uv, int origin, float amount, bool clockwise) {
  // Start directions, counter-clockwise from +x: bottom, right, top, left.
  static constexpr float kStart[] = {270, 0, 90, 180};
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float sweep = amount * 360;
  // The shown arc as [from, from + sweep] counter-clockwise.
  float from = clockwise ? start - sweep : start;
  from = std::fmod(from + 720.0f, 360.0f);
  const float to = from + sweep;
  std::vector<UiQuad> out;
  for (int turn = 0; turn < 2; ++turn) {
    for (int k = 0; k < 4; ++k) {
      const float q0 = 90.0f * k + 360.0f * turn, q1 = q0 + 90;
      const float s = std::max(from, q0), e = std::min(to, q1);
      if (e - s <= kTinyDegrees) continue;
      const Vector2 centre{0.5f, 0.5f};
      const float corner = q0 + 45;
      UiQuad q;
      q.vertices[0] = At(rect, uv, centre);
      q.vertices[1] = At(rect, uv, EdgePoint(s));
      if (corner > s + kTinyDegrees && corner < e - kTinyDegrees) {
        q.vertices[2] = At(rect, uv, EdgePoint(corner));
        q.vertices[3] = At(rect, uv, EdgePoint(e));
      } else {
        q.vertices[2] = At(rect, uv, EdgePoint(e));
        q.vertices[3] = q.vertices[2];  // a triangle
      }
      out.push_back(q);
    }
  }
  return out;
}

}  // namespace

std::vector<UiQuad> FillQuads(const Rect& rect, const Rect& uv, FillMethod method, int origin, float amount,
                              bool clockwise) {
  if (!(amount > 0)) return {};  // NaN shows nothing too
  if (amount >= 1) return {RectQuad(rect, uv)};
  if (method == FillMethod::Radial360) return Radial(rect, uv, origin, amount, clockwise);
  Rect part = rect, partUv = uv;
  if (method == FillMethod::Horizontal) {
    part.width *= amount;
    partUv.width *= amount;
    if (origin == kOriginRight) {
      part.x = rect.xMax() - part.width;
      partUv.x = uv.xMax() - partUv.width;
    }
  } else {
    part.height *= amount;
    partUv.height *= amount;
    if (origin == kOriginTop) {
      part.y = rect.yMax() - part.height;
      partUv.y = uv.yMax() - partUv.height;
    }
  }
  return {RectQuad(part, partUv)};
}

}  // namespace eng
