// Pellet volleys: each pellet's one launch-time hit, dealt when it gets
// there, by what it meets, whether the volley penetrates and whether the
// weapon is a flamethrower; the spread, the trails, the put-away at the
// volley's return, and what a broken template does.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "effects/many_remote_effect.h"
#include "effects/no_penetrate_remote_effect.h"
#include "effects/tra_manager.h"
#include "engine/base/log.h"
#include "tests/effects/shots_fixture.h"

namespace {

using shotstest::NotingEnemy;

// Builds volley templates as JSON, fires them from a pool and follows the pellets frame by frame
// against enemies, barrels and walls. A ray cast at launch settles what a pellet will meet, and
// the hit waits until the pellet has covered the distance, so the tests look both before and after
// the arrival time. At speed 20 a frame of 0.02 s covers 0.4, and the near face of a default box
// at z = 10 is reached after 9 / 20 = 0.45 s. Volley pools hold one copy, so looping tests give it
// back before firing again.
constexpr float kStep = 0.02f;

// A pellet child "P<i>" with a hidden body, a front point half a metre
// ahead and its collider on the default layer.
std::string Pellet(int i, bool body = true, bool collider = true, bool trail = false) {
  const std::string n = "P" + std::to_string(i);
  // References are paths from the volley's root, so they begin with the pellet's own name, as in
  // P0/Front.
  std::string fields = R"("colliderPos": {"ref": ")" + n + R"(/Front"})";
  if (body) fields += R"(, "weaponEffect": {"ref": ")" + n + R"(/Body"})";
  if (collider) fields += R"(, "boxCollider": {"ref": ")" + n + R"("})";
  if (trail) fields += R"(, "tra": {"ref": ")" + n + R"("})";
  std::string components = R"([{"type": "NoPenetrateRemoteEffect", "fields": {)" + fields + "}}";
  if (collider) components += R"(, {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.1, 0.1, 0.1]}})";
  if (trail) {
    components += R"(, {"type": "TraManager", "fields": {"tras": [{"ref": ")" + n + R"(/TrailA"}, {"ref": ")" + n +
                  R"(/TrailB"}]}})";
  }
  components += "]";
  return R"({"name": ")" + n + R"(", "active": false, "components": )" + components +
         R"(, "children": [{"name": "Body", "active": false}, {"name": "Front", "position": [0, 0, 0.5]},
           {"name": "TrailA", "active": false}, {"name": "TrailB", "active": false}]})";
}

// A volley template of `pellets` children at the given spread angles (zero
// for those not listed).
std::string Volley(int pellets, const std::string& angles = "[]", const std::string& pelletJson = "") {
  std::string refs, children;
  for (int i = 0; i < pellets; ++i) {
    refs += std::string(i ? ", " : "") + R"({"ref": "P)" + std::to_string(i) + R"("})";
    // A given pelletJson is repeated unchanged for each child, name included, while the references
    // above count P0, P1 and so on. It therefore suits a volley of one pellet, built as Pellet(0,
    // ...).
    children += std::string(i ? ", " : "") + (pelletJson.empty() ? Pellet(i) : pelletJson);
  }
  return R"({"active": false, "components": [{"type": "ManyRemoteEffect", "fields": {"effects": [)" + refs +
         R"(], "startAngle": )" + angles +
         R"(, "speed": 20, "flyTime": 1, "hitShakeTime": 0.3, "hitShakeValue": 2}}], "children": [)" + children +
         "]}";
}

class ShotsPellet : public shotstest::ShotsScene, public ::testing::Test {
 protected:
  ShotsPellet() { weapon->SetPosition({0, 0, 0}); }

  // Registers "<weapon>Effect" from `json` and the weapon's hit effects.
  void Weapon(const std::string& weaponName, const std::string& json) {
    Template(weaponName + "Effect", json);
    HitEffectPool(weaponName);
  }
  ManyRemoteEffect* Fire(const std::string& weaponName, int penetrateNum = 1, int power = 10) {
    EffectArgs args = Args(weaponName, power);
    args.penetrateNum = penetrateNum;
    eng::Ref<eng::Object> volley = Pool(weaponName + "Effect")->Spawn(std::any(args));
    return volley ? volley->GetComponent<ManyRemoteEffect>() : nullptr;
  }
  void Fly(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds / kStep)), kStep); }
};

