// The fight-scene registry's per-fight life: entering and leaving a fight,
// the aim point, and what it forgets between fights.
#include <gtest/gtest.h>

#include "actors/fighting_objects_manager.h"
#include "app/data/data_center.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

using Registry = FightingObjectsManager;

// Each test builds its own engine and camera, while the registry and the event centre are
// singletons that outlive it. The tests therefore drive a fight through events: Enter sends the
// load-over event, Leave sends the leaving one, and the registry is then read directly. The
// destructor leaves once more, and since its body runs before the members are destroyed, the
// engine still exists while the registry lets go of its objects.
class FightRegistry : public ::testing::Test {
 protected:
  FightRegistry() {
    camera = &engine.CreateObject("Camera");
    camera->SetTag("MainCamera");
    // Off the origin and turned by 90 degrees, so that both position and rotation count: 30 units
    // ahead of (5, 2, 0) along +x is (35, 2, 0).
    camera->transform().SetPosition({5, 2, 0});
    camera->transform().SetEulerAngles({0, 90, 0});  // looking along +x
    Registry::Instance().Init();
  }
  ~FightRegistry() override { Leave(); }

  static void Enter() { KvEventCenter::Instance().SendEvent(ev::OnFightingSceneLoadOver); }
  static void Leave() { KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene); }
  static Registry& registry() { return Registry::Instance(); }

  static void ExpectNear(const eng::Vector3& a, const eng::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }

  eng::Engine engine;
  eng::Object* camera = nullptr;
};

TEST_F(FightRegistry, EnteringCopiesTheModeAndMakesASkillViewRoot) {
  // The mode has to be set before Enter, which is when the registry copies it.
  DataCenter::Instance().m_GameArgs.Mode = GameMode::Defense;
  Enter();
  EXPECT_TRUE(registry().InFight());
  EXPECT_EQ(registry().gameMode, GameMode::Defense);
  ASSERT_TRUE(registry().SkillViewRoot);
  EXPECT_EQ(registry().SkillViewRoot->object().name(), "SkillViewRoot");
  // The game arguments belong to a singleton, so Defense would otherwise still be set in the tests
  // that follow.
  DataCenter::Instance().m_GameArgs.Mode = GameMode::Film;
}

TEST_F(FightRegistry, TheAimPointIsThirtyAheadOfTheCameraAndKeptForTheFight) {
  Enter();
  eng::Transform* first = registry().GetShotTarget();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->object().name(), "ShotTarget");
  EXPECT_EQ(first->parent(), &camera->transform());
  ExpectNear(first->position(), {35, 2, 0});
  EXPECT_EQ(registry().GetShotTarget(), first);
  // It moves with the camera.
  camera->transform().SetPosition({0, 0, 0});
  ExpectNear(first->position(), {30, 0, 0});

  // A Ref turns false once its object is destroyed, which the raw pointer in first cannot show.
  eng::Ref<eng::Transform> old = first;
  Leave();
  engine.RunFrame(0.02f);  // destruction takes effect at the end of the frame
  EXPECT_FALSE(old);
  Enter();
  eng::Transform* second = registry().GetShotTarget();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(eng::Ref<eng::Transform>(second) == old);
  ExpectNear(second->position(), {30, 0, 0});
}

TEST_F(FightRegistry, WithoutACameraTheAimPointStillExists) {
  // Takes effect at once, so no frame has to run before the fight is entered. With no camera the
  // point lies 30 along +z from the origin.
  engine.DestroyImmediate(*camera);
  Enter();
  eng::Transform* target = registry().GetShotTarget();
  ASSERT_NE(target, nullptr);
  ExpectNear(target->position(), {0, 0, 30});
}

TEST_F(FightRegistry, LeavingForgetsTheLocalRoleButKeepsTheGrenadeAim) {
  Enter();
  eng::Object& role = engine.CreateObject("Role");
  registry().TheMainRoleGO = &role;
  registry().TheMainRoleTr = &role.transform();
  registry().GrenadeMoveLastForward = {0, 0, 1};
  Leave();
  EXPECT_FALSE(registry().InFight());
  EXPECT_FALSE(registry().TheMainRoleGO);
  EXPECT_FALSE(registry().TheMainRoleTr);
  EXPECT_FALSE(registry().TheMainRole);
  EXPECT_EQ(registry().GrenadeMoveLastForward, (eng::Vector3{0, 0, 1}));
}

TEST_F(FightRegistry, LeavingDoesNotKeepTheLeavesNextListenerFromHearingIt) {
  Enter();
  Leave();
  Enter();  // a fight entered after the listener below was registered
  static int heard = 0;
  // A static is initialised only once per process, so a repeated run of the test needs this reset.
  heard = 0;
  struct Listener {
    void OnLeave() { ++heard; }
  };
  static Listener listener;
  KvEventCenter::Instance().AddListener(ev::OnLeaveFightingScene, &listener, &Listener::OnLeave);
  Leave();
  // Must come before the fixture's destructor, which sends the leaving event again.
  KvEventCenter::Instance().RemoveListener(ev::OnLeaveFightingScene, &listener, &Listener::OnLeave);
  EXPECT_EQ(heard, 1);
}

}  // namespace
