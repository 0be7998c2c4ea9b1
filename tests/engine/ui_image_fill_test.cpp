/*
 * Checks the geometry of partly filled images, first by calling FillQuads directly and then
 * through images on a canvas. The direct tests measure the quads by count, total area and bounding
 * box, which together pin down the shape without fixing the vertex order. The canvas tests check
 * that an image's fill settings reach the draw list, that an empty fill draws nothing, and that a
 * sprite that cannot be loaded falls back to plain colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/ui/image_fill.h"
#include "tests/engine/ui_fixture.h"

namespace {

using eng::FillMethod;
using eng::Rect;
using eng::UiQuad;

// Area covered by the quads' triangles (0, 1, 2) and (2, 3, 0).
float Area(const std::vector<UiQuad>& quads) {
  // Half the cross product of two edges. The absolute value makes the winding irrelevant, and a
  // triangle with two equal corners adds 0.
  auto tri = [](eng::Vector3 a, eng::Vector3 b, eng::Vector3 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  };
  float area = 0;
  for (const UiQuad& q : quads) {
    area += tri(q.vertices[0].position, q.vertices[1].position, q.vertices[2].position);
    area += tri(q.vertices[2].position, q.vertices[3].position, q.vertices[0].position);
  }
  return area;
}

// The limits start inside out so that the first vertex replaces them. With no quads they would
// stay that way, so an empty list gives an empty Rect instead.
Rect Bounds(const std::vector<UiQuad>& quads) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const UiQuad& q : quads) {
    for (const eng::UiVertex& v : q.vertices) {
      x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
  }
  return quads.empty() ? Rect{} : Rect::MinMax(x0, y0, x1, y1);
}

struct FillCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  // A partial radial fill gives one quad for each quadrant it enters, so three quarters gives 3; a
  // full one is a single quad.
  std::size_t quads;
  float area;      // of the 100 x 100 rectangle
  Rect bounds;     // of what is drawn
};

class FillGeometry : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillGeometry, OnlyTheFilledPartOfTheRectIsEmitted) {
  const FillCase& c = GetParam();
  std::vector<UiQuad> quads = eng::FillQuads(Rect{0, 0, 100, 100}, Rect{0, 0, 1, 1}, c.method, c.origin, c.amount, c.clockwise);
  // Overlapping quads would be counted twice by Area, so the count and the area together also rule
  // out overlaps.
  ASSERT_EQ(quads.size(), c.quads);
  EXPECT_NEAR(Area(quads), c.area, 0.05f);
  const Rect b = Bounds(quads);
  EXPECT_NEAR(b.x, c.bounds.x, 1e-3f);
  EXPECT_NEAR(b.y, c.bounds.y, 1e-3f);
  EXPECT_NEAR(b.width, c.bounds.width, 1e-3f);
  EXPECT_NEAR(b.height, c.bounds.height, 1e-3f);
  // Texture coordinates follow the positions: the picture is cut, not squeezed.
  for (const UiQuad& q : quads) {
    for (const eng::UiVertex& v : q.vertices) {
      EXPECT_NEAR(v.uv.x * 100, v.position.x, 1e-3f);
      EXPECT_NEAR(v.uv.y * 100, v.position.y, 1e-3f);
    }
  }
}

constexpr int kLeft = eng::kOriginLeft, kRight = eng::kOriginRight, kBottom = eng::kOriginBottom, kTop = eng::kOriginTop;

// An eighth of a turn from the bottom reaches the corner (0, 0). With the centre (50, 50) and the
// start (50, 0) that makes a triangle of 50 * 50 / 2 = 1250, whose bounds are still the full
// quadrant. Amounts outside 0 to 1 act like the nearer end, and NaN draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillGeometry,
    ::testing::Values(
        FillCase{"horizontalFromLeft", FillMethod::Horizontal, kLeft, 0.3f, true, 1, 3000, {0, 0, 30, 100}},
        FillCase{"horizontalFromRight", FillMethod::Horizontal, kRight, 0.3f, true, 1, 3000, {70, 0, 30, 100}},
        FillCase{"verticalFromBottom", FillMethod::Vertical, kBottom, 0.5f, true, 1, 5000, {0, 0, 100, 50}},
        FillCase{"verticalFromTop", FillMethod::Vertical, kTop, 0.25f, true, 1, 2500, {0, 75, 100, 25}},
        // Radial: from the bottom, clockwise on the screen goes to the left first.
        FillCase{"radialQuarterFromBottomClockwise", FillMethod::Radial360, eng::kRadialBottom, 0.25f, true, 1, 2500, {0, 0, 50, 50}},
        FillCase{"radialQuarterFromBottomCounter", FillMethod::Radial360, eng::kRadialBottom, 0.25f, false, 1, 2500, {50, 0, 50, 50}},
        FillCase{"radialQuarterFromTopClockwise", FillMethod::Radial360, eng::kRadialTop, 0.25f, true, 1, 2500, {50, 50, 50, 50}},
        FillCase{"radialQuarterFromRightClockwise", FillMethod::Radial360, eng::kRadialRight, 0.25f, true, 1, 2500, {50, 0, 50, 50}},
        FillCase{"radialQuarterFromLeftClockwise", FillMethod::Radial360, eng::kRadialLeft, 0.25f, true, 1, 2500, {0, 50, 50, 50}},
        FillCase{"radialEighthIsATriangle", FillMethod::Radial360, eng::kRadialBottom, 0.125f, true, 1, 1250, {0, 0, 50, 50}},
        FillCase{"radialThreeQuarters", FillMethod::Radial360, eng::kRadialBottom, 0.75f, true, 3, 7500, {0, 0, 100, 100}},
        FillCase{"radialHalfAcrossTwoQuadrants", FillMethod::Radial360, eng::kRadialTop, 0.5f, false, 2, 5000, {0, 0, 50, 100}},
        FillCase{"nothingAtZero", FillMethod::Radial360, eng::kRadialBottom, 0, true, 0, 0, {}},
        FillCase{"nothingBelowZero", FillMethod::Horizontal, kLeft, -0.2f, true, 0, 0, {}},
        FillCase{"nothingForNaN", FillMethod::Vertical, kBottom, NAN, true, 0, 0, {}},
        FillCase{"wholeRectAtOne", FillMethod::Radial360, eng::kRadialBottom, 1, true, 1, 10000, {0, 0, 100, 100}},
        FillCase{"wholeRectAboveOne", FillMethod::Horizontal, kRight, 1.5f, true, 1, 10000, {0, 0, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillGeometry, RadialFillShrinksTowardItsStartAsTheAmountFalls) {
  // A cool-down ring: fill = remaining share, from 1 down to 0.
  float last = 1e9f;
  // An eighth is exact in binary, so the steps add up without error and the loop ends at exactly 0
  // after eight passes.
  for (float amount = 1; amount > 0; amount -= 0.125f) {
    float area = Area(eng::FillQuads(Rect{0, 0, 100, 100}, Rect{0, 0, 1, 1}, FillMethod::Radial360, eng::kRadialTop, amount, true));
    EXPECT_LT(area, last);
    // Area follows the amount only at multiples of an eighth, where the edge meets a corner or the
    // middle of a side. A sixteenth of a turn would cover about 518 of the square, not 625.
    EXPECT_NEAR(area, amount * 10000, 0.5f);  // exact at every eighth of a square
    last = area;
  }
}

TEST(ImageDrawing, FilledImageDrawsItsFillAndSimpleImageItsRect) {
  uitest::UiFixture ui;
  eng::Object& simple = ui.Widget("simple", Rect{0, 0, 100, 100});
  eng::Object& filled = ui.Widget("filled", Rect{200, 0, 100, 100});
  auto& image = *filled.GetComponent<eng::Image>();
  image.type = eng::ImageType::Filled;
  image.fillMethod = FillMethod::Horizontal;
  image.SetFillAmount(0.5f);
  const auto& lists = ui.ui().BuildDrawLists();
  const eng::UiDrawList& list = lists.front();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].source.get(), &simple);
  // A command refers to its quads by index, with first as the start of its run in the list's
  // shared array.
  const eng::UiQuad& half = list.quads[list.commands[1].first];
  EXPECT_FLOAT_EQ(half.vertices[0].position.x, 200);
  // Vertex 2 is the corner opposite vertex 0, so its x is the right edge: 200 + 0.5 * 100 = 250.
  EXPECT_FLOAT_EQ(half.vertices[2].position.x, 250);
  image.SetFillAmount(0);
  // The fill is read again at each build. At 0 the image leaves no command at all, and only the
  // simple one remains.
  EXPECT_EQ(ui.ui().BuildDrawLists().front().commands.size(), 1u);
}

TEST(ImageDrawing, AMissingSpriteIsLoggedOnceAndDrawsPlainColour) {
  uitest::UiFixture ui;
  eng::Object& o = ui.Widget("icon", Rect{0, 0, 10, 10});
  auto& image = *o.GetComponent<eng::Image>();
  image.SetSprite("Textures/UI/NoSuchIcon");
  image.color = {1, 0, 0, 0.5f};
  // Capturing starts after SetSprite, so the one message counted below has to come from drawing.
  eng::LogCapture log;
  for (int i = 0; i < 3; ++i) ui.ui().BuildDrawLists();
  EXPECT_EQ(log.Count("Textures/UI/NoSuchIcon"), 1u);
  const eng::UiDrawCommand& c = ui.ui().BuildDrawLists().front().commands.front();
  EXPECT_FALSE(c.texture.valid());
  // The tint, including its alpha, survives the failed load.
  EXPECT_EQ(c.color, (eng::Color{1, 0, 0, 0.5f}));
}

}  // namespace
