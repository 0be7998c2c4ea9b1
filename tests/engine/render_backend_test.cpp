// The render module's backends: the null one draws and costs nothing, the
// OpenGL one works off-screen with no display, and screenshots are
// written whole from either.
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_levels.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/render_fixture.h"

namespace {

using rendertest::Near;
using rendertest::Show;

// Tests start on the null backend; one that needs pixels has to open the off-screen renderer
// itself.
class RenderBackend : public rendertest::RenderTest {
 protected:
  // A canvas with a picture whose file is missing and a line of text.
  void MakeHud() {
    eng::Object& canvas = engine.CreateObject("Hud");
    canvas.AddComponent<eng::Canvas>();
    eng::Object& icon = engine.CreateObject("Icon");
    icon.transform().SetParent(&canvas.transform(), false);
    // The file is missing on purpose: any attempt to read it would leave its name in the log, and
    // the null backend's test checks that no such entry appears.
    icon.AddComponent<eng::Image>().sprite = "Textures/NotThere";
    eng::Object& label = engine.CreateObject("Label");
    label.transform().SetParent(&canvas.transform(), false);
    eng::EnsureRectTransform(label).sizeDelta = {200, 40};
    label.AddComponent<eng::Text>().text = "生命 HP";
  }
};

TEST_F(RenderBackend, NullBackendDrawsNothingAndDoesNoWork) {
  MakeCamera({0, 0, -5}, {0, 0, 0}, eng::Color::Red());
  MakeMesh(eng::PrimitiveType::Cube, {0, 0, 0}, eng::Color::Green());
  auto& sparks = engine.CreateObject("Sparks").AddComponent<eng::ParticleSystem>();
  MakeHud();
  // Opened after the scene is built, so it holds only what the frames themselves log.
  eng::LogCapture log;
  engine.RunFrames(5, 0.1f);

  EXPECT_EQ(render().backendName(), "null");
  EXPECT_FALSE(render().drawing());
  EXPECT_EQ(render().stats().frames, 0u);
  EXPECT_EQ(render().stats().drawCalls, 0);
  // With nothing drawn the result is an empty optional, not a black picture, so a caller has to
  // check it before use.
  EXPECT_FALSE(render().ReadPixels().has_value());
  // Nothing was looked at: no glyph rasterised, no picture read, no particle moved.
  EXPECT_EQ(render().glyphAtlas().rasterizedCount(), 0);
  EXPECT_FALSE(log.Contains("NotThere"));
  // The system still counts as playing; it is just not simulated while nothing draws.
  EXPECT_TRUE(sparks.isPlaying());
  EXPECT_EQ(sparks.particleCount(), 0);
}

TEST_F(RenderBackend, OffscreenDrawsWithNoDisplay) {
  // These have to come before the renderer is opened, since that is when a video driver would look
  // for a display. They stay in force until the test ends.
  testsupport::ScopedEnv noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr);
  OPEN_OFFSCREEN_OR_SKIP(render(), 320, 180);
  MakeCamera({0, 0, -5}, {0, 0, 0}, eng::Color{0, 0, 1, 1});
  MakeMesh(eng::PrimitiveType::Cube, {0, 0, 0}, eng::Color::Red());
  eng::Picture frame = DrawFrame();

  EXPECT_EQ(render().backendName(), "opengl");
  // Opening the renderer also changes the screen size that the device reports to the rest of the
  // engine.
  EXPECT_EQ(engine.device().screenWidth(), 320);
  EXPECT_EQ(engine.device().screenHeight(), 180);
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 180);
  EXPECT_TRUE(Near(Centre(frame), 255, 0, 0)) << Show(Centre(frame));
  // The corner lies outside the cube and shows the camera's blue, which proves that the red centre
  // is the cube and not a frame filled with red.
  EXPECT_TRUE(Near(frame.At(2, 2), 0, 0, 255)) << Show(frame.At(2, 2));
  EXPECT_EQ(render().stats().frames, 1u);
  EXPECT_EQ(render().stats().meshesDrawn, 1);
}

TEST_F(RenderBackend, NoVideoDriverIsLoggedAndTheGameRunsOnWithoutPictures) {
  testsupport::ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
  eng::LogCapture log;
  if (render().Open({eng::RenderOutput::Offscreen, 64, 64, "test"})) {
    GTEST_SKIP() << "video was already started in this process, so the driver setting had no effect";
  }
  EXPECT_TRUE(log.Contains("Render: cannot draw", eng::LogLevel::Error));
  EXPECT_EQ(render().backendName(), "null");
  MakeCamera({0, 0, -5}, {0, 0, 0});
  engine.RunFrames(3, 0.02f);
  const auto file = assets.root() / "shot.png";
  // On the null backend a screenshot tries to open an off-screen renderer of its own. The bad
  // driver setting is still in force, so that fails as well and no file is made.
  EXPECT_FALSE(render().CaptureScreenshot(file));
  EXPECT_TRUE(log.Contains("Screenshot: nothing can draw", eng::LogLevel::Error));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(RenderBackend, ScreenshotWritesTheLatestFrameAsAPng) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 320, 180);
  MakeCamera({0, 0, -5}, {0, 0, 0}, eng::Color{0, 0, 1, 1});
  // A frame has to be drawn first, because the screenshot saves the latest one.
  engine.RunFrame(0.02f);
  const auto file = assets.root() / "shot.png";
  ASSERT_TRUE(render().CaptureScreenshot(file));

  std::string error;
  auto png = eng::ReadPicture(file, error);
  ASSERT_TRUE(png) << error;
  EXPECT_EQ(png->width, 320);
  EXPECT_EQ(png->height, 180);
  EXPECT_TRUE(Near(Centre(*png), 0, 0, 255)) << Show(Centre(*png));
  // No half-written picture may stay behind under the temporary name.
  EXPECT_FALSE(std::filesystem::exists(assets.root() / "shot.png.partial"));
}

