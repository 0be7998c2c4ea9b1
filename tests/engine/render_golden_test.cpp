// The whole picture against a committed golden image: a small lit scene
// with fog, a 3D label and a line, under a HUD of Chinese and Latin text,
// a filled bar and a masked panel, drawn off-screen at 320 x 180.
//
// After a deliberate change to how things look, regenerate the golden:
//   DUSKFRONT_UPDATE_GOLDEN=1 ./test_engine --gtest_filter='RenderGolden.*'
// and look at tests/golden/render_scene.png before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/render/line_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/render_fixture.h"
#include "tests/support/image_compare.h"

namespace {

// Rendering may move a pixel's channel by a few units between driver
// versions; shapes, colours and text must stay.
constexpr int kChannelTolerance = 8;
// Draws one fixed scene with a HUD over it and compares the picture, pixel by pixel, with a stored
// PNG. BuildScene stands the 3D part up through the fixture's helpers, BuildHud lays out the
// canvas through Widget and Label, and both must be done before the single frame is run. The
// picture then takes one of two ways: with the update variable set it becomes the new golden and
// the test is skipped, otherwise it is compared. The limit is a share of all pixels: 28 of 57,600
// is 0.00049 and passes, 29 is 0.00050 and a little more, and fails.
constexpr double kMaxDifferingShare = 0.0005;  // 28 of 57,600 pixels: less than one small glyph

// The path starts at the source tree, not the working directory, so a regenerated golden lands
// where it is to be committed from.
std::filesystem::path GoldenFile() {
  return std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "tests" / "golden" / "render_scene.png";
}

class RenderGolden : public rendertest::RenderTest {
 protected:
  // The same point serves as both anchors and as the pivot, so `position` is the offset between
  // matching points of widget and parent. With {0, 1} and {6, -6} the widget's top left corner
  // sits 6 right of and 6 below the parent's. As the anchors coincide, sizeDelta is the plain
  // size.
  eng::Object& Widget(eng::Object& parent, const std::string& name, eng::Vector2 anchor, eng::Vector2 position,
                      eng::Vector2 size) {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    eng::RectTransform& rt = eng::EnsureRectTransform(o);
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
  }
  eng::Text& Label(eng::Object& parent, const std::string& text, eng::Vector2 anchor, eng::Vector2 position,
                   eng::Vector2 size, int fontSize, eng::Color color, eng::TextAnchor alignment) {
    auto& t = Widget(parent, "Label", anchor, position, size).AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
    return t;
  }

  void BuildScene() {
    MakeCamera({0, 3.2f, -7.5f}, {0, 0.6f, 0}, eng::Color{0.45f, 0.55f, 0.7f, 1}).object().SetTag("MainCamera");
    eng::RenderSettings& s = render().settings();
    s.ambientLight = {0.25f, 0.25f, 0.3f, 1};
    s.fog = true;
    // The same colour as the camera's background, so that distant things fade into the backdrop.
    s.fogColor = {0.45f, 0.55f, 0.7f, 1};
    s.fogStartDistance = 6;
    s.fogEndDistance = 22;
    MakeLight(eng::LightType::Directional, {}, {50, -30, 0}, {1, 0.95f, 0.85f, 1}, 1);
    // With a range of 4 this light reaches the sphere, whose centre is about 1.4 away, while the
    // centre of the red cube is 4.6 away.
    MakeLight(eng::LightType::Point, {2.2f, 1.2f, -1.2f}, {}, {0.3f, 0.8f, 1, 1}, 2).range = 4;

    MakeMesh(eng::PrimitiveType::Plane, {0, 0, 4}, {0.55f, 0.55f, 0.5f, 1}, "Standard").transform().SetLocalScale({2, 1, 2});
    MakeMesh(eng::PrimitiveType::Cube, {-2.2f, 0.5f, 0}, {0.8f, 0.2f, 0.15f, 1}, "Legacy Shaders/Diffuse")
        .transform().SetEulerAngles({0, 30, 0});
    auto& zombie = MakeMesh(eng::PrimitiveType::Capsule, {0, 1, 0.5f}, {0.3f, 0.6f, 0.3f, 1}, "Custom/DDRimLightSurfSingle");
    zombie.material().rimColor = {1, 0.3f, 0.1f, 1};
    MakeMesh(eng::PrimitiveType::Sphere, {2.2f, 0.5f, 0}, {0.9f, 0.9f, 0.9f, 1}, "Standard");
    // Scaled to 1.5 and raised by half of that, the cube rests on the ground. It is there for the
    // fog: at about 17.5 from the camera, (17.5 - 6) / (22 - 6) gives roughly 0.7 fog.
    MakeMesh(eng::PrimitiveType::Cube, {1, 0.75f, 10}, {0.4f, 0.4f, 0.9f, 1}, "Standard").transform().SetLocalScale(1.5f);
    // Stands nearer to the camera than the other shapes, so its alpha of 0.4 has something to
    // blend with.
    auto& glass = MakeMesh(eng::PrimitiveType::Quad, {-0.9f, 0.9f, -1.5f}, {0.2f, 0.9f, 1, 0.4f}, "Transparent");
    glass.transform().SetLocalScale(0.8f);

    auto& beam = engine.CreateObject("Beam").AddComponent<eng::LineRenderer>();
    beam.positions = {{-2.2f, 1.2f, 0}, {2.2f, 1.2f, 0}};
    beam.startWidth = beam.endWidth = 0.06f;
    // The two ends differ in colour, so a beam drawn the wrong way round would change the picture.
    beam.startColor = {1, 0.2f, 0.2f, 1};
    beam.endColor = {1, 1, 0.2f, 1};
    beam.material().SetShader("Additive");

    auto& sign = engine.CreateObject("Sign").AddComponent<eng::TextMesh>();
    sign.transform().SetPosition({0, 2.3f, 0.5f});
    sign.text = "丧尸 Zombie";
    sign.characterSize = 0.45f;
    sign.color = {1, 0.9f, 0.4f, 1};
  }

