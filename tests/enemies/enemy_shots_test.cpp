// An enemy's straight projectiles: whom each kind hurts on its way, where it
// stops, what it shows and sounds, when it goes home, and who decides the
// damage in a network game.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/enemies/enemy_shot_fixture.h"
#include "tests/support/asset_folder.h"

namespace {

using fighttest::EnemyShots;
using fighttest::Shot;
using fighttest::ShotSetup;
using fighttest::SpyRole;

// Fires projectiles with MakeShot and Fire, steps the engine until they meet something or run out
// of time, and checks the players hit, the sounds, the looks and the return to the launcher. At 10
// m/s and 0.02 s a step a projectile moves 0.2 m a step, and most expected depths and loop limits
// follow from that. Firing detaches the launcher from its enemy, so cases that share an engine
// must remove both. The later tests cover repeated firing, network roles, faulty templates and a
// launcher loaded from a prefab.
struct Shake {
  float time, strength;
  eng::Vector3 at;
};

// Adds a listener for camera shakes. It is registered once per test, so a test with several cases
// clears the list itself.
class EnemyShotsHub : public EnemyShots {
 protected:
  EnemyShotsHub() {
    KvEventCenter::Instance().AddListener(ev::ShakeCamera_0f_1f, [this](float t, float s, eng::Vector3 at) {
      shakes.push_back({t, s, at});
    });
  }
  std::vector<Shake> shakes;
};

struct KindCase {
  const char* what;
  EnemyBulletType kind;
  std::vector<eng::Vector3> players;  // the first has two colliders when `twoColliders`
  bool twoColliders;
  float dic;
  std::vector<int> hitsPerPlayer;
  int bursts;        // burst sounds
  int shakes;
  float stopBeforeZ;  // the flight ended before this depth
};

TEST_F(EnemyShotsHub, EachKindHurtsWhomItReachesAndStopsWhereItShould) {
  // A penetrating shot sounds once for each player and once for the wall: two players give 3. The
  // missile's dic is its reach: from the wall at z = 10 the players at (±1.5, 7.5) are about 2.9 m
  // away, inside 4, so both are hurt. From the player at z = 5 the other one is 4 m off, outside
  // 2.
  const KindCase cases[] = {
      {"common, one player", EnemyBulletType::common, {{0, 1, 5}}, false, 0, {1}, 1, 0, 5},
      {"common, the first of two", EnemyBulletType::common, {{0, 1, 5}, {0, 1, 7}}, false, 0, {1, 0}, 1, 0, 5},
      {"common, a wall", EnemyBulletType::common, {}, false, 0, {}, 1, 0, 10},
      {"penetrate, two players, one touched twice", EnemyBulletType::penetrate, {{0, 1, 5}, {0, 1, 7}}, true, 0,
       {1, 1}, 3, 0, 10},
      {"penetrate, a wall", EnemyBulletType::penetrate, {}, false, 0, {}, 1, 0, 10},
      {"missile, a wall 3 m from two players", EnemyBulletType::DaoDan, {{-1.5f, 1, 7.5f}, {1.5f, 1, 7.5f}}, false, 4,
       {1, 1}, 1, 1, 10},
      {"missile, a player, another out of reach", EnemyBulletType::DaoDan, {{0, 1, 5}, {0, 1, 9}}, true, 2, {1, 0}, 1,
       1, 5},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    shakes.clear();
    std::vector<SpyRole*> roles;
    for (std::size_t i = 0; i < c.players.size(); ++i) {
      // Three colliders are the capsule and two child boxes, 0.6 m and 1.2 m further along the
      // flight. The shot meets more than one of them, yet the player may be hurt just once.
      roles.push_back(&Player(c.players[i], "C10001", c.twoColliders && i == 0 ? 3 : 1));
    }
    eng::Object& wall = Wall({0, 1, 10});
    ShotSetup setup;
    setup.kind = c.kind;
    setup.dic = c.dic;
    const Shot shot = MakeShot(setup);
    Fire(shot);
    EXPECT_TRUE(shot.effect->isStart);
    EXPECT_TRUE(shot.fly->activeSelf());
    FlyOut(shot);
    EXPECT_FALSE(shot.effect->isStart);
    EXPECT_FALSE(shot.fly->activeSelf());
    // The flight must end on the near side of the target's centre, so a shot that passed through
    // and stopped late is caught.
    EXPECT_LT(shot.z(), c.stopBeforeZ);
    for (std::size_t i = 0; i < roles.size(); ++i) {
      ASSERT_EQ(roles[i]->hits.size(), static_cast<std::size_t>(c.hitsPerPlayer[i])) << "player " << i;
      for (const fighttest::RoleHit& h : roles[i]->hits) {
        EXPECT_EQ(h.damage, kPower);
        EXPECT_EQ(h.enemyName, "Spitter01");
        EXPECT_EQ(h.hitEffect, 2);
        EXPECT_EQ(h.attackType, 6);
        EXPECT_EQ(h.cause, 0);
      }
    }
    EXPECT_EQ(shot.enemy->booms.size(), static_cast<std::size_t>(c.bursts));
    for (int index : shot.enemy->boomIndexes) EXPECT_EQ(index, 1);
    ASSERT_EQ(shakes.size(), static_cast<std::size_t>(c.shakes));
    for (const Shake& s : shakes) {
      EXPECT_FLOAT_EQ(s.time, 0.1f);
      EXPECT_FLOAT_EQ(s.strength, 1.0f);
    }
    // The penetrating shot shows one look per player: effectB and one copy of it, half a metre
    // above the player's position. The wall has a look of its own, effectB2.
    if (c.kind == EnemyBulletType::penetrate && !roles.empty()) {
      // One copy of the hit look made on the way; each look stands over its player.
      ASSERT_EQ(shot.effect->effectBList.size(), 2u);
      for (std::size_t i = 0; i < 2; ++i) {
        eng::Object* look = shot.effect->effectBList[i].get();
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(look->activeSelf());
        EXPECT_NEAR(look->transform().position().z, c.players[i].z, 1e-4f);
        EXPECT_NEAR(look->transform().position().y, c.players[i].y + 0.5f, 1e-4f);
      }
      EXPECT_TRUE(shot.wallHit->activeSelf());
    } else if (c.kind == EnemyBulletType::common && !roles.empty()) {
      EXPECT_TRUE(shot.hit->activeSelf());
      EXPECT_NEAR(shot.hit->transform().position().z, c.players[0].z, 1e-4f);
    } else if (c.kind != EnemyBulletType::penetrate) {
      EXPECT_TRUE(shot.hit->activeSelf());
    }
    // The return comes 1.5 s after the flight ends. Checks at 1.4 s and 1.6 s bracket it without
    // depending on the exact step.
    RunSeconds(1.4f);
    EXPECT_TRUE(shot.object().activeSelf()) << "returned before 1.5 s";
    RunSeconds(0.2f);
    EXPECT_FALSE(shot.object().activeSelf());
    EXPECT_FALSE(shot.hit->activeSelf());
    EXPECT_FALSE(shot.wallHit->activeSelf());
    EXPECT_TRUE(shot.effect->roleBaseList.empty());
    for (const auto& look : shot.effect->effectBList) {
      EXPECT_EQ(look->transform().parent(), &shot.effect->transform()) << "a look stayed behind";
    }
    // These objects would stand in the next case's line of fire. The step inside Remove lets all
    // the removals take effect together.
    for (SpyRole* role : roles) engine.Destroy(role->object());
    engine.Destroy(wall);
    Remove(shot);
  }
}

TEST_F(EnemyShots, TheLauncherLeavesTheEnemyAndFiresFromItsPlace) {
  const Shot shot = MakeShot();
  shot.enemy->transform().SetPosition({4, 1, -2});
  shot.enemy->transform().SetEulerAngles({0, 90, 0});
  Fire(shot);
  EXPECT_EQ(shot.launcher->transform().parent(), nullptr);
  EXPECT_TRUE(shot.launcher->object().activeSelf());
  EXPECT_EQ(shot.launcher->enemy.get(), shot.enemy);
  // The template left the launcher at an offset of (3, 3, 3); the start at x = 4 shows that firing
  // puts it at the enemy's own position.
  EXPECT_NEAR(shot.effect->transform().position().x, 4, 1e-4f);
  // Five steps of 0.2 m make 1 m, so x goes from 4 to 5. The enemy is turned by 90 degrees, so z
  // stays at -2.
  Steps(5);
  // Flying along the enemy's forward, now +x, at its speed.
  EXPECT_NEAR(shot.effect->transform().position().x, 5, 1e-3f);
  EXPECT_NEAR(shot.effect->transform().position().z, -2, 1e-3f);
  // The enemy walks on; its flying projectile does not follow.
  shot.enemy->transform().SetPosition({20, 1, 20});
  Steps(1);
  EXPECT_NEAR(shot.effect->transform().position().x, 5.2f, 1e-3f);
}

struct LifetimeCase {
  const char* what;
  bool isAuto;
  const char* firstRole;
  std::vector<int> hits;  // of the two players near the end of the flight
  int bursts;
};

TEST_F(EnemyShots, AtTheEndOfItsLifetimeAProjectileBurstsOnTheFirstPlayerOrVanishes) {
  // Both players stand 1.5 m from the end point, within the reach of 3, yet at most the first one
  // found is hurt. With C10010 found first the shot still bursts, but the damage does not pass on
  // to the second player. C100101 merely begins with the same letters, so the role's name must
  // match as a whole.
  const LifetimeCase cases[] = {
      {"vanishes", false, "C10001", {0, 0}, 0},
      {"bursts on the first player found", true, "C10001", {1, 0}, 1},
      {"spares the role C10010", true, "C10010", {0, 0}, 1},
      // Roles made from their templates are named "<template>(Clone)".
      {"spares a made copy of C10010", true, "C10010(Clone)", {0, 0}, 1},
      {"spares no other role", true, "C100101(Clone)", {1, 0}, 1},
  };
  for (const LifetimeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // 1 s of flight ends at z = 10, the players 1.5 m to each side.
    SpyRole& first = Player({-1.5f, 1, 10}, c.firstRole);
    SpyRole& second = Player({1.5f, 1, 10});
    ShotSetup setup;
    setup.isAuto = c.isAuto;
    setup.dic = 3;
    setup.lifetime = 1;
    const Shot shot = MakeShot(setup);
    Fire(shot);
    FlyOut(shot);
    EXPECT_EQ(first.hits.size(), static_cast<std::size_t>(c.hits[0]));
    EXPECT_EQ(second.hits.size(), static_cast<std::size_t>(c.hits[1]));
    EXPECT_EQ(shot.enemy->booms.size(), static_cast<std::size_t>(c.bursts));
    // The tolerance is a little more than one step, as the flight may end a step to either side of
    // the lifetime.
    EXPECT_NEAR(shot.z(), 10, 0.25f);
    // Without isAuto the projectile is switched off at once; with it, the object stays active to
    // show the burst and goes home later.
    EXPECT_EQ(shot.object().activeSelf(), c.isAuto);
    EXPECT_EQ(shot.hit->activeSelf(), c.isAuto);
    if (c.isAuto) {
      RunSeconds(1.6f);
      EXPECT_FALSE(shot.object().activeSelf());
    }
    engine.Destroy(first.object());
    engine.Destroy(second.object());
    Remove(shot);
  }
}

TEST_F(EnemyShots, AHiddenHitHurtsAndTheProjectileFliesOnUntilItGoesHome) {
  SpyRole& role = Player({0, 1, 3});
  ShotSetup setup;
  setup.effectHid = true;
  setup.lifetime = 1;  // ends while it flies on: no second hit, no early return
  setup.isAuto = true;
  // A reach of 50 m covers the player wherever the lifetime runs out, so a burst at that moment
  // would show up as a second hit.
  setup.dic = 50;
  const Shot shot = MakeShot(setup);
  Fire(shot);
  for (int i = 0; i < 20 && role.hits.empty(); ++i) Steps(1);
  ASSERT_EQ(role.hits.size(), 1u);
  EXPECT_FALSE(shot.hit->activeSelf());
  const float atHit = shot.z();
  RunSeconds(1);
  EXPECT_TRUE(shot.effect->isStart);
  EXPECT_TRUE(shot.fly->activeSelf());
  // One second at 10 m/s is 10 m; asking for more than 9 shows that the hit did not slow or stop
  // the flight.
  EXPECT_GT(shot.z(), atHit + 9);
  EXPECT_EQ(role.hits.size(), 1u);
  // This makes 1.6 s since the hit, just past the 1.5 s after which the projectile goes home,
  // though it is still flying.
  RunSeconds(0.6f);
  EXPECT_FALSE(shot.object().activeSelf());
  EXPECT_EQ(role.hits.size(), 1u);
}

TEST_F(EnemyShots, ReopeningTheLauncherStartsEveryProjectileAfreshFromIt) {
  SpyRole& near = Player({0, 1, 3});
  SpyRole& far = Player({0, 1, 6});
  Wall({0, 1, 10});
  ShotSetup setup;
  setup.kind = EnemyBulletType::penetrate;
  setup.withLookHome = true;
  setup.homes = -1;
  const Shot shot = MakeShot(setup);
  Fire(shot);
  // Stops as soon as the far player is hit, while the shot is still short of the wall. Both looks
  // are then out in the scene, which is the state the second firing has to undo.
  for (int i = 0; i < 40 && far.hits.empty(); ++i) Steps(1);
  ASSERT_EQ(near.hits.size(), 1u);
  ASSERT_EQ(far.hits.size(), 1u);
  // Fired again mid-flight: back at the launcher, looks home, players new.
  Fire(shot);
  EXPECT_NEAR(shot.z(), 0, 1e-4f);
  EXPECT_TRUE(shot.effect->isStart);
  EXPECT_TRUE(shot.effect->roleBaseList.empty());
  EXPECT_FALSE(shot.hit->activeSelf());
  EXPECT_EQ(shot.hit->transform().parent(), &shot.effect->transform());
  FlyOut(shot);
  // The second hit on each player depends on the list of players already hurt being emptied; a
  // list kept from the first flight would spare them.
  EXPECT_EQ(near.hits.size(), 2u);
  EXPECT_EQ(far.hits.size(), 2u);
  EXPECT_EQ(shot.effect->effectBList.size(), 2u) << "the copy serves later flights";

  // Fired again while the last hit shows: that hit's return cannot end the new flight.
  RunSeconds(1);
  Fire(shot);
  RunSeconds(0.3f);  // past the first return's 1.5 s
  EXPECT_TRUE(shot.object().activeSelf());
  EXPECT_TRUE(shot.effect->isStart);
  // Fifteen steps carry the new flight 3 m, enough to touch the near player a third time.
  EXPECT_EQ(near.hits.size(), 3u);
}

TEST_F(EnemyShots, TheFirstOpeningFixesTheProjectilesParameters) {
  SpyRole& role = Player({0, 1, 3});
  const Shot shot = MakeShot();
  Fire(shot);
  FlyOut(shot);
  // Changes the launcher's fields, the power and the enemy after the first opening. The second
  // flight must still use the values taken then: power 25, the name Spitter01, speed 10 and the
  // first enemy.
  shot.launcher->speed = 1;
  shot.launcher->enemyName = "Other";
  shot.launcher->Open(99, nullptr);
  EXPECT_EQ(shot.launcher->enemy.get(), shot.enemy);
  FlyOut(shot);
  ASSERT_EQ(role.hits.size(), 2u);
  EXPECT_EQ(role.hits[1].damage, kPower);
  EXPECT_EQ(role.hits[1].enemyName, "Spitter01");
  EXPECT_FLOAT_EQ(shot.effect->speed, kSpeed);
}

TEST_F(EnemyShots, AMissilesBurstLookGoesBackToItsHome) {
  Wall({0, 1, 10});
  ShotSetup setup;
  setup.kind = EnemyBulletType::DaoDan;
  setup.withLookHome = true;
  // Gives as many homes as there are looks, here one of each; the two lists are matched by index
  // and must have the same length.
  setup.homes = -1;
  const Shot shot = MakeShot(setup);
  Fire(shot);
  FlyOut(shot);
  EXPECT_EQ(shot.hit->transform().parent(), nullptr) << "the burst stays where it happened";
  RunSeconds(1.6f);
  EXPECT_EQ(shot.hit->transform().parent(), &shot.effect->transform());
  // The home is a child of the projectile and moved with it, so its position is read after the
  // return, not before the shot.
  const eng::Vector3 home = shot.home->position();
  const eng::Vector3 at = shot.hit->transform().position();
  EXPECT_NEAR(at.x, home.x, 1e-4f);
  EXPECT_NEAR(at.y, home.y, 1e-4f);
  EXPECT_NEAR(at.z, home.z, 1e-4f);
}

struct NetCase {
  const char* what;
  bool networked, host;
  bool hurt;
};

TEST_F(EnemyShots, OnlyTheHostHurtsPlayersButEveryPeerShowsTheHit) {
  const NetCase cases[] = {
      {"single player", false, false, true},
      {"network host", true, true, true},
      {"network client", true, false, false},
  };
  for (const NetCase& c : cases) {
    SCOPED_TRACE(c.what);
    Network(c.networked, c.host);
    SpyRole& role = Player({0, 1, 3});
    // One player serves all three kinds and loses hit points along the way, so each shot compares
    // with the value just before it.
    for (EnemyBulletType kind : {EnemyBulletType::common, EnemyBulletType::penetrate, EnemyBulletType::DaoDan}) {
      ShotSetup setup;
      setup.kind = kind;
      setup.dic = 2;
      const Shot shot = MakeShot(setup);
      const int before = role.currectHP;
      Fire(shot);
      // Ends at the first burst, at most 6 m out. No wall is set up, so the penetrating shot has
      // sounded just once by then as well.
      for (int i = 0; i < 30 && shot.enemy->booms.empty(); ++i) Steps(1);
      EXPECT_EQ(shot.enemy->booms.size(), 1u);
      // Hit points are compared instead of the noted hits, because SpyRole notes a hit before the
      // role decides whether to take it.
      EXPECT_EQ(role.currectHP, c.hurt ? before - kPower : before);
      Remove(shot);
    }
    engine.Destroy(role.object());
    Steps(1);
  }
}

TEST_F(EnemyShots, APlayerColliderWithoutARoleIsReportedAndLetThrough) {
  eng::Object& stray = engine.CreateObject("Dummy");
  stray.SetTag("Player");
  stray.SetLayer(fighttest::kPlayerLayer);
  stray.transform().SetPosition({0, 1, 3});
  stray.AddComponent<eng::CapsuleCollider>();
  for (EnemyBulletType kind : {EnemyBulletType::common, EnemyBulletType::penetrate, EnemyBulletType::DaoDan}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ShotSetup setup;
    setup.kind = kind;
    setup.lifetime = 0.6f;  // gone before the wall
    const Shot shot = MakeShot(setup);
    eng::LogCapture log;
    Fire(shot);
    // Twenty steps are 0.4 s and 4 m: past the dummy at 3 m, but inside the lifetime of 0.6 s, so
    // the shot must still be flying.
    Steps(20);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("\"Dummy\" is tagged Player but carries no RoleBase", eng::LogLevel::Error));
    EXPECT_TRUE(shot.effect->isStart);
    EXPECT_GT(shot.z(), 3.5f);
    EXPECT_TRUE(shot.enemy->booms.empty());
    EXPECT_FALSE(shot.hit->activeSelf());
    Remove(shot);
  }
}

