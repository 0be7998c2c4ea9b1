// Lit surfaces: each kind of light, the ambient colour, linear fog, the rim
// light; and how the blended shaders mix with what is behind them.
#include <gtest/gtest.h>

#include "engine/render/quality_levels.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_settings.h"
#include "tests/engine/render_fixture.h"

namespace {

using rendertest::Near;
using rendertest::Show;

// Checks the colour arithmetic of lights, fog, rim light and blending by reading back a pixel
// whose value can be worked out by hand. Most tests open an off-screen target, place a camera and
// one shape, then change lights, settings or material and draw a frame for each case; the
// light-gathering test works on the gathered data alone and needs no target. Colours from 0 to 1
// are expected as 0 to 255 levels, within a tolerance. Cases of one test share a world, so
// whatever a case adds it must also remove before the next.
class RenderLighting : public rendertest::RenderTest {
 protected:
  // A white lit quad facing a camera on the -z side, on black, no ambient light.
  void Stage() {
    MakeCamera({0, 0, -2}, {0, 0, 0});
    // Scaled by 4 so that the quad lies well across the sampled centre. Its front faces the
    // camera, toward -z.
    MakeMesh(eng::PrimitiveType::Quad, {0, 0, 0}, eng::Color::White(), "Standard").transform().SetLocalScale(4);
    // Without ambient light the grey level at the centre comes from the lights alone.
    render().settings().ambientLight = eng::Color::Black();
  }
};

TEST_F(RenderLighting, AFrameTakesAtMostEightLightsDirectionalFirstThenTheBrightest) {
  // Gathering needs no backend: the lights as the backend would get them.
  for (int i = 1; i <= 9; ++i) {
    // Intensities 1 to 9 at one and the same place, so brightness is what ranks them.
    MakeLight(eng::LightType::Point, {0, 0, 0}, {0, 0, 0}, eng::Color::White(), static_cast<float>(i));
  }
  MakeLight(eng::LightType::Point, {0, 0, 0}, {0, 0, 0}, eng::Color::White(), 0);  // gives no light
  // At 50 this would lead the non-directional lights if disabled ones were gathered.
  MakeLight(eng::LightType::Spot, {0, 0, 0}, {0, 0, 0}, eng::Color::White(), 50).SetEnabled(false);
  MakeLight(eng::LightType::Directional, {0, 0, 0}, {0, 0, 0}, eng::Color{0.5f, 0.5f, 0.5f, 1}, 0.2f);
  const eng::detail::RenderFrame frame =
      eng::detail::GatherFrame(engine, eng::RenderSettings{}, eng::QualityLevelFor(2));
  // Stops the test on a wrong count, before the entries are indexed below.
  ASSERT_EQ(frame.lights.size(), static_cast<std::size_t>(eng::Light::kMaxLights));
  EXPECT_EQ(frame.lights[0].type, eng::LightType::Directional) << "however dim";
  // A gathered colour already includes the intensity: 0.5 * 0.2 = 0.1.
  EXPECT_NEAR(frame.lights[0].color.r, 0.1f, 1e-5f);
  for (std::size_t i = 1; i < frame.lights.size(); ++i) {
    EXPECT_EQ(frame.lights[i].type, eng::LightType::Point);
    // With the directional light in slot 0, seven places are left: slot 1 holds 9, slot 7 holds 3,
    // and the points of 2 and 1 are dropped.
    EXPECT_NEAR(frame.lights[i].color.r, static_cast<float>(10 - i), 1e-5f) << "the brightest points, in order";
  }
}

TEST_F(RenderLighting, EachKindOfLightLightsWhatItReaches) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  Stage();
  struct Case {
    const char* what;
    eng::LightType type;
    eng::Vector3 position;
    eng::Vector3 euler;  // the light shines along its forward axis
    float range;
    int expected;        // grey level at the centre
  };
  // The quad's front looks toward -z and an unrotated light shines toward +z, so it hits the front
  // squarely. Turned by 60 degrees it gives cos 60 = 0.5, or 128. The lit point and spot cases
  // have a range of 100 at a distance of 1, so falloff hardly dims them. The last spot is turned
  // 40 degrees away, which leaves the centre outside its cone.
  const Case cases[] = {
      {"directional shining at the front", eng::LightType::Directional, {0, 0, 0}, {0, 0, 0}, 10, 255},
      {"directional from behind", eng::LightType::Directional, {0, 0, 0}, {0, 180, 0}, 10, 0},
      {"directional at 60 degrees", eng::LightType::Directional, {0, 0, 0}, {0, 60, 0}, 10, 128},
      {"point light in front", eng::LightType::Point, {0, 0, -1}, {0, 0, 0}, 100, 255},
      {"point light out of range", eng::LightType::Point, {0, 0, -3}, {0, 0, 0}, 2, 0},
      {"spot aimed at the quad", eng::LightType::Spot, {0, 0, -1}, {0, 0, 0}, 100, 255},
      {"spot aimed away", eng::LightType::Spot, {0, 0, -1}, {0, 180, 0}, 100, 0},
      {"spot aimed beside the quad's centre", eng::LightType::Spot, {0, 0, -1}, {0, 40, 0}, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Light& light = MakeLight(c.type, c.position, c.euler, eng::Color::White());
    light.range = c.range;
    eng::Picture frame = DrawFrame();
    EXPECT_TRUE(Near(Centre(frame), c.expected, c.expected, c.expected, 16)) << Show(Centre(frame));
    // The light must go before the next case, or its share would be added to that one.
    engine.DestroyImmediate(light.object());
  }
}

// The sum is taken per channel on a white surface: red is 0.2 + 0.5 = 0.7, or 179, while green and
// blue have the ambient 0.2 alone, or 51.
TEST_F(RenderLighting, AmbientAndLightColoursAddUp) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  Stage();
  render().settings().ambientLight = eng::Color{0.2f, 0.2f, 0.2f, 1};
  MakeLight(eng::LightType::Directional, {}, {0, 0, 0}, eng::Color{0.5f, 0, 0, 1});
  eng::Picture frame = DrawFrame();
  EXPECT_TRUE(Near(Centre(frame), 179, 51, 51)) << Show(Centre(frame));
}

