// Pictures of the enemy field under the first level's day and night light:
// noon, ten at night and a rain at noon, drawn off-screen from the field's
// own camera and written as PNGs into the build folder (light-pictures/) to
// be looked at. What is checked is how the pictures compare, not their
// pixels: noon is the brightest and warm, the night dark and blue, the rain
// darker and greyer than noon, and a grenade blowing up 10 m ahead at night
// lights the picture orange.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "app/shell/all_components.h"
#include "effects/grenade.h"
#include "effects/time_light_system.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/picture.h"
#include "engine/render/render_module.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "foundation/kv_random_util.h"
#include "tests/support/fresh_singletons.h"
#include "tests/support/offscreen_gl.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kHourSeconds = 1;
// Long enough for every tween of a preset (a rain's light takes 15 s) and
// short of the rain's first lightning (20 s), whose flash would light the picture.
constexpr float kSettleSeconds = 16;

// Mean brightness and colour of the lower half of a picture: the floor, the
// crates and the walls. The upper half is mostly the camera's background,
// which no light changes.
struct Look {
  double red = 0, green = 0, blue = 0;
  double saturation = 0;  // mean of (max - min) / max over the pixels
  double Brightness() const { return 0.299 * red + 0.587 * green + 0.114 * blue; }
};

Look LookOf(const eng::Picture& picture) {
  Look look;
  int n = 0;
  for (int y = picture.height / 2; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const eng::Color32 c = picture.At(x, y);
      look.red += c.r;
      look.green += c.g;
      look.blue += c.b;
      const int most = std::max({c.r, c.g, c.b}), least = std::min({c.r, c.g, c.b});
      if (most > 0) look.saturation += static_cast<double>(most - least) / most;
      ++n;
    }
  }
  if (n == 0) return look;
  look.red /= n;
  look.green /= n;
  look.blue /= n;
  look.saturation /= n;
  return look;
}

std::string Show(const Look& l) {
  return "brightness " + std::to_string(l.Brightness()) + " (r " + std::to_string(l.red) + ", g " +
         std::to_string(l.green) + ", b " + std::to_string(l.blue) + "), saturation " + std::to_string(l.saturation);
}

struct Shot {
  const char* file;
  int hour;
  int rainRate;
};

class FieldLightPictures : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  // The field lit by the level's light system at `shot.hour`, its picture
  // written to the build folder and read back.
  // `before`, when given, runs after the light has settled, just before the picture.
  eng::Picture Take(const Shot& shot, const std::function<void(eng::Engine&)>& before = {}) {
    eng::EngineConfig config;
    config.assetsRoot = DUSKFRONT_TEST_ASSETS;
    eng::Engine engine(config);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    // The light's tweens and the rain's length come from the game's draws.
    KvRandomUtil::Instance().SetSeed(12);
    EXPECT_TRUE(eng::Scenes().LoadScene("EnemyField"));
    engine.RunFrame(kStep);
    // The field's own lamp would light every hour alike: the system's light is the sun and the moon.
    if (eng::Object* sun = engine.Find("Sun")) sun->SetActive(false);
    auto tmpl = eng::LoadTemplate("Environment/TimeLightSystem/1001TimeLightSystem");
    EXPECT_TRUE(tmpl);
    if (!tmpl) return {};
    TimeLightSystem* light = eng::Instantiate(*tmpl).GetComponent<TimeLightSystem>();
    EXPECT_NE(light, nullptr);
    if (!light) return {};
    light->rainRate = shot.rainRate;
    light->Init(kHourSeconds);
    light->ChangeEnvironmentLight(shot.hour);
    EXPECT_EQ(light->isRain, shot.rainRate >= 100);
    engine.RunFrames(static_cast<int>(kSettleSeconds / kStep), kStep);
    if (before) before(engine);

    const std::filesystem::path file = std::filesystem::path(DUSKFRONT_LIGHT_PICTURES) / shot.file;
    std::filesystem::create_directories(file.parent_path());
    testsupport::KeepGraphicsDriverLoaded();
    testsupport::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    if (!eng::Render().CaptureScreenshot(file)) return {};
    std::string error;
    std::optional<eng::Picture> picture = eng::ReadPicture(file, error);
    EXPECT_TRUE(picture) << error;
    return picture ? *picture : eng::Picture{};
  }
};

TEST_F(FieldLightPictures, NoonIsBrightAndWarmTheNightDarkAndBlueTheRainDarkerAndGreyer) {
  const eng::Picture noon = Take({"noon.png", 12, 0});
  if (noon.empty()) GTEST_SKIP() << "no off-screen OpenGL 3.3 here (EGL with a software renderer is needed)";
  const eng::Picture night = Take({"night.png", 22, 0});
  const eng::Picture rain = Take({"rain.png", 12, 100});
  ASSERT_FALSE(night.empty());
  ASSERT_FALSE(rain.empty());
  const Look atNoon = LookOf(noon), atNight = LookOf(night), inRain = LookOf(rain);
  SCOPED_TRACE("noon: " + Show(atNoon));
  SCOPED_TRACE("night: " + Show(atNight));
  SCOPED_TRACE("rain: " + Show(inRain));

  EXPECT_GT(atNoon.Brightness(), 2 * atNight.Brightness());
  EXPECT_GE(atNoon.red, atNoon.blue) << "noon is warm";
  EXPECT_GT(atNight.blue, atNight.red) << "the night is blue";
  EXPECT_LT(inRain.Brightness(), atNoon.Brightness());
  EXPECT_GT(inRain.Brightness(), atNight.Brightness()) << "a rain at noon is still day";
  EXPECT_LT(inRain.saturation, atNoon.saturation);
}

TEST_F(FieldLightPictures, AGrenadeBlastLightsTheNightOrange) {
  const eng::Picture night = Take({"night.png", 22, 0});
  if (night.empty()) GTEST_SKIP() << "no off-screen OpenGL 3.3 here (EGL with a software renderer is needed)";
  bool blew = false;
  const eng::Picture blast = Take({"grenade-blast.png", 22, 0}, [&](eng::Engine& engine) {
    Grenade* grenade = Grenade::Make("Effect/Prop/Grenade");
    ASSERT_NE(grenade, nullptr);
    // Thrown from under the field's camera at a spot 10 m ahead of it: the
    // blast comes 0.15 + 0.4 s later; the picture is taken a moment after.
    eng::Object& thrower = engine.CreateObject("Thrower");
    thrower.transform().SetPosition({0, 0, -30});
    grenade->StartBoom(&thrower, {0, 0, -20}, 100);
    engine.RunFrames(static_cast<int>(0.7f / kStep), kStep);
    blew = grenade->effectB && grenade->effectB->activeSelf();
  });
  ASSERT_FALSE(blast.empty());
  EXPECT_TRUE(blew) << "the explosion shows";
  const Look dark = LookOf(night), lit = LookOf(blast);
  SCOPED_TRACE("night: " + Show(dark));
  SCOPED_TRACE("blast: " + Show(lit));
  EXPECT_GT(lit.Brightness(), dark.Brightness() + 5);
  EXPECT_GT(lit.red - lit.blue, dark.red - dark.blue) << "the blast is orange";
}

}  // namespace