struct BadTemplateCase {
  const char* what;
  bool lookListed;
  int homes;
  int kind;
  float lifetime;
  const char* error;  // empty: it flies
};

TEST_F(EnemyShots, ABadProjectileTemplateIsReportedOnceAndTheProjectileStaysDown) {
  const float nan = std::nanf("");
  // Looks and homes must be equal in number, whichever side has more, and both lists may be empty.
  // The kind must be a known one and the lifetime a real number.
  const BadTemplateCase cases[] = {
      {"one look, one home", true, 1, 0, 3, ""},
      {"one look, no home", true, 0, 0, 3, "EnemyEffect on \"Spit\": EffectS has 1 looks but EffectStartTrans 0"},
      {"no look, one home", false, 1, 0, 3, "EnemyEffect on \"Spit\": EffectS has 0 looks but EffectStartTrans 1"},
      {"one look, two homes", true, 2, 0, 3, "EnemyEffect on \"Spit\": EffectS has 1 looks but EffectStartTrans 2"},
      {"unknown kind", false, 0, 7, 3, "EnemyEffect on \"Spit\": unknown bullet kind 7"},
      {"lifetime not a number", false, 0, 0, nan, "EnemyEffect on \"Spit\": lifetime nan"},
  };
  for (const BadTemplateCase& c : cases) {
    SCOPED_TRACE(c.what);
    const bool flies = std::string(c.error).empty();
    ShotSetup setup;
    setup.withLookHome = c.lookListed;
    setup.homes = c.homes;
    setup.kind = static_cast<EnemyBulletType>(c.kind);
    setup.lifetime = c.lifetime;
    const Shot shot = MakeShot(setup);
    eng::LogCapture log;
    Fire(shot);
    Steps(3);
    // The second firing shows that a bad template is not reported again, and that a good one
    // simply starts over.
    Fire(shot);
    Steps(3);
    EXPECT_EQ(shot.effect->isStart, flies);
    EXPECT_EQ(shot.object().activeSelf(), flies);
    // The second firing puts the shot back at 0 and three steps bring it to 0.6, so 0.5 tells
    // flying from lying still.
    EXPECT_EQ(shot.z() > 0.5f, flies);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), flies ? 0u : 1u);
    if (!flies) {
      EXPECT_TRUE(log.Contains(c.error, eng::LogLevel::Error));
    }
    Remove(shot);
  }
}

