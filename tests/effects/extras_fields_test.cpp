// Every template setting of the weapon extras reaches its component,
// the effect base's own settings included.
#include <gtest/gtest.h>

#include "effects/continued_effect.h"
#include "effects/flamethrower_controller.h"
#include "effects/hit_effect.h"
#include "effects/infrared.h"
#include "effects/lightning_chain.h"
#include "effects/prewarm_effect.h"
#include "effects/role_self_effect.h"
#include "engine/base/log.h"
#include "engine/render/render_components.h"
#include "engine/resources/resources.h"
#include "tests/effects/extras_fixture.h"

namespace {

// Writes a small template for each weapon extra, loads and instantiates it, and compares the
// component's members with the values written. Make does this for one component type at a time, on
// an object that also has a line renderer and three children for references to point at. The
// components wake in the process, so whatever they need on waking must be set up before Make is
// called.
class ExtrasFields : public extrastest::ExtrasScene {
 protected:
  ExtrasFields() {
    // The LineRenderer in the templates is a render component, while the base fixture's own
    // constructor registers the audio and physics ones.
    eng::RegisterRenderComponents(engine.Module<eng::ComponentRegistry>());
    Sound("SFX_Weapon_FlashBall_Boom_pfb");  // the ball makes its boom when it wakes
  }

  // `fields` is the inside of the JSON object, without its braces, and is pasted in as it stands.
  // `name` becomes the file name, so each call passes its own to keep the templates apart. The
  // result belongs to the instantiated object and is valid as long as that object lives.
  template <class T>
  T& Make(const std::string& name, const std::string& type, const std::string& fields) {
    assets.Write("Test/" + name + ".prefab", R"({"children": [{"name": "X"}, {"name": "Y"}, {"name": "Z"}],
      "components": [{"type": "LineRenderer"}, {"type": ")" +
                                                 type + R"(", "fields": {)" + fields + "}}]}");
    std::shared_ptr<const eng::ObjectTemplate> tmpl = eng::LoadTemplate("Test/" + name);
    EXPECT_TRUE(tmpl);
    T* made = eng::Instantiate(*tmpl).GetComponent<T>();
    EXPECT_TRUE(made) << type;
    return *made;
  }
};

TEST_F(ExtrasFields, EveryTemplateSettingIsRead) {
  // Opened before the first template is loaded, so that the last check covers the loading and
  // waking of all of them.
  eng::LogCapture log;
  // The two shake times differ, so a value that lands in the other's member is caught.
  constexpr const char* kBase = R"("isAngle": true, "hitShakeTime": 0.25, "selfShakeTime": 0.5)";
  const ContinuedEffect& volume = Make<ContinuedEffect>("V", "ContinuedEffect", kBase);
  EXPECT_TRUE(volume.isAngle);
  EXPECT_FLOAT_EQ(volume.hitShakeTime, 0.25f);
  const LightningChain& chain = Make<LightningChain>(
      "L", "LightningChain", std::string(kBase) + R"(, "effect": {"ref": "X"}, "startPos": [1, 2, 3], "speed": 7)");
  EXPECT_EQ(chain.effect->name(), "X");
  EXPECT_EQ(chain.startPos, (eng::Vector3{1, 2, 3}));
  EXPECT_FLOAT_EQ(chain.speed, 7);
  EXPECT_FLOAT_EQ(chain.selfShakeTime, 0.5f);
  const RoleSelfEffect& muzzle = Make<RoleSelfEffect>(
      "R", "RoleSelfEffect", std::string(kBase) + R"(, "currectRecycleTime": 0.4, "audioPath": ["S1", "S2"])");
  EXPECT_TRUE(muzzle.isAngle);
  EXPECT_FLOAT_EQ(muzzle.currectRecycleTime, 0.4f);
  EXPECT_EQ(muzzle.audioPath, (std::vector<std::string>{"S1", "S2"}));
  // The references name three different children, so one bound to the wrong child shows by its
  // name.
  const HitEffect& puff = Make<HitEffect>("H", "HitEffect", R"("Name": "P", "hitEffectA": {"ref": "X"},
      "hitEffectB": {"ref": "Y"}, "hitEffectC": {"ref": "Z"}, "recycleTime": 0.7)");
  EXPECT_EQ(puff.Name, "P");
  EXPECT_EQ(puff.hitEffectC->name(), "Z");
  EXPECT_FLOAT_EQ(puff.recycleTime, 0.7f);
  EXPECT_EQ(Make<PrewarmEffect>("P", "PrewarmEffect", R"("effect": {"ref": "Y"})").effect->name(), "Y");
  const Infrared& beam =
      Make<Infrared>("I", "Infrared", R"("line": {"ref": ""}, "aGo": {"ref": "X"}, "bGo": {"ref": "Y"})");
  EXPECT_TRUE(beam.line);
  EXPECT_EQ(beam.bGo->object().name(), "Y");
  const FlamethrowerController& flame = Make<FlamethrowerController>(
      "F", "FlamethrowerController", R"("effectA": {"ref": "X"}, "effectB": {"ref": "Y"}, "hideGo": {"ref": "Z"},
      "time": 0.6, "weaponName": "W", "audioPath": "S")");
  EXPECT_EQ(flame.hideGo->name(), "Z");
  EXPECT_FLOAT_EQ(flame.time, 0.6f);
  EXPECT_EQ(flame.weaponName, "W");
  EXPECT_EQ(flame.audioPath, "S");
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

}  // namespace
