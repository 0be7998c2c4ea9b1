// The pooled shot and muzzle effects: where a shot effect starts and looks,
// that its aim hurts nobody, when both go back to their pools, and what a bad
// spawn does.
#include <gtest/gtest.h>

#include <any>
#include <cmath>

#include "actors/fighting_objects_manager.h"
#include "effects/effect_args.h"
#include "effects/effect_base.h"
#include "effects/effects_components.h"
#include "effects/follow_camera.h"
#include "effects/role_self_effect.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace {

// The numbers matter only within this file. The fixture gives them their layer names, and objects
// are put on them by number.
constexpr int kSceneLayer = 8;
constexpr int kEnemyLayer = 9;

// Sets up one scene for all tests: a camera at the origin looking along +z, a weapon to its lower
// right and an enemy straight ahead.
class ShotEffects : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  ShotEffects() {
    // Component types are registered before the pools are, because the templates name them as
    // text.
    RegisterEffectsComponents(engine.Module<eng::ComponentRegistry>());
    assets.Write("Effect/Weapon/AKEffect.prefab", R"({"active": false, "components": [{"type": "EffectBase"}]})");
    // The muzzle effect carries its own recycle time of 0.1 s, unlike the shot effect, which gets
    // its time from the spawn arguments.
    assets.Write("Effect/Weapon/AKSelfEffect.prefab",
                 R"({"active": false, "components": [{"type": "RoleSelfEffect", "fields": {"currectRecycleTime": 0.1}}]})");
    engine.Module<eng::Resources>().SetRoot(assets.root());
    engine.tagsAndLayers().SetLayerName(kSceneLayer, "L_SceneCollider");
    engine.tagsAndLayers().SetLayerName(kEnemyLayer, "L_Enemy");
    eng::Object& cam = engine.CreateObject("camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<eng::Camera>();
    weapon = &engine.CreateObject("weapon").transform();
    weapon->SetPosition({1, -1, 0});
    eng::Object& e = Box("enemy", {0, 0, 10}, kEnemyLayer);
    enemy = &e.AddComponent<EnemyBase>();
    enemy->currectHp = 100;
    // Pools are registered under the full resource path but fetched by its last part, "AKEffect".
    // The resource root must already be set here.
    PoolBase::Instance().RegisterNewPool("Effect/Weapon/AKEffect", 2);
    PoolBase::Instance().RegisterNewPool("Effect/Weapon/AKSelfEffect", 1);
    // Fixes the random draws so that each test repeats exactly.
    KvRandomUtil::Instance().SetSeed(3);
  }
  // The pools live in a singleton, not in the engine. This body runs before the members are
  // destroyed, so the pooled objects are dropped while the engine still exists.
  ~ShotEffects() override { PoolBase::Instance().RemoveAll(); }

  eng::Object& Box(const char* name, eng::Vector3 at, int layer) {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.SetLayer(layer);
    // A 2 m cube reaches 1 m from its centre, so a box at z = 10 has its front face at z = 9.
    o.AddComponent<eng::BoxCollider>().SetSize({2, 2, 2});
    return o;
  }

  // The arguments for a valid spawn. Tests that need a bad one start from these and spoil a single
  // field.
  EffectArgs Args(int critRate) const {
    EffectArgs args;
    args.weaponTransform = eng::Ref<eng::Transform>(weapon);
    args.power = 10;
    args.critRate = critRate;
    args.recycleTime = 0.5f;
    args.effectName = "AK";
    return args;
  }

  std::shared_ptr<PoolSub> Pool(const char* name) const { return PoolBase::Instance().GetPool(name); }

  testsupport::AssetFolder assets;
  // Built after the asset folder and destroyed before it. The two pointers below refer to objects
  // the engine owns, so they are not deleted here.
  eng::Engine engine;
  eng::Transform* weapon = nullptr;
  EnemyBase* enemy = nullptr;
};

TEST_F(ShotEffects, AShotEffectStartsAtTheWeaponAndLooksAtWhatTheCrosshairMeets) {
  eng::Ref<eng::Object> shot = Pool("AKEffect")->Spawn(std::any(Args(0)));
  ASSERT_TRUE(shot);
  // A pooled copy bears the template's plain name, with no suffix for being a copy.
  EXPECT_EQ(shot->name(), "AKEffect");
  EXPECT_EQ(shot->transform().position(), (eng::Vector3{1, -1, 0}));
  // The camera's centre ray meets the enemy's front face at (0, 0, 9).
  const eng::Vector3 towards = eng::Vector3{-1, 1, 9} * (1 / std::sqrt(83.0f));
  // From the weapon at (1, -1, 0) to (0, 0, 9) is (-1, 1, 9), whose length is the square root of 1
  // + 1 + 81 = 83.
  const eng::Vector3 forward = shot->transform().forward();
  EXPECT_NEAR(forward.x, towards.x, 1e-3);
  EXPECT_NEAR(forward.y, towards.y, 1e-3);
  EXPECT_NEAR(forward.z, towards.z, 1e-3);
}

