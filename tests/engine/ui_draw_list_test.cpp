/*
 * Builds small widget trees and checks the draw lists made from them: which widgets get a command,
 * in what order, and with what colour, clip rectangle and texture. Each canvas that stands on its
 * own gets a list, and the immediate-mode overlay adds one at the end. Two tests also raycast, to
 * hold hit testing to the same order and clipping as drawing.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/render/camera.h"
#include "engine/render/textures.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "tests/engine/ui_fixture.h"

namespace {

using eng::Rect;

// Gives the widget names in draw order, so a test can compare a whole list at once. A command with
// no source reads as "?".
std::vector<std::string> Sources(const eng::UiDrawList& list) {
  std::vector<std::string> out;
  for (const eng::UiDrawCommand& c : list.commands) out.push_back(c.source ? c.source->name() : "?");
  return out;
}

TEST(UiDrawList, WidgetsDrawInHierarchyOrderAndHiddenOnesAreLeftOut) {
  uitest::UiFixture ui;
  eng::Object& panel = ui.Widget("panel", Rect{0, 0, 300, 300});
  ui.Widget(panel, "icon", Rect{10, 10, 50, 50});
  eng::Object& hidden = ui.Widget(panel, "hidden", Rect{10, 10, 50, 50});
  eng::Object& off = ui.Widget("off", Rect{0, 0, 10, 10});
  ui.Widget("top", Rect{0, 0, 10, 10});
  // Two ways to hide are covered: switching off the whole object here, and only its image
  // component below.
  hidden.SetActive(false);
  off.GetComponent<eng::Image>()->SetEnabled(false);
  EXPECT_EQ(Sources(ui.ui().BuildDrawLists().front()), (std::vector<std::string>{"panel", "icon", "top"}));
}

TEST(UiDrawList, CanvasesDrawWorldSpaceFirstThenBySortOrderAndTheOverlayLast) {
  uitest::UiFixture ui;
  ui.engine.CreateObject("Main Camera").AddComponent<eng::Camera>().object().SetTag("MainCamera");
  ui.canvas->sortingOrder = 5;
  eng::Object& menu = ui.engine.CreateObject("Menu");
  menu.AddComponent<eng::Canvas>().sortingOrder = -1;
  eng::Object& marker = ui.engine.CreateObject("Marker");
  auto& markerCanvas = marker.AddComponent<eng::Canvas>();
  markerCanvas.renderMode = eng::RenderMode::WorldSpace;
  // The highest sort order of the three, yet this canvas must come first: being in world space
  // counts before the order.
  markerCanvas.sortingOrder = 100;
  const auto& lists = ui.ui().BuildDrawLists();
  ASSERT_EQ(lists.size(), 4u);
  EXPECT_EQ(lists[0].canvas.get(), &marker);
  EXPECT_EQ(lists[1].canvas.get(), &menu);
  EXPECT_EQ(lists[2].canvas.get(), ui.canvasObject);
  EXPECT_EQ(lists[3].sortOrder, INT_MAX);  // the immediate-mode overlay
}

TEST(UiDrawList, ACanvasUnderAnEnabledCanvasIsPartOfIt) {
  uitest::UiFixture ui;
  ui.Widget("back", Rect{0, 0, 100, 100});
  // Made without an image, so the nested canvas has no command of its own and is absent from the
  // expected names.
  eng::Object& inner = ui.Widget("inner", Rect{0, 0, 100, 100}, false);
  auto& innerCanvas = inner.AddComponent<eng::Canvas>();
  innerCanvas.sortingOrder = 50;
  ui.Widget(inner, "icon", Rect{10, 10, 20, 20});
  eng::Object& front = ui.Widget("front", Rect{0, 0, 100, 100});
  const auto& lists = ui.ui().BuildDrawLists();
  ASSERT_EQ(lists.size(), 2u);  // the canvas and the immediate-mode overlay
  EXPECT_EQ(lists[0].canvas.get(), ui.canvasObject);
  EXPECT_EQ(Sources(lists[0]), (std::vector<std::string>{"back", "icon", "front"}));
  EXPECT_EQ(ui.ui().Raycast({20, 20}), &front) << "its own sort order does not lift it over later siblings";

  // With the outer canvas switched off the inner one stands alone.
  ui.canvas->SetEnabled(false);
  const auto& alone = ui.ui().BuildDrawLists();
  ASSERT_EQ(alone.size(), 2u);
  EXPECT_EQ(alone[0].canvas.get(), &inner);
  // The siblings "back" and "front" belong to the disabled canvas and go with it.
  EXPECT_EQ(Sources(alone[0]), (std::vector<std::string>{"icon"}));
}

TEST(UiDrawList, CanvasGroupAlphaMultipliesDownTheTree) {
  uitest::UiFixture ui;
  eng::Object& outer = ui.Widget("outer", Rect{0, 0, 100, 100});
  outer.AddComponent<eng::CanvasGroup>().alpha = 0.5f;
  eng::Object& inner = ui.Widget(outer, "inner", Rect{0, 0, 50, 50});
  inner.AddComponent<eng::CanvasGroup>().alpha = 0.5f;
  inner.GetComponent<eng::Image>()->color = {1, 1, 1, 0.8f};
  eng::Object& own = ui.Widget(inner, "own", Rect{0, 0, 10, 10});
  // Without ignoreParentGroups this widget would get 0.5 * 0.5 * 0.9 = 0.225.
  auto& ignoring = own.AddComponent<eng::CanvasGroup>();
  ignoring.ignoreParentGroups = true;
  ignoring.alpha = 0.9f;
  const auto& commands = ui.ui().BuildDrawLists().front().commands;
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_FLOAT_EQ(commands[0].color.a, 0.5f);
  // Both groups and the image's own colour count: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(commands[1].color.a, 0.2f);
  EXPECT_FLOAT_EQ(commands[2].color.a, 0.9f);
}

TEST(UiDrawList, AMaskClipsItsChildrenAndMayHideItsOwnGraphic) {
  uitest::UiFixture ui;
  eng::Object& view = ui.Widget("view", Rect{100, 100, 200, 200});
  auto& mask = view.AddComponent<eng::Mask>();
  eng::Object& inner = ui.Widget(view, "inner", Rect{150, 150, 200, 200});
  inner.AddComponent<eng::Mask>();
  ui.Widget(inner, "row", Rect{0, 0, 1000, 1000});
  ui.Widget("outside", Rect{0, 0, 10, 10});
  mask.showMaskGraphic = false;
  const auto& commands = ui.ui().BuildDrawLists().front().commands;
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].source->name(), "inner");  // the view itself is not drawn
  EXPECT_TRUE(commands[0].clipped);
  EXPECT_EQ(commands[0].clip, (Rect{100, 100, 200, 200}));  // by the view only
  // The view spans 100 to 300 and the inner mask 150 to 350 on each axis, so they share 150 to
  // 300, a square of 150.
  EXPECT_EQ(commands[1].clip, (Rect{150, 150, 150, 150}));  // both masks
  EXPECT_TRUE(commands[1].clipped);
  EXPECT_FALSE(commands[2].clipped);
  // The row also covers this point, but both masks clip it and the inner one starts at 150, so the
  // hit falls through to the view.
  EXPECT_EQ(ui.ui().Raycast({120, 120}), &view);  // the hidden graphic still takes hits
}

TEST(UiDrawList, ARawImageShowsTheRenderTextureItsCameraDrawsInto) {
  uitest::UiFixture ui;
  // Made without an Image, so the RawImage is the only graphic and the front command below is its
  // own.
  eng::Object& map = ui.Widget("map", Rect{0, 0, 200, 200}, false);
  auto& raw = map.AddComponent<eng::RawImage>();
  raw.textureName = "MinMapTexture";
  ui.ui().BuildDrawLists();  // the image draws before its camera exists
  eng::Object& cameraObject = ui.engine.CreateObject("MinMapCamera");
  cameraObject.SetActive(false);  // as a template builds it: fields first, then the wake call
  auto& camera = cameraObject.AddComponent<eng::Camera>();
  camera.targetTextureName = "MinMapTexture";
  // The name has to be set before this call. The image finds the texture by the same name at the
  // next build, so the earlier build without it must not leave the image blank for good.
  cameraObject.SetActive(true);
  const eng::UiDrawCommand& c = ui.ui().BuildDrawLists().front().commands.front();
  EXPECT_TRUE(c.texture.valid());
  EXPECT_EQ(c.texture, camera.targetTexture);
  EXPECT_TRUE(ui.engine.Module<eng::Textures>().Info(c.texture)->renderTarget);
}

}  // namespace