// Each case is sampled at 0.4, 0.5 and 1.1 s: before arrival, after it, and past the flight time
// of 1 s. With penetrateNum above 1 a pellet flies on through enemies and barrels, but through
// wall and metal tags just when the weapon is the flamethrower. T_Other neither stops it nor shows
// a hit.
TEST_F(ShotsPellet, WhatAPelletDoesAtItsHitDependsOnTheTagPenetrationAndWeapon) {
  struct Case {
    const char* tag;
    int penetrateNum;
    const char* weaponName;
    bool fliesOn;
    bool hitShown;
    const char* variantShown;  // the hit effect's child shown
  };
  const Case cases[] = {
      {"T_Enemy", 1, "AK", false, true, "B"},          {"T_Enemy", 2, "AK", true, true, "B"},
      {"T_Oil", 1, "AK", false, true, "A"},            {"T_Oil", 3, "AK", true, true, "A"},
      {"T_Collider", 1, "AK", false, true, "A"},       {"T_Collider", 2, "AK", false, true, "A"},
      {"T_Collider", 1, "Flamethrower", false, true, "A"},
      {"T_Collider", 2, "Flamethrower", true, true, "A"},
      {"T_ColliderMetal", 1, "AK", false, true, "A"},  {"T_ColliderMetal", 2, "AK", false, true, "A"},
      {"T_ColliderMetal", 2, "Flamethrower", true, true, "A"},
      {"T_Other", 1, "AK", true, false, ""},           {"T_Other", 2, "Flamethrower", true, false, ""},
  };
  Weapon("AK", Volley(1));
  Weapon("Flamethrower", Volley(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << ", penetrateNum " << c.penetrateNum << ", " << c.weaponName);
    const bool isEnemy = std::string(c.tag) == "T_Enemy";
    const bool isOil = std::string(c.tag) == "T_Oil";
    eng::Object& target = Box("target", {0, 0, 10}, isEnemy || isOil ? shotstest::kEnemyLayer : shotstest::kSceneLayer,
                              c.tag);
    NotingEnemy* enemy = isEnemy ? &target.AddComponent<NotingEnemy>() : nullptr;
    if (enemy) {
      enemy->currectHp = 100;
      // Index 1 makes the hit effect show variant B, whereas barrels and walls show A, so the
      // variant check proves that the enemy's own value was used.
      enemy->monsterArgs.BloodColorIndex = 1;
      eng::Object& chest = engine.CreateObject("chest");
      chest.transform().SetParent(&target.transform());
      chest.transform().SetLocalPosition({0, 0.5f, 0});
      // Raised half a metre above the box's centre, so a hit shown here differs in height from one
      // shown at the pellet's front, which stays at y = 0.
      enemy->hitPos = &chest.transform();
    }
    OilBase* oil = isOil ? &target.AddComponent<OilBase>() : nullptr;
    if (oil) oil->radius = 0.01f;
    const std::string hitPool = std::string(c.weaponName) + "HitEffect";

    ManyRemoteEffect* volley = Fire(c.weaponName, c.penetrateNum);
    ASSERT_NE(volley, nullptr);
    NoPenetrateRemoteEffect& pellet = *volley->effects[0];
    Fly(0.4f);  // the face at z = 9 is 0.45 s away
    EXPECT_TRUE(pellet.isFly);
    // The ray found its target at launch, so an untouched pool at this point shows that the hit is
    // held back until the pellet arrives.
    EXPECT_EQ(Taken(hitPool, 4), 0u);
    Fly(0.1f);
    EXPECT_EQ(pellet.isFly, c.fliesOn);
    EXPECT_EQ(pellet.weaponEffect->activeSelf(), c.fliesOn);
    EXPECT_EQ(pellet.boxCollider->enabled(), c.fliesOn);
    ASSERT_EQ(Taken(hitPool, 4), c.hitShown ? 1u : 0u);
    if (c.hitShown) {
      eng::Ref<eng::Object> hit;
      // A copy that is out is no longer in the pool's m_Objects, so it is found in the scene by
      // its name prefix and active state.
      for (eng::Object* o : engine.FindObjectsWithTag("Untagged")) {
        if (o->name().starts_with(hitPool) && o->activeSelf()) hit = o;
      }
      ASSERT_TRUE(hit);
      EXPECT_TRUE(hit->transform().Find(c.variantShown)->object().activeSelf());
      // Enemies show the hit at their aiming point, the rest at the pellet's front.
      const eng::Vector3 expected = isEnemy ? eng::Vector3{0, 0.5f, 10} : eng::Vector3{0, 0, 9.5f};
      // A pellet arriving at 9 has its front at 9.5, and the frame in which it arrives can carry
      // it up to 0.4 further, hence the 0.41.
      EXPECT_NEAR(hit->transform().position().z, expected.z, 0.41f);
      EXPECT_NEAR(hit->transform().position().y, expected.y, 1e-3);
    }
    if (enemy) {
      ASSERT_EQ(enemy->hits.size(), 1u);
      const shotstest::Hit& h = enemy->hits[0];
      EXPECT_EQ(h.damage, 10);
      EXPECT_EQ(h.wallop, 4);
      EXPECT_EQ(h.pos, &pellet.transform());
      EXPECT_FLOAT_EQ(h.shakeTime, 0.3f);
      EXPECT_FLOAT_EQ(h.shakeValue, 2);
      EXPECT_FALSE(h.isCrit);
      EXPECT_EQ(h.attackType, 0);
    }
    if (oil) {
      EXPECT_FALSE(oil->Boom()) << "the pellet set the barrel off";
    }
    // Nothing more happens for the rest of the flight: one hit per pellet.
    Fly(0.6f);
    if (enemy) {
      EXPECT_EQ(enemy->hits.size(), 1u);
    }
    // At 1.1 s the effect taken at about 0.46 s is still within its 0.8 s on show, so a second hit
    // would raise the count to 2.
    EXPECT_EQ(Taken(hitPool, 4), c.hitShown ? 1u : 0u);
    // Given back by hand, because the volley's own recycle time of 2 s is not over and the next
    // case needs the pool's single copy.
    Pool(std::string(c.weaponName) + "Effect")->Unspawn(eng::Ref<eng::Object>(&volley->object()));
    engine.DestroyImmediate(target);
    engine.RunFrames(30, kStep);  // the hit effect goes back
  }
}

