/*
 * Checks how a RectTransform's anchors, pivot, anchored position and size become a rectangle on
 * the screen, and how that rectangle answers point queries. Each test builds its own fixture, sets
 * fields, runs Layout() and then reads the rects that pass produced. A table of cases covers the
 * plain formula inside one parent; the single tests add scale and rotation, moves made through the
 * transform, resizing and sibling order.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui_fixture.h"

namespace {

using eng::Rect;
using eng::Vector2;

// Allows 0.001 per component for float rounding. EXPECT rather than ASSERT lets one run show every
// component that is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // on the screen; the parent covers (100, 100) to (500, 300)
};

class AnchorLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AnchorLayout, RectFollowsAnchorsPivotPositionAndSize) {
  const LayoutCase& c = GetParam();
  uitest::UiFixture ui;
  eng::Object& parent = ui.Widget("parent", Rect{100, 100, 400, 200});
  eng::Object& child = ui.engine.CreateObject("child");
  child.transform().SetParent(&parent.transform(), false);
  auto& rt = eng::EnsureRectTransform(child);
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.anchoredPosition = c.anchoredPosition;
  rt.sizeDelta = c.sizeDelta;
  ui.ui().Layout();
  ExpectRect(rt.screenRect(), c.expected);
  ExpectRect(rt.canvasRect(), c.expected);  // no scaler: canvas units are pixels
}

// Size is the anchor span times the parent's size, plus sizeDelta. In stretchedWithMargin that is
// 400 - 20 by 200 - 20 about the centre (300, 200), so the corner is (300 - 190, 200 - 90) = (110,
// 110). In topRightInset the pivot goes from (500, 300) to (490, 290), and 50 less each way gives
// (440, 240). The lambda names the tests, so case names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayout,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 175, 100, 50}},
        LayoutCase{"bottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 120, 30, 40}},
        LayoutCase{"topRightInset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {440, 240, 50, 50}},
        LayoutCase{"stretchedWithMargin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 110, 380, 180}},
        LayoutCase{"fullWidthBar", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {0, 30}, {100, 200, 400, 30}},
        LayoutCase{"pivotAtRightBottom", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {60, 40}, {240, 200, 60, 40}},
        LayoutCase{"stretchedShifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {15, -5}, {0, 0}, {115, 95, 400, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectLayout, TransformScaleAndRotationShapeTheScreenCorners) {
  uitest::UiFixture ui;
  eng::Object& o = ui.Widget("w", Rect{100, 100, 40, 20});
  auto& rt = *o.GetComponent<eng::RectTransform>();
  rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = {200, 200};
  o.transform().SetLocalScale(2);
  o.transform().SetLocalEulerAngles({0, 0, 90});
  ui.ui().Layout();
  // 80 x 40 after scaling, standing up after a quarter turn about its centre.
  ExpectRect(rt.screenRect(), Rect{180, 160, 40, 80});
  // Tells the turned box from an unturned one: standing, it spans x 180 to 220 and y 160 to 240;
  // lying flat it would hold (230, 200) and miss (200, 235).
  EXPECT_TRUE(rt.ContainsScreenPoint({200, 235}));
  EXPECT_FALSE(rt.ContainsScreenPoint({230, 200}));
}

TEST(RectLayout, MovingTheTransformToAScreenPointBecomesTheAnchoredPosition) {
  uitest::UiFixture ui;
  eng::Object& o = ui.Widget("marker", Rect{0, 0, 20, 20});
  auto& rt = *o.GetComponent<eng::RectTransform>();
  rt.pivot = {0.5f, 0.5f};
  ui.ui().Layout();
  o.transform().SetPosition({300, 400, 12});  // a camera's screen point, depth in z
  ui.ui().Layout();
  ExpectRect(rt.screenRect(), Rect{290, 390, 20, 20});
  // Only x and y are taken over; the rect starts 10 lower on each axis because the pivot is the
  // centre.
  EXPECT_EQ(rt.anchoredPosition, Vector2(300, 400));
  ui.ui().Layout();  // stays put once taken over
  ExpectRect(rt.screenRect(), Rect{290, 390, 20, 20});
}

TEST(RectLayout, AnAnchoredPositionSetInTheFieldWinsOverTheTransform) {
  uitest::UiFixture ui;
  eng::Object& o = ui.Widget("w", Rect{0, 0, 20, 20});
  auto& rt = *o.GetComponent<eng::RectTransform>();
  // Settles field and transform first, so the field is the only thing changed before the next
  // pass.
  ui.ui().Layout();
  rt.anchoredPosition = {50, 60};
  ui.ui().Layout();
  ExpectRect(rt.screenRect(), Rect{50, 60, 20, 20});
  EXPECT_EQ(eng::Vector2(o.transform().position()), Vector2(50, 60));
}

TEST(RectLayout, AScreenResizeKeepsCornerWidgetsAtTheirOffsets) {
  uitest::UiFixture ui(800, 600);
  eng::Object& o = ui.engine.CreateObject("topRight");
  o.transform().SetParent(&ui.canvasObject->transform(), false);
  auto& rt = eng::EnsureRectTransform(o);
  // The offset runs from corner to corner: 800 - 10 - 50 = 740 and 600 - 20 - 50 = 530, then 940
  // and 630 on the larger screen.
  rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
  rt.anchoredPosition = {-10, -20};
  rt.sizeDelta = {50, 50};
  ui.ui().Layout();
  ExpectRect(rt.screenRect(), Rect{740, 530, 50, 50});
  ui.engine.device().SetScreenSize(1000, 700);
  ui.ui().Layout();
  ExpectRect(rt.screenRect(), Rect{940, 630, 50, 50});
}

TEST(RectLayout, ScreenPointToLocalPointIsRelativeToThePivot) {
  uitest::UiFixture ui;
  eng::Object& o = ui.Widget("w", Rect{100, 100, 200, 100});
  auto& rt = *o.GetComponent<eng::RectTransform>();
  rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = {200, 150};
  ui.ui().Layout();
  Vector2 local;
  // The point less the pivot's (200, 150); measured from the rect's corner it would be (150, 20).
  ASSERT_TRUE(rt.ScreenPointToLocalPoint({250, 120}, local));
  EXPECT_NEAR(local.x, 50, 1e-4f);
  EXPECT_NEAR(local.y, -30, 1e-4f);
}

TEST(RectLayout, SetSizeWithCurrentAnchorsSizesAStretchedRect) {
  uitest::UiFixture ui;
  eng::Object& parent = ui.Widget("parent", Rect{0, 0, 400, 200});
  eng::Object& child = ui.engine.CreateObject("child");
  child.transform().SetParent(&parent.transform(), false);
  auto& rt = eng::EnsureRectTransform(child);
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  ui.ui().Layout();
  // The anchors already span the parent's 400, so a width of 100 takes sizeDelta.x = 100 - 400 =
  // -300.
  rt.SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, 100);
  ui.ui().Layout();
  EXPECT_FLOAT_EQ(rt.rect().width, 100);
  EXPECT_FLOAT_EQ(rt.sizeDelta.x, -300);
}

TEST(RectLayout, LaterSiblingsAreOnTopAndInactiveOnesAreLeftOut) {
  uitest::UiFixture ui;
  eng::Object& first = ui.Widget("first", Rect{0, 0, 100, 100});
  eng::Object& second = ui.Widget("second", Rect{50, 50, 100, 100});
  ui.ui().Layout();
  // (75, 75) lies in both widgets, (25, 25) only in the first and (125, 125) only in the second.
  EXPECT_EQ(ui.ui().Raycast({75, 75}), &second);
  EXPECT_EQ(ui.ui().Raycast({25, 25}), &first);
  second.SetActive(false);
  ui.ui().Layout();
  EXPECT_EQ(ui.ui().Raycast({75, 75}), &first);
  EXPECT_EQ(ui.ui().Raycast({125, 125}), nullptr);
}

}  // namespace
