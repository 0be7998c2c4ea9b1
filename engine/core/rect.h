// An axis-aligned rectangle: position of its minimum corner and its size.
#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace eng {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static Rect MinMax(float xMin, float yMin, float xMax, float yMax) { return {xMin, yMin, xMax - xMin, yMax - yMin}; }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Edges count as inside.
  bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= xMax() && p.y <= yMax(); }
  bool empty() const { return width <= 0 || height <= 0; }

  // The common part; an empty rect (size 0) when they do not meet.
  Rect Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return MinMax(x0, y0, x1, y1);
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eng