TEST_F(ShotsPellet, EveryPelletCastsItsOwnRayAndAllThatFindTheEnemyDealFullPower) {
  Weapon("AK", Volley(6));
  NotingEnemy& enemy = Enemy({0, 0, 10});
  // Area damage would be split among the colliders met; here each of the six pellets must deal the
  // whole 12, not 12 / 6 = 2.
  Fire("AK", 1, 12);
  Fly(0.6f);
  ASSERT_EQ(enemy.hits.size(), 6u);
  for (const shotstest::Hit& h : enemy.hits) EXPECT_EQ(h.damage, 12);
}

TEST_F(ShotsPellet, PelletsSpreadByTheirStartAnglesOffTheLineToTheShotTarget) {
  Weapon("AK", Volley(3, "[[0, 0, 0], [0, 20, 0], [-10, 0, 0]]"));
  NotingEnemy& ahead = Enemy({0, 0, 10});
  // 0.349066 is 20 degrees in radians, which puts this enemy at about (3.42, 0, 9.40), on the
  // second pellet's line and clear of the first enemy, whose box ends at x = 1.
  NotingEnemy& right = Enemy({std::sin(0.349066f) * 10, 0, std::cos(0.349066f) * 10}, 0.6f);
  ManyRemoteEffect* volley = Fire("AK");
  ASSERT_NE(volley, nullptr);
  struct Case {
    int pellet;
    eng::Vector3 forward;
  };
  // The expected directions are sines and cosines of the start angles: a yaw of 20 gives x = sin
  // 20 = 0.342, and a pitch of -10 points up with y = sin 10 = 0.174.
  for (const Case& c : {Case{0, {0, 0, 1}}, Case{1, {0.34202f, 0, 0.93969f}}, Case{2, {0, 0.17365f, 0.98481f}}}) {
    SCOPED_TRACE(c.pellet);
    const eng::Vector3 f = volley->effects[static_cast<std::size_t>(c.pellet)]->transform().forward();
    EXPECT_NEAR(f.x, c.forward.x, 1e-3);
    EXPECT_NEAR(f.y, c.forward.y, 1e-3);
    EXPECT_NEAR(f.z, c.forward.z, 1e-3);
  }
  // By z = 9 the pitched pellet has climbed 9 * tan 10, about 1.59, which clears the box's top at
  // y = 1.
  Fly(0.6f);
  // The pitched-up pellet passes over both.
  EXPECT_EQ(ahead.hits.size(), 1u);
  EXPECT_EQ(right.hits.size(), 1u);
}

