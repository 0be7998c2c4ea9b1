// The built barrel, trap and coin templates and their sounds: each loads
// without a fault, carries the parts its class drives, and plays its part
// when a spawner places it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/shell/all_components.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/drop_gold.h"
#include "level/oil_base.h"
#include "level/oil_born_point.h"
#include "level/oil_factory_manager.h"
#include "level/trap_base.h"
#include "level/trap_born_point.h"
#include "level/trap_factory_manager.h"
#include "tests/support/fresh_singletons.h"

namespace {

// Loads the built assets from DUSKFRONT_TEST_ASSETS instead of small templates written by the
// test. The log capture is the last member, so it records from the end of the engine's
// construction up to the checks in TearDown.
struct HazardsContent : testsupport::FreshSingletons, ::testing::Test {
  HazardsContent() {
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    // The camera and the timed task hear a blast in play.
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::ShakeCamera_0f_1f, [](float, float, eng::Vector3) {});
    hub.AddListener(ev::OnTaskComplete_0s, [](std::string) {});
  }
  // Any error logged during a test fails that test, so the bodies need no check of their own for a
  // faulty load.
  void TearDown() override {
    for (const eng::LogEntry& entry : log.Entries()) EXPECT_NE(entry.level, eng::LogLevel::Error) << entry.message;
  }
  // Throws when the template is missing, so the test stops with the path in its message and never
  // uses a null template. The copy is switched on whatever state the template was saved in.
  eng::Object& Copy(const std::string& path) {
    auto tmpl = eng::LoadTemplate(path);
    if (!tmpl) throw std::runtime_error("no template " + path);
    eng::Object& copy = eng::Instantiate(*tmpl);
    copy.SetActive(true);
    return copy;
  }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS}};
  eng::LogCapture log;
};

TEST_F(HazardsContent, TheBarrelStandsIntactOnTheEnemyLayerWithItsColliderAndObstacle) {
  // This path is written with backslashes and the other loads use forward slashes, so the loader
  // has to accept both.
  eng::Object& oil = Copy("Prop\\Prefabs\\Oil");
  EXPECT_EQ(oil.tag(), "T_Oil");
  EXPECT_EQ(oil.layer(), engine.tagsAndLayers().NameToLayer("L_Enemy"));
  OilBase* barrel = oil.GetComponent<OilBase>();
  ASSERT_NE(barrel, nullptr);
  EXPECT_EQ(barrel->cc.get(), oil.GetComponent<eng::CharacterController>());
  EXPECT_NE(barrel->nmo.get(), nullptr);
  ASSERT_TRUE(barrel->A && barrel->B);
  // A is the part shown while the barrel is whole, and B stays off until the blast.
  EXPECT_TRUE(barrel->A->activeSelf());
  EXPECT_FALSE(barrel->B->activeSelf());
  EXPECT_FLOAT_EQ(barrel->radius, 7);
}

TEST_F(HazardsContent, TheTrapHasItsTriggerItsPartsAndACloseSwitch) {
  eng::Object& trap = Copy("Prop/Prefabs/Trap");
  TrapBase* base = trap.GetComponent<TrapBase>();
  ASSERT_NE(base, nullptr);
  ASSERT_NE(base->ScTrigger.get(), nullptr);
  EXPECT_TRUE(base->ScTrigger->isTrigger());
  ASSERT_TRUE(base->A && base->B && base->trapAni);
  // Setting the parameter and reading it back goes through the controller that was loaded with the
  // template.
  base->trapAni->SetBool("Close", true);
  EXPECT_TRUE(base->trapAni->GetBool("Close"));
}

// Follows the built templates through a spawner: place, blow up, recycle. With cap and rate both 1
// and a single spot each, there is exactly one barrel and one trap to look at.
TEST_F(HazardsContent, TheSpawnersPlaceTheBuiltBarrelAndTrapAndTheyGoOff) {
  eng::Object& field = engine.CreateObject("Field");
  OilFactoryManager& oil = field.AddComponent<OilFactoryManager>();
  TrapFactoryManager& traps = field.AddComponent<TrapFactoryManager>();
  oil.points.emplace_back(&engine.CreateObject("OilSpot").AddComponent<OilBornPoint>());
  traps.points.emplace_back(&engine.CreateObject("TrapSpot").AddComponent<TrapBornPoint>());
  oil.maxNumber = oil.rateNumber = traps.maxNumber = traps.rateNumber = 1;
  oil.Init();
  traps.Init();
  oil.CreatOil();
  // CreatOil places its barrels within the call, while CreatTrap returns a sequence that has to be
  // started and then given frames to run.
  traps.StartSequence(traps.CreatTrap());
  engine.RunFrames(10, 0.02f);
  eng::Object* barrel = engine.FindWithTag("T_Oil");
  ASSERT_NE(barrel, nullptr);
  EXPECT_TRUE(barrel->GetComponent<OilBase>()->Boom());
  ASSERT_FALSE(traps.points[0]->isNoUse);
  // 200 frames of 0.02 s are 4 s, longer than the 3.4 s a blown barrel needs to leave its spot.
  engine.RunFrames(200, 0.02f);
  EXPECT_TRUE(oil.points[0]->isNoUse) << "recycled";
}

// A sound template can load and still have lost its audio file, so the clip is checked as well as
// the source.
TEST_F(HazardsContent, TheCoinAndTheHazardSoundsLoad) {
  EXPECT_NE(Copy("Prop/Prefabs/Gold").GetComponent<GameEngine::Drop::Gold>(), nullptr);
  for (const char* id : {"SFX_Battle_Bangalore_pfb", "SFX_Battle_BuffBlind_pfb", "SFX_Loot_GoldFall"}) {
    SCOPED_TRACE(id);
    const eng::AudioSource* source = Copy(std::string("Audio/SFX/Prefab/") + id).GetComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_NE(source->clip(), nullptr);
  }
}

}  // namespace
