// The graphics presets on the built preset objects of a level and of the
// main city: the engine quality level and the detail sets of each preset,
// the scene materials in a level only, and a stored value outside the
// table changing nothing.
#include "hud/quality.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/data/consts.h"
#include "app/data/recorder_center.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "tests/hud/options_fixture.h"

namespace {

// Checks the graphics presets by storing a preset number, calling one of the two update methods
// and reading back the engine level, the detail sets or a scene material. The update methods take
// no argument and read the stored number, so Store has to come before each call. The preset
// objects are the built ones, so a block without its high or low set fails as it is loaded.
class OptionsQuality : public ::testing::Test, protected optionstest::Scene {
 protected:
  Quality* Preset(const std::string& name) {
    eng::Object* go = Make("Environment/Quality/" + name);
    Quality* quality = go ? go->GetComponent<Quality>() : nullptr;
    EXPECT_TRUE(quality && quality->high && quality->low) << name;
    return quality;
  }
  void Store(int preset) { RecorderCenter::Instance().SetInt(Consts::S_SetQuality, preset); }
};

TEST_F(OptionsQuality, EachPresetSetsTheEngineLevelAndTheDetailSets) {
  const struct {
    int preset;
    int engineLevel;
    bool detailed;
    // Post effects need the top preset, while the detailed set already shows from preset 1, so the
    // three rows all differ.
    bool postEffects;
  } cases[] = {{0, 2, false, false}, {1, 3, true, false}, {2, 4, true, true}};
  for (const char* name : {"1001Quality", "2001Quality", "Net1004Quality", "MainCityQuality"}) {
    Quality* quality = Preset(name);
    ASSERT_TRUE(quality);
    // One object goes through all the presets, and the next starts again at 0, so each update must
    // also undo what a higher preset switched on.
    for (const auto& c : cases) {
      Store(c.preset);
      if (std::string(name) == "MainCityQuality")
        quality->UpdateMainCityQuality();
      else
        quality->UpdateLevelQuality();
      EXPECT_EQ(engine.device().qualityLevel(), c.engineLevel) << name << " " << c.preset;
      EXPECT_EQ(quality->high->activeSelf(), c.detailed) << name << " " << c.preset;
      EXPECT_EQ(quality->low->activeSelf(), !c.detailed) << name << " " << c.preset;
      EXPECT_EQ(quality->postEffects, c.postEffects) << name << " " << c.preset;
    }
  }
}

TEST_F(OptionsQuality, ALevelRetintsItsSceneMaterialsAndTheMainCityLeavesThem) {
  Quality* quality = Preset("1001Quality");
  ASSERT_TRUE(quality);
  // Replaces the built list, so the test depends on this one material alone.
  quality->sceneMat = {"Environment/Materials/1001/Ground"};
  // The update reaches the same shared material, which is why its changes can be read through this
  // pointer.
  const std::shared_ptr<eng::Material> ground =
      engine.Module<eng::RenderAssets>().LoadMaterial("Environment/Materials/1001/Ground");
  ASSERT_TRUE(ground);
  const struct {
    int preset;
    const char* shader;
    eng::Color tint;
  } cases[] = {{2, "Standard", {0.84f, 0.84f, 0.84f, 1}},
               {0, "Legacy Shaders/Diffuse", {0.65f, 0.65f, 0.65f, 1}},
               {1, "Legacy Shaders/Diffuse", {0.65f, 0.65f, 0.65f, 1}}};
  for (const auto& c : cases) {
    Store(c.preset);
    quality->UpdateLevelQuality();
    EXPECT_EQ(ground->shaderName(), c.shader) << c.preset;
    EXPECT_EQ(ground->color, c.tint) << c.preset;
  }
  // White is no preset's tint; a level update at preset 2 would turn it to the 0.84 grey.
  ground->color = eng::Color::White();
  Store(2);
  quality->UpdateMainCityQuality();
  EXPECT_EQ(ground->color, eng::Color::White());
}

TEST_F(OptionsQuality, AStoredValueOutsideTheTableChangesNothing) {
  Quality* quality = Preset("1001Quality");
  ASSERT_TRUE(quality);
  Store(1);
  // Puts a valid preset in place first, so the checks below can tell an untouched state from a
  // reset one.
  quality->UpdateLevelQuality();
  // The value 3 is the first one past the last preset, 2.
  for (int stored : {3, 7, -1}) {
    Store(stored);
    engine.device().SetQualityLevel(-9);
    quality->UpdateLevelQuality();
    quality->UpdateMainCityQuality();
    EXPECT_EQ(engine.device().qualityLevel(), -9) << stored;
    EXPECT_TRUE(quality->high->activeSelf()) << stored;
    EXPECT_EQ(quality->applied, 1) << stored;
  }
}

TEST_F(OptionsQuality, EveryLevelAndSceneHasItsPresetObjectAndAmbienceLoops) {
  // Walks the level table itself, so a new row without its three assets fails here under its own
  // name.
  for (const auto& [name, row] : DataCenter::Instance().LevelInfoArgsDic) {
    EXPECT_TRUE(eng::LoadTemplate("Environment/Quality/" + name + "Quality")) << name;
    EXPECT_TRUE(eng::LoadTemplate("Audio/EAX/EAX_Amb_" + name + "Day_pfb")) << name;
    EXPECT_TRUE(eng::LoadTemplate("Audio/EAX/EAX_Amb_" + name + "Night_pfb")) << name;
  }
  // Films find their preset object by scene name rather than by their own key.
  for (const auto& [name, film] : DataCenter::Instance().FilmArgsDic)
    EXPECT_TRUE(eng::LoadTemplate("Environment/Quality/" + film.SceneName + "Quality")) << name;
}

}  // namespace