// The target vanishes at 0.2 s, after the launch ray found it and before the arrival at 0.45 s. By
// 0.6 s the pellet must still be flying with no hit effect taken, so a pending hit has to check
// its collider again on arrival.
TEST_F(ShotsPellet, APendingHitWhoseColliderIsGoneBeforeThePelletGetsThereIsDropped) {
  Weapon("AK", Volley(1));
  enum class Gone { Destroyed, Pooled, ColliderOff };
  for (Gone gone : {Gone::Destroyed, Gone::Pooled, Gone::ColliderOff}) {
    SCOPED_TRACE(static_cast<int>(gone));
    NotingEnemy& enemy = Enemy({0, 0, 10});
    ManyRemoteEffect* volley = Fire("AK");
    ASSERT_NE(volley, nullptr);
    Fly(0.2f);
    if (gone == Gone::Destroyed) engine.Destroy(enemy.object());
    if (gone == Gone::Pooled) enemy.object().SetActive(false);
    if (gone == Gone::ColliderOff) enemy.GetComponent<eng::BoxCollider>()->SetEnabled(false);
    Fly(0.4f);
    EXPECT_TRUE(volley->effects[0]->isFly);
    EXPECT_EQ(Taken("AKHitEffect", 4), 0u);
    // After a destroy the enemy reference may dangle, so it is read and cleaned up just in the
    // other two cases.
    if (gone != Gone::Destroyed) {
      EXPECT_TRUE(enemy.hits.empty());
      engine.DestroyImmediate(enemy.object());
    }
    Pool("AKEffect")->Unspawn(eng::Ref<eng::Object>(&volley->object()));
  }
}

TEST_F(ShotsPellet, AHitEffectTemplateWithoutItsComponentIsLoggedAndGivenBackWhileTheHitStillCounts) {
  // Registers both pools directly, because Weapon() would add a hit effect template that does have
  // its component.
  Template("AKEffect", Volley(1));
  Template("AKHitEffect", R"({"active": false})", 2);
  NotingEnemy& enemy = Enemy({0, 0, 10});
  eng::LogCapture log;
  Fire("AK");
  Fly(0.6f);
  EXPECT_EQ(enemy.hits.size(), 1u);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("AKHitEffect", eng::LogLevel::Error));
  EXPECT_EQ(Taken("AKHitEffect", 2), 0u);
}

// The flight ends between 0.9 s, where z is 45 * 0.4 = 18, and 1.02 s. The stopped pellet then
// stays where it is, hidden, until the volley's recycle time of 2 s returns the whole copy and
// sets the pellets back to local zero.
TEST_F(ShotsPellet, APelletThatFoundNothingFliesItsTimeOutAndTheVolleysReturnPutsItAway) {
  Weapon("AK", Volley(2, "[]", ""));
  ManyRemoteEffect* volley = Fire("AK");
  ASSERT_NE(volley, nullptr);
  NoPenetrateRemoteEffect& pellet = *volley->effects[0];
  EXPECT_TRUE(pellet.object().activeSelf());
  EXPECT_TRUE(pellet.weaponEffect->activeSelf());
  Fly(0.9f);
  EXPECT_TRUE(pellet.isFly);
  EXPECT_NEAR(pellet.transform().position().z, 18, 0.01f);
  Fly(0.12f);
  EXPECT_FALSE(pellet.isFly);
  EXPECT_FALSE(pellet.weaponEffect->activeSelf());
  EXPECT_FALSE(pellet.boxCollider->enabled());
  const float stoppedAt = pellet.transform().position().z;
  Fly(0.2f);
  EXPECT_FLOAT_EQ(pellet.transform().position().z, stoppedAt);
  Fly(0.8f);  // the recycle time, 2 s, is over
  EXPECT_FALSE(volley->object().activeSelf());
  for (const eng::Ref<NoPenetrateRemoteEffect>& p : volley->effects) {
    EXPECT_FALSE(p->object().activeSelf());
    EXPECT_EQ(p->transform().localPosition(), (eng::Vector3{0, 0, 0}));
  }
}