  void BuildHud() {
    eng::Object& hud = engine.CreateObject("Hud");
    hud.AddComponent<eng::Canvas>();
    eng::Object& panel = Widget(hud, "Panel", {0, 1}, {6, -6}, {130, 42});
    panel.AddComponent<eng::Image>().color = {0, 0, 0, 0.55f};
    // The label takes 2 to 28 from the panel's top. The bar, 5 above the bottom and 8 high in a
    // panel of 42, takes 29 to 37, so the two do not overlap.
    Label(panel, "生命 HP 100", {0, 1}, {6, -2}, {124, 26}, 15, eng::Color::White(), eng::TextAnchor::UpperLeft);
    auto& bar = Widget(panel, "Bar", {0, 0}, {6, 5}, {118, 8}).AddComponent<eng::Image>();
    bar.color = {0.9f, 0.15f, 0.1f, 1};
    bar.type = eng::ImageType::Filled;
    bar.fillMethod = eng::FillMethod::Horizontal;
    bar.fillOrigin = eng::kOriginLeft;
    // 0.7 of 118 leaves about 83 units filled, counted from the left.
    bar.fillAmount = 0.7f;
    // The colour tag covers the Latin words alone; the Chinese part keeps the label's own yellow.
    Label(hud, "第3波 <color=#ff4040>Wave 3</color>", {1, 1}, {-6, -6}, {150, 28}, 16, {1, 0.85f, 0.2f, 1},
          eng::TextAnchor::UpperRight);
    // A masked strip: the long text is cut at the strip's edges.
    eng::Object& strip = Widget(hud, "Strip", {0.5f, 0}, {0, 6}, {120, 24});
    strip.AddComponent<eng::Image>().color = {0.1f, 0.1f, 0.1f, 0.7f};
    strip.AddComponent<eng::Mask>();
    // The label is 400 wide and centred in a strip of 120, so it reaches 140 beyond either side.
    // Overflow keeps the text on one line instead of wrapping it.
    Label(strip, "金币 Gold 12345 弹药 Ammo 30/120", {0.5f, 0.5f}, {0, 0}, {400, 24}, 14, eng::Color::White(),
          eng::TextAnchor::MiddleCenter)
        .horizontalOverflow = eng::HorizontalWrapMode::Overflow;
  }
};

TEST_F(RenderGolden, SceneAndHudMatchTheGoldenPicture) {
  eng::FontLibrary& fonts = engine.Module<eng::FontLibrary>();
  // The golden holds the glyph shapes of this font, so without it a comparison would fail for
  // reasons that have nothing to do with rendering.
  if (!fonts.available(fonts.DefaultFonts().regular)) GTEST_SKIP() << "no Noto CJK font installed";
  OPEN_OFFSCREEN_OR_SKIP(render(), 320, 180);
  // Full resolution without multisampling: the picture depends least on the driver.
  engine.device().SetQualityLevel(2);
  BuildScene();
  BuildHud();
  engine.RunFrame(0.02f);
  auto picture = render().ReadPixels();
  // A hard stop, unlike DrawFrame, which goes on with an empty picture: nothing below may compare
  // or store a picture that was not read.
  ASSERT_TRUE(picture);

  std::string error;
  const char* update = std::getenv("DUSKFRONT_UPDATE_GOLDEN");
  // The value must be exactly 1; "0" or "true" still compares.
  if (update && std::string_view(update) == "1") {
    ASSERT_TRUE(eng::WritePng(GoldenFile(), *picture, error)) << error;
    // Skipped rather than passed, since a picture just written proves nothing about itself.
    GTEST_SKIP() << "golden written to " << GoldenFile();
  }
  auto golden = eng::ReadPicture(GoldenFile(), error);
  // A golden that cannot be read is a failure, not a skip, so a lost file does not go unnoticed.
  ASSERT_TRUE(golden) << error << " (regenerate with DUSKFRONT_UPDATE_GOLDEN=1)";
  const testsupport::ImageDifference d = testsupport::CompareImages(*picture, *golden, kChannelTolerance);
  // A picture of another size fails whatever its share of differing pixels.
  if (!d.sameSize || d.share > kMaxDifferingShare) {
    // The picture goes to the temporary folder, so a failing run leaves the golden as it was.
    const auto actual = std::filesystem::path(::testing::TempDir()) / "render_scene.actual.png";
    eng::WritePng(actual, *picture, error);
    ADD_FAILURE() << d.Describe() << "; this run's picture is " << actual;
  }
}

}  // namespace
