// The weapon registry: weapons made from templates, numbered, looked up and
// forgotten with the fight; the weapon's level data.
#include <gtest/gtest.h>

#include "actors/actors_components.h"
#include "actors/kv_weapon.h"
#include "actors/weapon_mgr.h"
#include "app/data/data_center.h"
#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/asset_folder.h"

namespace {

// Creates weapons from two small templates, one that lists the KvWeapon component and one that
// does not, then follows them through lookup, placement and removal. The manager, the event hub
// and the data centre are singletons that outlive each test's engine. The destructor therefore
// empties the registry through the leave-fight event and drops the level data, while the engine
// member is still alive.
class WeaponRegistry : public ::testing::Test {
 protected:
  WeaponRegistry() {
    // The templates name their component by type as text, so the type has to be registered before
    // one is instantiated.
    RegisterActorsComponents(engine.Module<eng::ComponentRegistry>());
    assets.Write("Weapon/Prefabs/AK.prefab", R"({"components": [{"type": "KvWeapon"}]})");
    assets.Write("Weapon/Prefabs/Bare.prefab", R"({"components": []})");
    engine.Module<eng::Resources>().SetRoot(assets.root());
    WeaponMgr::Instance().Init();
  }
  ~WeaponRegistry() override {
    KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene);
    DataCenter::Instance().WeaponDataDic.reset();
  }

  testsupport::AssetFolder assets;
  eng::Engine engine;
};

TEST_F(WeaponRegistry, WeaponsFromOneTemplateGetIncreasingIdsAndAreFound) {
  WeaponMgr& mgr = WeaponMgr::Instance();
  KvWeapon* a = mgr.CreateWeapon("AK");
  KvWeapon* b = mgr.CreateWeapon("AK");
  ASSERT_TRUE(a && b);
  // Ids are compared only with each other, as the manager, and so its numbering, is not made anew
  // for each test.
  EXPECT_LT(a->Guid, b->Guid);
  EXPECT_EQ(mgr.GetWeapon(a->Guid), a);
  EXPECT_EQ(mgr.GetWeapon(b->Guid), b);
  EXPECT_EQ(a->WeaponGo.get(), &a->object());
  EXPECT_EQ(a->transform().position(), (eng::Vector3{0, 0, 0}));
  // The template already brings the component, so CreateWeapon has to use that one and not add a
  // second.
  EXPECT_EQ(a->object().GetComponents<KvWeapon>().size(), 1u);
}

TEST_F(WeaponRegistry, ATemplateWithoutTheComponentGetsOne) {
  KvWeapon* weapon = WeaponMgr::Instance().CreateWeapon("Bare");
  ASSERT_NE(weapon, nullptr);
  EXPECT_GE(weapon->Guid, 0);
  EXPECT_EQ(weapon->WeaponGo.get(), &weapon->object());
}

TEST_F(WeaponRegistry, AMissingTemplateIsLoggedAndRegistersNothing) {
  eng::LogCapture log;
  // The failed call is judged by the change in size, so the check does not rest on an empty
  // registry.
  const std::size_t before = WeaponMgr::Instance().weaponDic.size();
  EXPECT_EQ(WeaponMgr::Instance().CreateWeapon("Nothing"), nullptr);
  EXPECT_EQ(WeaponMgr::Instance().weaponDic.size(), before);
  EXPECT_FALSE(log.Entries().empty());
}

TEST_F(WeaponRegistry, LeavingTheFightForgetsEveryWeapon) {
  KvWeapon* weapon = WeaponMgr::Instance().CreateWeapon("AK");
  ASSERT_NE(weapon, nullptr);
  KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene);
  // The id is read from the weapon after the event, so this relies on the entry going while the
  // object is still there.
  EXPECT_EQ(WeaponMgr::Instance().GetWeapon(weapon->Guid), nullptr);
}

TEST_F(WeaponRegistry, InitHangsTheWeaponAtItsLevelPoseOrRefusesAMissingLevel) {
  WeaponDataItem item;
  item.Pos = {0, 1, 0};
  item.Rot = {0, 90, 0};
  item.BulletFlyDistance = 40;
  // The key is the weapon id times 1000 plus the level: weapon 3 at level 2 is 3002. Level 5 looks
  // for 3005, which is the number the error has to carry.
  DataCenter::Instance().WeaponDataDic.emplace();
  (*DataCenter::Instance().WeaponDataDic)[3 * 1000 + 2] = item;
  eng::Object& hand = engine.CreateObject("Hand");
  hand.transform().SetPosition({10, 0, 0});
  KvWeapon* weapon = WeaponMgr::Instance().CreateWeapon("AK");
  ASSERT_NE(weapon, nullptr);

  eng::LogCapture log;
  EXPECT_FALSE(weapon->Init(3, &hand.transform(), 5));
  EXPECT_TRUE(log.Contains("3005", eng::LogLevel::Error));
  // The row is looked up before the weapon is attached, so a refusal leaves it without a parent.
  EXPECT_EQ(weapon->transform().parent(), nullptr);

  ASSERT_TRUE(weapon->Init(3, &hand.transform(), 2));
  EXPECT_EQ(weapon->transform().parent(), &hand.transform());
  // The row's position is local to the hand: (10, 0, 0) plus (0, 1, 0), as the hand itself is not
  // turned.
  EXPECT_EQ(weapon->transform().position(), (eng::Vector3{10, 1, 0}));
  // Angles are compared with a tolerance, since a rotation may not come back exactly from float
  // arithmetic.
  EXPECT_NEAR(weapon->transform().localEulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(weapon->AtkRange(), 40);
}

}  // namespace