TEST_F(EnemyShots, AProjectileWithoutItsTriggerOrALauncherWithoutProjectilesIsReported) {
  ShotSetup setup;
  // The flag makes the projectile look for a box instead of a sphere; finding none is an error and
  // it never starts.
  setup.isNotShpher = true;  // but the projectile carries a sphere
  eng::LogCapture log;
  Shot shot = MakeShot(setup);
  Fire(shot);
  Steps(3);
  EXPECT_TRUE(log.Contains("EnemyEffect on \"Spit\": no BoxCollider", eng::LogLevel::Error));
  EXPECT_FALSE(shot.effect->isStart);

  // A solid one is made a trigger, or it would meet nobody.
  SpyRole& role = Player({0, 1, 3});
  ShotSetup solid;
  solid.solid = true;
  log.Clear();
  // The first projectile was refused and does not fly, so the one hit counted below comes from
  // this shot.
  const Shot solidShot = MakeShot(solid);
  Fire(solidShot);
  FlyOut(solidShot);
  EXPECT_TRUE(log.Contains("EnemyEffect on \"Spit\": its collider is made a trigger", eng::LogLevel::Warning));
  EXPECT_EQ(role.hits.size(), 1u);

  // Emptied after the launcher has already fired, so the check has to work on later openings too.
  // Two firings give one report.
  shot.launcher->effects.clear();
  log.Clear();
  Fire(shot);
  Fire(shot);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("EnemySkillA on \"Launcher\": no projectiles", eng::LogLevel::Error));
}

}  // namespace