TEST_F(ShotsPellet, APelletShowsOneOfItsTrailsWhileItFliesAndHidesItWhenPutAway) {
  Weapon("AK", Volley(1, "[]", Pellet(0, true, true, true)));
  // Fixes the random choice so that runs repeat; the checks hold whichever of the two trails is
  // picked.
  engine.random().Seed(5);
  ManyRemoteEffect* volley = Fire("AK");
  ASSERT_NE(volley, nullptr);
  TraManager* trails = volley->effects[0]->tra.get();
  ASSERT_NE(trails, nullptr);
  ASSERT_TRUE(trails->currectTra);
  int shown = 0;
  for (const eng::Ref<eng::Object>& t : trails->tras) shown += t->activeSelf();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(trails->currectTra->activeSelf());
  Pool("AKEffect")->Unspawn(eng::Ref<eng::Object>(&volley->object()));
  for (const eng::Ref<eng::Object>& t : trails->tras) EXPECT_FALSE(t->activeSelf());
}

// Spoils the pool's own idle copy in place, which works because the pool holds just that one and
// every shot hands it out again. Two pellets are needed so that a fault in the second can be told
// from one in the first.
TEST_F(ShotsPellet, ABrokenVolleyTemplateIsLoggedOnceAndTheCopyGoesBackAtOnce) {
  Weapon("AK", Volley(2));
  ManyRemoteEffect& copy = *Pool("AKEffect")->m_Objects[0]->GetComponent<ManyRemoteEffect>();
  const float speed = copy.speed, flyTime = copy.flyTime;
  const std::vector<eng::Ref<NoPenetrateRemoteEffect>> pellets = copy.effects;
  const eng::Ref<eng::Object> body = pellets[0]->weaponEffect;
  const eng::Ref<eng::BoxCollider> box = pellets[1]->boxCollider;
  struct Case {
    const char* what;
    const char* field;
    void (*spoil)(ManyRemoteEffect&);
  };
  // Infinity passes both a sign test and a NaN test, so an endless flyTime is a case apart from
  // the other bad values.
  const Case cases[] = {
      {"speed 0", "speed", [](ManyRemoteEffect& v) { v.speed = 0; }},
      {"speed below 0", "speed", [](ManyRemoteEffect& v) { v.speed = -3; }},
      {"speed not a number", "speed", [](ManyRemoteEffect& v) { v.speed = std::numeric_limits<float>::quiet_NaN(); }},
      {"flyTime not a number", "flyTime",
       [](ManyRemoteEffect& v) { v.flyTime = std::numeric_limits<float>::quiet_NaN(); }},
      {"flyTime below 0", "flyTime", [](ManyRemoteEffect& v) { v.flyTime = -1; }},
      {"endless flyTime", "flyTime", [](ManyRemoteEffect& v) { v.flyTime = std::numeric_limits<float>::infinity(); }},
      {"no pellets", "effects", [](ManyRemoteEffect& v) { v.effects.clear(); }},
      {"an unbound pellet", "effects[1]", [](ManyRemoteEffect& v) { v.effects[1] = {}; }},
      {"a pellet without its body", "weaponEffect", [](ManyRemoteEffect& v) { v.effects[0]->weaponEffect = {}; }},
      {"a pellet without its collider", "boxCollider", [](ManyRemoteEffect& v) { v.effects[1]->boxCollider = {}; }},
  };
  NotingEnemy& enemy = Enemy({0, 0, 10});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    copy.speed = speed;
    copy.flyTime = flyTime;
    copy.effects = pellets;
    // The last two cases change the pellets themselves, which restoring the effects list does not
    // undo, so these two references are put back separately.
    pellets[0]->weaponEffect = body;
    pellets[1]->boxCollider = box;
    c.spoil(copy);
    eng::LogCapture log;
    ManyRemoteEffect* volley = Fire("AK");
    ASSERT_EQ(volley, &copy);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("AKEffect", eng::LogLevel::Error));
    EXPECT_TRUE(log.Contains(c.field, eng::LogLevel::Error));
    EXPECT_FALSE(copy.object().activeSelf());
    EXPECT_TRUE(Pool("AKEffect")->Contains(eng::Ref<eng::Object>(&copy.object())));
  }
  // Long enough for a pellet launched by the last case to cover the 0.45 s to the enemy, which has
  // stood there through all the cases, so an empty list means that no refused volley left a hit
  // pending.
  Fly(1);
  EXPECT_TRUE(enemy.hits.empty());
}

}  // namespace