TEST_F(ShotEffects, WhenTheAimRayMeetsNothingTheEffectLooksAtTheShotTargetAndTheAimHurtsNobody) {
  struct Case {
    const char* what;
    eng::Vector3 enemyAt;
    eng::Vector3 looksAt;
  };
  // The first box spans x from 4 to 6, so the ray along x = 0 misses it. The second has its front
  // face at 1001 m, just out of reach. Both shots fall back to a point 30 m ahead of the camera.
  for (const Case& c : {Case{"enemy off the line", {5, 0, 10}, {0, 0, 30}},
                        Case{"enemy beyond 1000 m", {0, 0, 1002}, {0, 0, 30}}}) {
    SCOPED_TRACE(c.what);
    enemy->transform().SetPosition(c.enemyAt);
    // No frame runs after the enemy is moved, so the aim must already see its new place. The
    // critical rate of 100 makes the unhurt check below as strict as it can be.
    eng::Ref<eng::Object> shot = Pool("AKEffect")->Spawn(std::any(Args(100)));
    ASSERT_TRUE(shot);
    const eng::Vector3 towards = eng::Normalized(c.looksAt - eng::Vector3{1, -1, 0});
    const eng::Vector3 forward = shot->transform().forward();
    EXPECT_NEAR(forward.x, towards.x, 1e-3);
    EXPECT_NEAR(forward.y, towards.y, 1e-3);
    EXPECT_NEAR(forward.z, towards.z, 1e-3);
    // Hurting is the concrete effects' business, never the aim's.
    EXPECT_EQ(enemy->currectHp, 100);
    // Given back before the next case, so that each case starts with nothing out of the pool.
    Pool("AKEffect")->Unspawn(shot);
  }
}

TEST_F(ShotEffects, UnderTheFollowCameraAShotAimsAlongItsShooterNotTheViewsCentre) {
  // The view looks down on the local player from above and behind; the
  // shooter, a metre to the side, faces +x at an enemy 10 m off.
  eng::Object& cam = *engine.FindWithTag("MainCamera");
  cam.transform().SetPosition({0, 17, -12});
  cam.transform().LookAt(eng::Vector3{0, 0, 0});
  FollowPlayer& follow = cam.AddComponent<FollowPlayer>();
  eng::Object& shooter = engine.CreateObject("shooter");
  // A turn of 90 degrees about y makes the shooter's forward direction +x, at right angles to the
  // camera's heading.
  shooter.transform().SetRotation(eng::Euler({0, 90, 0}));
  weapon->SetPosition({1, 1, 0});
  // The box spans x from 10 to 12, so its near face is at x = 10. Seen from the weapon at (1, 1,
  // 0), that is straight along +x.
  enemy->transform().SetPosition({11, 1, 0});
  EffectArgs args = Args(0);
  // Aiming along the shooter needs to know who the shooter is, and the default arguments carry no
  // player.
  args.playerTransform = eng::Ref<eng::Transform>(&shooter.transform());
  struct Case {
    const char* what;
    bool firstPerson;
    eng::Vector3 looksAt;
  };
  // The target point of the first-person case is not used. That branch checks only how steeply the
  // shot points down.
  for (const Case& c : {Case{"the enemy on the shooter's line", false, {10, 1, 0}},
                        Case{"a first-person view keeps the centre ray", true, {0, 0, 0}}}) {
    SCOPED_TRACE(c.what);
    follow.IsFPS = c.firstPerson;
    eng::Ref<eng::Object> shot = Pool("AKEffect")->Spawn(std::any(args));
    ASSERT_TRUE(shot);
    const eng::Vector3 forward = shot->transform().forward();
    // The camera looks down at about 55 degrees, so 30 m ahead is roughly (0, -7.5, 5.3). From the
    // weapon that gives a forward y of about -0.84, while aiming along the shooter would give 0.
    if (c.firstPerson) {
      // The centre ray meets nothing: the shot target ahead of the camera.
      EXPECT_LT(forward.y, -0.3f);
    } else {
      const eng::Vector3 towards = eng::Normalized(c.looksAt - eng::Vector3{1, 1, 0});
      EXPECT_NEAR(forward.x, towards.x, 1e-3);
      EXPECT_NEAR(forward.y, towards.y, 1e-3);
      EXPECT_NEAR(forward.z, towards.z, 1e-3);
    }
    Pool("AKEffect")->Unspawn(shot);
  }
  // A weapon hung under the camera (the local player's): the shot leaves the
  // shooter's chest instead of the sky; with the enemy gone it looks 30 m
  // along the shooter's facing.
  follow.IsFPS = false;
  weapon->SetParent(&cam.transform(), false);
  // At z = 500 the box lies far off the shooter's +x line, so the aim meets nothing.
  enemy->transform().SetPosition({0, 0, 500});
  eng::Ref<eng::Object> shot = Pool("AKEffect")->Spawn(std::any(args));
  ASSERT_TRUE(shot);
  const eng::Vector3 from = shot->transform().position();
  // The shooter stands at the origin, so the start is half a metre along its facing and 1.2 m up,
  // not at the weapon's place under the camera.
  EXPECT_NEAR(from.x, 0.5f, 1e-3);
  EXPECT_NEAR(from.y, 1.2f, 1e-3);
  EXPECT_NEAR(from.z, 0, 1e-3);
  EXPECT_NEAR(shot->transform().forward().x, 1, 1e-3);
}