namespace {

// Registers the component types and points the resources at a temporary folder, both of which must
// be done before a prefab is loaded by its path.
class EnemyShotTemplate : public fighttest::EnemyShots {
 protected:
  EnemyShotTemplate() {
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    engine.Module<eng::Resources>().SetRoot(assets.root());
  }
  testsupport::AssetFolder assets;
};

TEST_F(EnemyShotTemplate, ALauncherFromItsTemplateFiresAsSet) {
  // Everything the launcher needs comes from fields here, not from MakeShot. The box goes with
  // isNotShpher being true, and the one look has one home, as the start checks demand. Launcher
  // and projectile begin inactive, and Fire wakes them.
  assets.Write("Enemy/Launcher.prefab", R"({
    "name": "Launcher", "active": false,
    "components": [{"type": "EnemySkillA", "fields": {
      "effects": [{"ref": "Spit"}], "attackType": 6, "enemyName": "Spitter01", "reclyTime": 3, "speed": 10,
      "hitEffectIndex": 2, "index": 1}}],
    "children": [{"name": "Spit", "active": false,
      "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.5, 0.5, 0.5]}},
                     {"type": "EnemyEffect", "fields": {
                       "effectA": {"ref": "Spit/Fly"}, "effectB": {"ref": "Spit/Hit"}, "isAuto": false, "dic": 2,
                       "isNotShpher": true, "effectHid": false, "enemyBulletType": 2, "effectB2": null,
                       "EffectS": [{"ref": "Spit/Hit"}], "EffectStartTrans": [{"ref": "Spit"}]}}],
      "children": [{"name": "Fly"}, {"name": "Hit", "active": false}]}]})");
  auto tmpl = eng::LoadTemplate("Enemy/Launcher");
  ASSERT_TRUE(tmpl);
  eng::Object& copy = eng::Instantiate(*tmpl);
  EnemySkillA* launcher = copy.GetComponent<EnemySkillA>();
  ASSERT_NE(launcher, nullptr);
  ASSERT_EQ(launcher->effects.size(), 1u);
  EnemyEffect* effect = launcher->effects[0].get();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->enemyBulletType, EnemyBulletType::DaoDan);
  ASSERT_EQ(effect->EffectStartTrans.size(), 1u);
  // The home names the projectile itself, and the reference must lead to the copy's own transform,
  // not to the template's.
  EXPECT_EQ(effect->EffectStartTrans[0].get(), &effect->transform());

  SpyRole& role = Player({0, 1, 3});
  fighttest::SpyEnemy& enemy = engine.CreateObject("Spitter").AddComponent<fighttest::SpyEnemy>();
  enemy.transform().SetPosition({0, 1, 0});
  launcher->Fire(enemy, kPower);
  EXPECT_TRUE(effect->isStart);
  for (int i = 0; i < 30 && role.hits.empty(); ++i) Steps(1);
  ASSERT_EQ(role.hits.size(), 1u);
  EXPECT_EQ(role.hits[0].enemyName, "Spitter01");
  // The burst index 1 was set in the prefab, so it shows that the launcher's fields reach the
  // enemy's sound call.
  EXPECT_EQ(enemy.boomIndexes, std::vector<int>{1});
}

}  // namespace
