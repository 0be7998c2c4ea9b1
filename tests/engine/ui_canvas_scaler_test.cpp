/*
 * Checks how a canvas scaler turns the screen size into a scale factor, and what that factor does
 * to the canvas and its widgets. Each test builds a fixture at some screen size, adds and sets up
 * the scaler, runs Layout and only then reads the results. The canvas size times the factor has to
 * give the screen back, while widget sizes in canvas units stay as they were set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_scaler.h"
#include "tests/engine/ui_fixture.h"

namespace {

using eng::Rect;
using eng::Vector2;

struct ScaleCase {
  int width;
  int height;
  float match;
  float expectedFactor;
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaling, ScaleFactorFollowsTheReferenceResolutionAndMatch) {
  const ScaleCase& c = GetParam();
  uitest::UiFixture ui(c.width, c.height);
  // The mode and the reference resolution are left at their defaults, so the expected factors also
  // depend on a default reference of 1334 x 750.
  auto& scaler = ui.canvasObject->AddComponent<eng::CanvasScaler>();
  scaler.matchWidthOrHeight = c.match;
  ui.ui().Layout();
  EXPECT_NEAR(ui.canvas->scaleFactor(), c.expectedFactor, 1e-4f);
  // The canvas covers the screen in its own units.
  EXPECT_NEAR(ui.canvas->size().x * c.expectedFactor, static_cast<float>(c.width), 1e-2f);
  EXPECT_NEAR(ui.canvas->size().y * c.expectedFactor, static_cast<float>(c.height), 1e-2f);
}

// The factor is (width / 1334)^(1 - match) * (height / 750)^match. For 2668 x 750 at 0.5 that is
// the square root of 2 * 1, about 1.414, where a plain average would give 1.5.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(ScaleCase{1334, 750, 0, 1},                 // the reference itself
                      ScaleCase{1334, 750, 1, 1},
                      ScaleCase{2668, 1500, 0, 2},                // twice the reference either way
                      ScaleCase{2668, 1500, 1, 2},
                      ScaleCase{1920, 1080, 0, 1920.0f / 1334},   // by the width
                      ScaleCase{1920, 1080, 1, 1080.0f / 750},    // by the height
                      ScaleCase{2668, 750, 0, 2},                 // wide screen, width
                      ScaleCase{2668, 750, 1, 1},                 // wide screen, height
                      ScaleCase{2668, 750, 0.5f, std::sqrt(2.0f)},  // half way in the logarithm
                      ScaleCase{667, 750, 0.5f, std::sqrt(0.5f)},
                      ScaleCase{2340, 1080, 0.25f,
                                std::pow(2340.0f / 1334, 0.75f) * std::pow(1080.0f / 750, 0.25f)}));

TEST(CanvasScaler, ConstantPixelSizeUsesItsOwnFactor) {
  uitest::UiFixture ui(1000, 500);
  auto& scaler = ui.canvasObject->AddComponent<eng::CanvasScaler>();
  scaler.uiScaleMode = eng::CanvasScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2;
  ui.ui().Layout();
  EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 2);
  EXPECT_EQ(ui.canvas->size(), Vector2(500, 250));
}

TEST(CanvasScaler, AReferenceThatIsNotPositiveKeepsAFactorOfOne) {
  uitest::UiFixture ui(1000, 500);
  auto& scaler = ui.canvasObject->AddComponent<eng::CanvasScaler>();
  // Neither value can serve as a divisor for a scale, and a NaN match would spread through the
  // powers into every widget's position.
  scaler.referenceResolution = {0, -5};
  scaler.matchWidthOrHeight = NAN;
  ui.ui().Layout();
  EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 1);
}

struct CornerCase {
  Vector2 anchor;  // anchors and pivot alike
  Vector2 expectedScreenCorner;
};

class ScaledCorners : public ::testing::TestWithParam<CornerCase> {};

// A HUD laid out for 1334 x 750 keeps its corner widgets in the corners of any screen.
TEST_P(ScaledCorners, CornerWidgetsStayInTheScreensCorners) {
  const CornerCase& c = GetParam();
  uitest::UiFixture ui(1920, 1080);
  ui.canvasObject->AddComponent<eng::CanvasScaler>().matchWidthOrHeight = 0;
  eng::Object& o = ui.engine.CreateObject("corner");
  o.transform().SetParent(&ui.canvasObject->transform(), false);
  auto& rt = eng::EnsureRectTransform(o);
  // With anchor and pivot equal and no offset set, the widget's own corner lies on the same corner
  // of the canvas, whatever the factor.
  rt.anchorMin = rt.anchorMax = rt.pivot = c.anchor;
  rt.sizeDelta = {100, 100};
  ui.ui().Layout();
  const float s = 1920.0f / 1334;
  const Rect r = rt.screenRect();
  EXPECT_NEAR(r.width, 100 * s, 1e-2f);
  // Picks the point of the rectangle that the anchor names: its bottom-right corner for (1, 0),
  // its middle for (0.5, 0.5).
  const Vector2 corner{r.x + c.anchor.x * r.width, r.y + c.anchor.y * r.height};
  EXPECT_NEAR(corner.x, c.expectedScreenCorner.x, 1e-2f);
  EXPECT_NEAR(corner.y, c.expectedScreenCorner.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Corners, ScaledCorners,
                         ::testing::Values(CornerCase{{0, 0}, {0, 0}}, CornerCase{{1, 0}, {1920, 0}},
                                           CornerCase{{0, 1}, {0, 1080}}, CornerCase{{1, 1}, {1920, 1080}},
                                           CornerCase{{0.5f, 0.5f}, {960, 540}}));

TEST(CanvasScaler, WidgetWorldPositionsReadScreenPixels) {
  uitest::UiFixture ui(2668, 1500);
  // Both ratios are 2 here, so the factor is 2 for any match.
  ui.canvasObject->AddComponent<eng::CanvasScaler>();
  eng::Object& o = ui.Widget("w", Rect{100, 50, 10, 10});
  ui.ui().Layout();
  // Canvas units are half pixels here: (100, 50) on the canvas is (200, 100) on the screen.
  EXPECT_NEAR(o.transform().position().x, 200, 1e-3f);
  EXPECT_NEAR(o.transform().position().y, 100, 1e-3f);
  // The canvas rectangle stays in canvas units; only the world position carries the factor.
  EXPECT_EQ(o.GetComponent<eng::RectTransform>()->canvasRect(), (Rect{100, 50, 10, 10}));
}

}  // namespace