TEST_F(RenderBackend, HeadlessScreenshotDrawsTheSceneOffscreenOnceAndGoesBackToNull) {
  // With no renderer open, the picture takes its size from the device, hence the 200 x 100
  // expected below.
  engine.device().SetScreenSize(200, 100);
  MakeCamera({0, 0, -5}, {0, 0, 0}, eng::Color{0, 1, 0, 1});
  engine.RunFrames(3, 0.02f);
  testsupport::KeepGraphicsDriverLoaded();
  // Set before the capture, because the capture itself opens the renderer here.
  testsupport::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  const auto file = assets.root() / "headless.png";
  if (!render().CaptureScreenshot(file)) GTEST_SKIP() << "no off-screen OpenGL 3.3 here";

  std::string error;
  auto png = eng::ReadPicture(file, error);
  ASSERT_TRUE(png) << error;
  EXPECT_EQ(png->width, 200);
  EXPECT_EQ(png->height, 100);
  EXPECT_TRUE(Near(Centre(*png), 0, 255, 0)) << Show(Centre(*png));
  // The off-screen renderer lasts for one picture only; afterwards frames go back to costing
  // nothing.
  EXPECT_EQ(render().backendName(), "null");
}

TEST_F(RenderBackend, ScreenshotThatCannotBeWrittenIsLoggedAndLeavesNoFile) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  MakeCamera({0, 0, -5}, {0, 0, 0});
  engine.RunFrame(0.02f);
  eng::LogCapture log;
  // The capture must fail without creating the missing folder, which is why the last check looks
  // at the folder and not just the file.
  const auto file = assets.root() / "no-such-folder" / "shot.png";
  EXPECT_FALSE(render().CaptureScreenshot(file));
  EXPECT_TRUE(log.Contains("Screenshot: cannot write", eng::LogLevel::Error));
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

TEST_F(RenderBackend, EveryQualityLevelDrawsAFullSizeFrame) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 160, 90);
  MakeCamera({0, 0, -3}, {0, 0, 0});
  MakeMesh(eng::PrimitiveType::Cube, {0, 0, 0}, eng::Color::Red());
  // The game's options use 2 to 4; anything outside the table takes the nearest level.
  const std::pair<int, std::string_view> levels[] = {{0, "Lowest"}, {1, "Low"},     {2, "Medium"}, {3, "High"},
                                                     {4, "Higher"}, {5, "Highest"}, {-3, "Lowest"}, {99, "Highest"}};
  for (auto [level, name] : levels) {
    SCOPED_TRACE("quality level " + std::to_string(level));
    // The renderer stays open throughout, so the new level has to take effect on the very next
    // frame.
    engine.device().SetQualityLevel(level);
    eng::Picture frame = DrawFrame();
    EXPECT_EQ(frame.width, 160);
    EXPECT_EQ(frame.height, 90);
    EXPECT_TRUE(Near(Centre(frame), 255, 0, 0)) << Show(Centre(frame));
    EXPECT_TRUE(Near(frame.At(1, 1), 0, 0, 0)) << Show(frame.At(1, 1));
    EXPECT_EQ(render().quality().name, name);
  }
}

// Edges of a tilted red square on black at the highest level: smoothed
// (pixels between red and black) only where the frame is multisampled.
TEST_F(RenderBackend, ASoftwareRendererMultisamplesOnlyWhenAsked) {
  // This finds out whether off-screen drawing works here at all. Each case below opens the
  // renderer again with its own options, while the scene and the quality level carry over.
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  MakeCamera({0, 0, -3}, {0, 0, 0});
  // The tilt matters: edges running along the pixel rows could fall exactly between pixels and
  // show no mixed shades even with multisampling.
  MakeMesh(eng::PrimitiveType::Quad, {0, 0, 0}, eng::Color::Red()).transform().SetEulerAngles({0, 0, 30});
  engine.device().SetQualityLevel(5);
  struct Case {
    const char* what;
    bool softwareMultisampling;
    bool smoothed;
  };
  for (const Case& c : {Case{"by default", false, false}, Case{"when asked", true, true}}) {
    SCOPED_TRACE(c.what);
    // Has to exist before the renderer opens, since the message checked below is logged during
    // opening.
    eng::LogCapture log;
    eng::RenderOpenOptions options{eng::RenderOutput::Offscreen, 64, 64, "test"};
    options.softwareMultisampling = c.softwareMultisampling;
    ASSERT_TRUE(render().Open(options));
    // Only the first case can tell whether this is a software renderer, because the message is
    // looked for when multisampling was not asked for. The order of the cases therefore matters:
    // the second is reached only once the first has confirmed it.
    if (!c.softwareMultisampling && !log.Contains("software renderer; quality levels draw without multisampling")) {
      GTEST_SKIP() << "not a software renderer";
    }
    eng::Picture frame = DrawFrame();
    int between = 0;
    for (int y = 0; y < frame.height; ++y) {
      // Each comparison adds 0 or 1. A pixel counts when its red is from 41 to 214, so a
      // half-covered one near 128 counts, while pure red and pure black do not, even if slightly
      // off.
      for (int x = 0; x < frame.width; ++x) between += frame.At(x, y).r > 40 && frame.At(x, y).r < 215;
    }
    EXPECT_EQ(between > 0, c.smoothed) << between << " pixels between red and black";
  }
}

}  // namespace
