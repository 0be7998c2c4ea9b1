// Cameras: what they draw (their culling mask), where (the screen, a part
// of it, a render texture) and in which order.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/textures.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render_fixture.h"

namespace {

using rendertest::Near;
using rendertest::Show;

// Each test builds a tiny world, runs it and compares a few pixels, and sometimes the render
// statistics, with what the cameras should have produced. It opens an off-screen target or skips,
// stands cameras and meshes in the fixture's engine, sets the mask, depth, viewport or target
// texture it is about, and calls DrawFrame, which runs a frame and reads the screen back. Cameras
// and meshes get plain, far-apart colours, so a sampled pixel tells which of them it came from.
// Statistics and render textures are read after DrawFrame, because they describe the frame just
// run.
class RenderCamera : public rendertest::RenderTest {};

TEST_F(RenderCamera, CullingMaskDrawsOnlyTheLayersItHas) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  auto& camera = MakeCamera({0, 0, -3}, {0, 0, 0});
  MakeMesh(eng::PrimitiveType::Cube, {0, 0, 0}, eng::Color::Red(), "Unlit", 8);
  struct Case {
    const char* what;
    int mask;
    bool drawn;
  };
  // A layer is drawn when its bit is set in the mask. The cube is on layer 8, so bit 8 (256)
  // decides each case: -1 has all bits set, and 70516736 = 2^18 + 2^20 + 2^21 + 2^26 lacks it.
  for (const Case& c : {Case{"every layer", -1, true}, Case{"all but 8", ~(1 << 8), false},
                        Case{"only 8", 1 << 8, true}, Case{"no layer", 0, false},
                        Case{"the map layers 18, 20, 21 and 26", 70516736, false}}) {
    SCOPED_TRACE(c.what);
    camera.cullingMask = c.mask;
    eng::Picture frame = DrawFrame();
    EXPECT_EQ(Near(Centre(frame), 255, 0, 0), c.drawn) << Show(Centre(frame));
    // The count has to start afresh with each frame; a running total would break the cases after
    // the first.
    EXPECT_EQ(render().stats().meshesDrawn, c.drawn ? 1 : 0);
  }
}

TEST_F(RenderCamera, CameraWithARenderTextureDrawsIntoItAndNotOnTheScreen) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  eng::TextureHandle map = engine.Module<eng::Textures>().CreateRenderTexture("MiniMap", 32, 16);
  auto& overhead = MakeCamera({0, 10, 0}, {0, 0, 0}, eng::Color{0, 0, 1, 1}, "MapCamera");
  overhead.targetTexture = map;
  overhead.cullingMask = 1 << 18;
  MakeMesh(eng::PrimitiveType::Plane, {0, 0, 0}, eng::Color::Yellow(), "Unlit", 18);
  // The two masks are complements: the yellow plane on layer 18 belongs to the overhead camera and
  // is left out of this one, so the screen's centre stays black.
  MakeCamera({0, 0, -5}, {0, 0, 5}, eng::Color::Black(), "Main").cullingMask = ~(1 << 18);

  eng::Picture screen = DrawFrame();
  // Given a handle, ReadPixels reads that texture instead of the screen. The sizes below are
  // therefore the texture's 32 x 16, not the screen's 64 x 64.
  auto texture = render().ReadPixels(map);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width, 32);
  EXPECT_EQ(texture->height, 16);
  EXPECT_TRUE(Near(Centre(*texture), 255, 255, 0)) << Show(Centre(*texture));
  EXPECT_TRUE(Near(Centre(screen), 0, 0, 0)) << Show(Centre(screen));
}

TEST_F(RenderCamera, ACameraWhoseRenderTextureCannotBeMadeDrawsNothing) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  MakeCamera({0, 0, -3}, {0, 0, 0}, eng::Color::Black(), "Main");
  MakeMesh(eng::PrimitiveType::Cube, {0, 0, 0}, eng::Color::Red());
  eng::LogCapture log;
  // Drawn after the main camera (same depth, later in the hierarchy), it
  // would clear the whole screen to blue if it drew there.
  eng::Object& o = engine.CreateObject("MapCamera");
  // The object is switched off before the camera is added, so that the camera first becomes active
  // with its texture name and size already set. MakeCamera would add it to an active object.
  o.SetActive(false);
  auto& map = o.AddComponent<eng::Camera>();
  map.clearFlags = eng::CameraClearFlags::SolidColor;
  map.backgroundColor = eng::Color{0, 0, 1, 1};
  map.targetTextureName = "MiniMap";
  map.targetTextureSize = {0, 0};  // left out of its template
  o.SetActive(true);
  // The error is expected as soon as the object is activated, before a frame has run.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  // Two frames, so that a second attempt to make the texture would show up as a second error in
  // the count below.
  for (int frame = 0; frame < 2; ++frame) {
    eng::Picture screen = DrawFrame();
    EXPECT_TRUE(Near(Centre(screen), 255, 0, 0)) << Show(Centre(screen));
    EXPECT_TRUE(Near(screen.At(1, 1), 0, 0, 0)) << Show(screen.At(1, 1));
  }
  // The failed camera is left out of the count as well; just the main one remains.
  EXPECT_EQ(render().stats().cameras, 1);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u) << "logged once";
}

