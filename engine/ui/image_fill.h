// The geometry of a filled image: the part of its rectangle that a fill
// amount shows, as quads in the rectangle's space. Radial fills turn about
// the centre and measure their angle in the picture's own square (so a
// quarter is always one quadrant, whatever the rectangle's proportions).
#pragma once

#include <vector>

#include "engine/core/rect.h"
#include "engine/render/ui_draw_list.h"

namespace eng {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// Where a fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0,
// Top 1. Radial360: Bottom 0, Right 1, Top 2, Left 3.
enum FillOrigin : int { kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1 };
enum RadialOrigin : int { kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3 };

// Nothing at an amount of 0 (or below), the whole rectangle as one quad at 1
// (or above). `uv` is the texture's part that covers the whole rectangle.
std::vector<UiQuad> FillQuads(const Rect& rect, const Rect& uv, FillMethod method, int origin, float amount,
                              bool clockwise);

}  // namespace eng
