// A small painter for the interface pictures the build draws (icons, button
// faces, bars, frames): anti-aliased shapes laid over a transparent RGBA
// canvas, saved as a PNG with its alpha.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/picture.h"

namespace gen {

struct Paint {
  float r = 1, g = 1, b = 1, a = 1;
};

class Painter {
 public:
  Painter(int width, int height) {
    picture_.width = width;
    picture_.height = height;
    picture_.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
  }
  int width() const { return picture_.width; }
  int height() const { return picture_.height; }
  const eng::Picture& picture() const { return picture_; }

  // Lays `paint` at coverage `cover` (0 to 1) over pixel (x, y), y from the top.
  void Blend(int x, int y, Paint paint, float cover) {
    const float alpha = std::clamp(cover, 0.0f, 1.0f) * paint.a;
    if (x < 0 || y < 0 || x >= width() || y >= height() || alpha <= 0) return;
    std::uint8_t* p = &picture_.pixels[4u * (static_cast<std::size_t>(y) * width() + x)];
    const float below = p[3] / 255.0f;
    const float out = alpha + below * (1 - alpha);
    const float c[3] = {paint.r, paint.g, paint.b};
    for (int i = 0; i < 3; ++i) {
      const float mixed = (c[i] * alpha + p[i] / 255.0f * below * (1 - alpha)) / out;
      p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(out * 255));
  }

  // Fills where `distance` (signed, in pixels, negative inside) is below 0,
  // with a one-pixel soft edge.
  template <class Distance>
  void Fill(Paint paint, Distance distance) {
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) Blend(x, y, paint, 0.5f - distance(x + 0.5f, y + 0.5f));
  }
  void Rect(float left, float top, float right, float bottom, Paint paint, float radius = 0) {
    Fill(paint, [=](float x, float y) {
      const float cx = (left + right) / 2, cy = (top + bottom) / 2;
      const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
      const float dx = std::max(std::abs(x - cx) - hx, 0.0f), dy = std::max(std::abs(y - cy) - hy, 0.0f);
      const float outside = std::hypot(dx, dy);
      const float inside = std::min(std::max(std::abs(x - cx) - hx, std::abs(y - cy) - hy), 0.0f);
      return outside + inside - radius;
    });
  }
  void Circle(float cx, float cy, float radius, Paint paint) {
    Fill(paint, [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; });
  }
  void Ring(float cx, float cy, float radius, float thickness, Paint paint) {
    Fill(paint, [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - radius) - thickness / 2; });
  }
  // A stroke from (x0, y0) to (x1, y1) with round ends.
  void Line(float x0, float y0, float x1, float y1, float thickness, Paint paint) {
    Fill(paint, [=](float x, float y) {
      const float vx = x1 - x0, vy = y1 - y0;
      const float len2 = std::max(vx * vx + vy * vy, 1e-6f);
      const float t = std::clamp(((x - x0) * vx + (y - y0) * vy) / len2, 0.0f, 1.0f);
      return std::hypot(x - (x0 + t * vx), y - (y0 + t * vy)) - thickness / 2;
    });
  }
  // A convex or concave polygon, even-odd rule, points in pixels.
  void Polygon(const std::vector<std::pair<float, float>>& points, Paint paint) {
    Fill(paint, [&](float x, float y) {
      bool inside = false;
      float nearest = 1e9f;
      for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        const float vx = xj - xi, vy = yj - yi;
        const float t = std::clamp(((x - xi) * vx + (y - yi) * vy) / std::max(vx * vx + vy * vy, 1e-6f), 0.0f, 1.0f);
        nearest = std::min(nearest, std::hypot(x - (xi + t * vx), y - (yi + t * vy)));
      }
      return inside ? -nearest : nearest;
    });
  }

  // Writes the PNG (folders made); false, with the reason on stderr, when it fails.
  bool Save(const std::filesystem::path& file, const char* tool) const {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (eng::WritePng(file, picture_, error, true)) return true;
    std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
    return false;
  }

 private:
  eng::Picture picture_;
};

// A rounded button face: `rim` around `body`, and a lighter top part of the
// body (up to `shineTop` of the height) for a raised look. `round` is the
// corner radius as a share of the height, `border` the rim's width.
inline Painter ButtonFace(int w, int h, Paint body, Paint rim, float round = 0.25f, float border = 3,
                          float shine = 0.12f, float shineTop = 0.48f) {
  Painter p(w, h);
  const float r = h * round;
  p.Rect(0, 0, static_cast<float>(w), static_cast<float>(h), rim, r);
  p.Rect(border, border, w - border, h - border, body, r - border);
  p.Rect(2 * border, border + 2, w - 2 * border, h * shineTop, {1, 1, 1, shine}, r - border - 2);
  return p;
}

}  // namespace gen