TEST_F(ShotEffects, AShotEffectGoesBackToItsPoolAfterItsRecycleTime) {
  eng::Ref<eng::Object> shot = Pool("AKEffect")->Spawn(std::any(Args(0)));
  // 20 frames of 0.02 s make 0.4 s, still short of the 0.5 s recycle time.
  engine.RunFrames(20, 0.02f);
  EXPECT_TRUE(shot->activeSelf());
  // Six more frames bring it to 0.52 s, just past the recycle time.
  engine.RunFrames(6, 0.02f);
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_TRUE(Pool("AKEffect")->Contains(shot));
}

TEST_F(ShotEffects, AMuzzleEffectSitsOnTheWeaponAndLeavesItWhenItGoesBack) {
  // Turned so that the check on the muzzle's angle can tell a followed rotation from an untouched
  // one.
  weapon->SetEulerAngles({0, 45, 0});
  eng::Ref<eng::Object> muzzle = Pool("AKSelfEffect")->Spawn(std::any(Args(0)));
  ASSERT_TRUE(muzzle);
  EXPECT_EQ(muzzle->name(), "AKSelfEffect");
  EXPECT_EQ(muzzle->transform().parent(), weapon);
  EXPECT_EQ(muzzle->transform().localPosition(), (eng::Vector3{0, 0, 0}));
  EXPECT_NEAR(muzzle->transform().eulerAngles().y, 45, 1e-3);
  // 0.14 s is past the template's 0.1 s but far short of the 0.5 s in the arguments, so the
  // template's time is the one that counts.
  engine.RunFrames(7, 0.02f);
  EXPECT_FALSE(muzzle->activeSelf());
  // The copy must let go of the weapon when it goes back. A pooled object still hanging there
  // would move with the weapon and be destroyed along with it.
  EXPECT_EQ(muzzle->transform().parent(), nullptr);
  EXPECT_TRUE(Pool("AKSelfEffect")->Contains(muzzle));
}

TEST_F(ShotEffects, ASpawnWithoutUsableArgumentsIsLoggedAndTheCopyGoesBackAtOnce) {
  EffectArgs noWeapon = Args(0);
  noWeapon.weaponTransform = {};
  struct Case {
    const char* what;
    const char* pool;
    std::any args;
  };
  // Covers a value of the wrong type, an empty value, and arguments of the right type whose weapon
  // reference is empty.
  for (const Case& c : {Case{"shot, not arguments", "AKEffect", std::any(42)},
                        Case{"shot, no weapon", "AKEffect", std::any(noWeapon)},
                        Case{"muzzle, nothing", "AKSelfEffect", std::any()},
                        Case{"muzzle, no weapon", "AKSelfEffect", std::any(noWeapon)}}) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so the count of one error belongs to this spawn alone.
    eng::LogCapture log;
    eng::Ref<eng::Object> copy = Pool(c.pool)->Spawn(c.args);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(c.pool, eng::LogLevel::Error));
    // Even a failed spawn returns the copy, already hidden and back in its pool. A non-empty
    // result therefore does not tell a caller that the effect is showing.
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Pool(c.pool)->Contains(copy));
  }
  EXPECT_EQ(enemy->currectHp, 100);
}

}  // namespace
