// The grenade stick launches the scene's grenade: made from its template at
// the first throw, reused by later ones, from the role to the marker.
#include <gtest/gtest.h>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "effects/grenade.h"
#include "engine/base/log.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_components.h"
#include "hud/grenade_ui.h"
#include "hud/ui_level.h"
#include "tests/effects/blasts_fixture.h"

namespace blaststest {
namespace {

// Works the throw stick as a player would and follows the throws to their blasts. The role stands
// at (1, 0, 2) and the stick aims 15 m ahead, so its throws land at (1, 0, 17). The constructor
// sets up the role, level and stick but leaves the grenade template to each test, since one needs
// it absent. Aim returns right after letting go, for throws that must overlap; Throw also waits
// until the next may start.
class BlastsGrenadeStick : public BlastScene, public ::testing::Test {
 protected:
  BlastsGrenadeStick() {
    FightingObjectsManager::Instance().Init();
    role = &engine.CreateObject("C10001").AddComponent<RoleBase>();
    role->transform().SetPosition({1, 0, 2});
    engine.CreateObject("UILevel").AddComponent<UILevel>().TheMainPlayer = eng::Ref<RoleBase>(role);
    eng::Object& stick = engine.CreateObject("GrenadeJoystick");
    stick.AddComponent<eng::Joystick>();
    grenade = &stick.AddComponent<GrenadeUI>();
    grenade->prower = 300;
    Steps(1);
  }
  void WriteGrenade() {
    assets.Write("Effect/Prop/Grenade.prefab", R"({"name": "Grenade",
      "components": [{"type": "Grenade", "fields": {"effectA": {"ref": "Body"}, "effectB": {"ref": "Blast"}, "dic": 3}}],
      "children": [{"name": "Body", "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}]},
                   {"name": "Blast", "active": false}]})");
  }
  // Aims as the stick pulled straight up (15 m ahead of the role) and
  // lets go.
  void Aim() {
    grenade->OnTouchStart();
    grenade->OnMoveStart();
    grenade->Aim({0, 1});
    Steps(2);
    grenade->UseGrende();
  }
  // A throw, and the throw lock waited out.
  void Throw() {
    Aim();
    // 3.2 s, which covers the blast too: a 15 m throw explodes after about 0.15 + 15 * 0.04 = 0.75
    // s.
    Steps(160);
  }

  GrenadeUI* grenade = nullptr;
  RoleBase* role = nullptr;
};

TEST_F(BlastsGrenadeStick, AThrowLaunchesTheOneGrenadeOfTheSceneAtTheMarkerWithTheStickPower) {
  WriteGrenade();
  NotingEnemy& enemy = Enemy({1, 0, 17}, 0.2f);
  Throw();
  ASSERT_EQ(shakes.size(), 1u);
  EXPECT_LT(eng::Distance(shakes[0].at, {1, 0, 17}), 1e-3f);
  ExpectOneHit(enemy, 300);
  Grenade* made = engine.FindObjectOfType<Grenade>();
  ASSERT_NE(made, nullptr);

  Throw();
  EXPECT_EQ(shakes.size(), 2u);
  EXPECT_EQ(engine.FindObjectOfType<Grenade>(), made);
  EXPECT_EQ(made->second(), nullptr) << "the throws did not overlap";
}

TEST_F(BlastsGrenadeStick, TeammatesThrowsReplayedTogetherEachExplodeWhereTheyAimed) {
  WriteGrenade();
  eng::Object& mate = engine.CreateObject("C10002");
  mate.transform().SetPosition({-20, 0, 0});
  NotingEnemy& mine = Enemy({1, 0, 17}, 0.2f);
  // The targets are about 22 m apart, so neither blast reaches both, and the hits of 300 and 250
  // tie each power to its own target.
  NotingEnemy& theirs = Enemy({-20, 0, 10}, 0.2f);
  Aim();
  // 0.2 s into a throw of about 0.75 s, so the one sent by the event overlaps it.
  Steps(10);
  KvEventCenter::Instance().SendEvent(ev::net_InstGrenade, eng::Ref<eng::Object>(&mate), eng::Vector3{-20, 0, 10},
                                      250);
  Steps(60);
  EXPECT_EQ(shakes.size(), 2u);
  ExpectOneHit(mine, 300);
  ExpectOneHit(theirs, 250);
}

TEST_F(BlastsGrenadeStick, WithoutTheGrenadeTemplateThrowsExplodeNothingAndTheTemplateIsReportedOnce) {
  eng::LogCapture log;
  Throw();
  Throw();
  EXPECT_TRUE(shakes.empty());
  EXPECT_EQ(log.Count("Effect\\Prop\\Grenade"), 1u);
}

}  // namespace
}  // namespace blaststest