TEST_F(RenderCamera, RawImageShowsWhatARenderTextureCameraDrewThatFrame) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  MakeCamera({0, 10, 0}, {0, 0, 0}, eng::Color{0, 0, 1, 1}, "MapCamera").targetTexture =
      engine.Module<eng::Textures>().CreateRenderTexture("MiniMap", 32, 32);
  MakeCamera({0, 0, -5}, {0, 0, 5}, eng::Color::Black(), "Main");
  eng::Object& canvas = engine.CreateObject("Hud");
  canvas.AddComponent<eng::Canvas>();
  eng::Object& view = engine.CreateObject("Map");
  view.transform().SetParent(&canvas.transform(), false);
  eng::EnsureRectTransform(view).sizeDelta = {32, 32};
  // The image finds the texture by the name it was created under. The map camera sees no mesh, so
  // the texture is plain blue.
  view.AddComponent<eng::RawImage>().textureName = "MiniMap";

  // A single frame is run, so the blue in the middle can only be there if the map camera drew
  // before the HUD did.
  eng::Picture frame = DrawFrame();
  EXPECT_TRUE(Near(Centre(frame), 0, 0, 255)) << Show(Centre(frame));
  EXPECT_TRUE(Near(frame.At(2, 2), 0, 0, 0)) << Show(frame.At(2, 2));
}

TEST_F(RenderCamera, CamerasDrawInDepthOrderWhateverTheirCreationOrder) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 32);
  auto& right = MakeCamera({0, 0, -5}, {0, 0, 0}, eng::Color::Green(), "Right");
  // The rect is in fractions of the screen: x from 0.5, width 0.5, which is columns 32 to 63 of
  // 64.
  right.rect = {0.5f, 0, 0.5f, 1};
  right.depth = 1;
  auto& full = MakeCamera({0, 0, -5}, {0, 0, 0}, eng::Color::Red(), "Full");
  // Created second but with the lower depth, this camera must draw first. In creation order its
  // red clear would cover the green half.
  full.depth = 0;

  eng::Picture frame = DrawFrame();
  EXPECT_TRUE(Near(frame.At(8, 16), 255, 0, 0)) << Show(frame.At(8, 16));
  EXPECT_TRUE(Near(frame.At(56, 16), 0, 255, 0)) << Show(frame.At(56, 16));
}

TEST_F(RenderCamera, DepthOnlyClearKeepsThePictureOfTheCameraBelow) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  auto& world = MakeCamera({0, 0, -5}, {0, 0, 0}, eng::Color::Red(), "World");
  world.cullingMask = 1 << 0;
  // This black background must go unused: with a depth-only clear the corner keeps the world
  // camera's red.
  auto& weapon = MakeCamera({0, 0, -5}, {0, 0, 0}, eng::Color::Black(), "Weapon");
  weapon.depth = 1;
  weapon.clearFlags = eng::CameraClearFlags::Depth;
  weapon.cullingMask = 1 << 9;
  MakeMesh(eng::PrimitiveType::Sphere, {0, 0, 0}, eng::Color{0, 0, 1, 1}, "Unlit", 9);

  eng::Picture frame = DrawFrame();
  EXPECT_TRUE(Near(Centre(frame), 0, 0, 255)) << Show(Centre(frame));
  EXPECT_TRUE(Near(frame.At(2, 2), 255, 0, 0)) << Show(frame.At(2, 2));
}

TEST_F(RenderCamera, MeshesOutsideTheViewAreNotDrawn) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  MakeCamera({0, 0, -5}, {0, 0, 0});
  MakeMesh(eng::PrimitiveType::Cube, {0, 0, 0}, eng::Color::Red());
  MakeMesh(eng::PrimitiveType::Cube, {0, 0, -20}, eng::Color::Red());  // behind the camera
  // At 40 to the side and 5 ahead, the cube is about 83 degrees off the viewing axis.
  MakeMesh(eng::PrimitiveType::Cube, {40, 0, 0}, eng::Color::Red());   // far to the side
  DrawFrame();
  EXPECT_EQ(render().stats().meshesDrawn, 1);
  EXPECT_EQ(render().stats().meshesCulled, 2);
}

}  // namespace