TEST_F(RenderLighting, LinearFogHidesWhatIsBeyondItsEnd) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  MakeCamera({0, 0, -2}, {0, 0, 0});
  MakeMesh(eng::PrimitiveType::Cube, {0, 0, 0}, eng::Color::Red());
  // A reference, so the values set in the loop reach the renderer's own settings and take effect
  // in the next frame.
  eng::RenderSettings& s = render().settings();
  s.fogColor = eng::Color{0, 0, 1, 1};
  struct Case {
    const char* what;
    bool fog;
    float start, end;
    eng::Color32 expected;
  };
  // The cube's front face is 1.5 from the camera.
  for (const Case& c : {Case{"no fog", false, 0, 1, {255, 0, 0, 255}}, Case{"all beyond the end", true, 0, 1, {0, 0, 255, 255}},
                        Case{"halfway", true, 1, 2, {128, 0, 128, 255}}, Case{"before the start", true, 5, 10, {255, 0, 0, 255}}}) {
    SCOPED_TRACE(c.what);
    // The share of fog is (distance - start) / (end - start), held between 0 and 1. At 1.5 with
    // fog from 1 to 2 it is 0.5, which mixes red and blue to 128 each; with an end of 1 it is
    // full, with a start of 5 it is none.
    s.fog = c.fog;
    s.fogStartDistance = c.start;
    s.fogEndDistance = c.end;
    eng::Picture frame = DrawFrame();
    EXPECT_TRUE(Near(Centre(frame), c.expected.r, c.expected.g, c.expected.b, 16)) << Show(Centre(frame));
  }
}

TEST_F(RenderLighting, RimLightGlowsAtTheEdgeOnly) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  MakeCamera({0, 0, -2}, {0, 0, 0});
  render().settings().ambientLight = eng::Color::Black();
  // A black ball with no light and no ambient: any red in the picture comes from the rim term,
  // which is weakest where the surface faces the camera and strongest where it turns away.
  auto& ball = MakeMesh(eng::PrimitiveType::Sphere, {0, 0, 0}, eng::Color::Black(), "Custom/DDRimLightSurfSingle");
  ball.material().SetColor("_RimColor", eng::Color::Red());
  ball.material().rimPower = 1;
  eng::Picture frame = DrawFrame();
  EXPECT_TRUE(Near(Centre(frame), 0, 0, 0)) << Show(Centre(frame));
  // Near the silhouette, on the horizontal through the centre.
  int reddest = 0;
  // Takes the reddest pixel of the left half of the middle row, so the test need not know in which
  // column the silhouette falls.
  for (int x = 0; x < frame.width / 2; ++x) reddest = std::max<int>(reddest, frame.At(x, frame.height / 2).r);
  // Well below 255, because no pixel centre need lie right on the edge.
  EXPECT_GT(reddest, 120);
}

TEST_F(RenderLighting, BlendedShadersMixWithWhatIsBehind) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  MakeCamera({0, 0, -2}, {0, 0, 0}, eng::Color{0, 0, 0.5f, 1});
  struct Case {
    const char* shader;
    eng::Color color;
    eng::Color32 expected;
  };
  // The background is blue at 0.5. Transparent at alpha 0.5 gives red 0.5 (128) and leaves blue
  // 0.25 (64). AlphaBlended doubles its tint to 1 with alpha 0.5: red is 0.5 (128), blue is 0.5 +
  // 0.5 * 0.5 = 0.75 (191).
  for (const Case& c : {Case{"Transparent", {1, 0, 0, 0.5f}, {128, 0, 64, 255}},
                        Case{"Additive", {0.25f, 0, 0, 0.5f}, {128, 0, 128, 255}},  // tint doubled, then added
                        Case{"AlphaBlended", {0.5f, 0.5f, 0.5f, 0.25f}, {128, 128, 191, 255}}}) {
    SCOPED_TRACE(c.shader);
    auto& quad = MakeMesh(eng::PrimitiveType::Quad, {0, 0, 0}, eng::Color::White(), c.shader);
    // The colour goes into both fields, so one loop serves the shaders whichever of the two they
    // read.
    quad.material().color = c.color;
    quad.material().tintColor = c.color;
    eng::Picture frame = DrawFrame();
    EXPECT_TRUE(Near(Centre(frame), c.expected.r, c.expected.g, c.expected.b, 16)) << Show(Centre(frame));
    // Left in place, this quad would be part of what the next shader blends with.
    engine.DestroyImmediate(quad.object());
  }
}

}  // namespace
