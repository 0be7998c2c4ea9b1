// The damage volume that rides on the player: where it sits, whom it
// strikes (each entrant once, up to the penetration count) and what a
// template or a shot it cannot use does.
#include <gtest/gtest.h>

#include <any>

#include "effects/continued_effect.h"
#include "engine/base/log.h"
#include "tests/effects/extras_fixture.h"

namespace {

using extrastest::NotingEnemy;

// Spawns the damage volume from a pool and moves enemies and a barrel in and out of it, one
// physics step per move, then reads the hits each enemy noted. Fire takes a copy from the pool
// with a chosen penetration count, and Put carries an enemy across the volume's border. The copy
// goes back after its recycle time, so tests that spawn twice step past that before they go on.
constexpr const char* kVolume = R"({"active": false, "components": [
  {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}},
  {"type": "ContinuedEffect", "fields": {"hitShakeTime": 0.2, "hitShakeValue": 1.5}}]})";

class ExtrasVolume : public extrastest::ExtrasScene {
 protected:
  ExtrasVolume() { Template("FireEffect", kVolume); }

  eng::Ref<eng::Object> Fire(int penetrateNum) {
    EffectArgs args = Args("Fire");
    args.penetrateNum = penetrateNum;
    return Pool("FireEffect")->Spawn(std::any(args));
  }
  // Moves an enemy into the volume (or far away) and lets the step see it.
  void Put(NotingEnemy& e, bool inside) {
    e.transform().SetPosition(inside ? eng::Vector3{0, 0, 1} : eng::Vector3{0, 0, 40});
    Steps(1);
  }
};

TEST_F(ExtrasVolume, TheVolumeRidesOnThePlayerAtLocalZeroOnEverySpawn) {
  // Away from the origin and turned, so that a volume left at the world's zero pose would not also
  // read as local zero.
  player->SetPosition({5, 0, 3});
  player->SetEulerAngles({0, 30, 0});
  for (int spawn = 0; spawn < 2; ++spawn) {
    SCOPED_TRACE(spawn);
    eng::Ref<eng::Object> volume = Fire(1);
    ASSERT_TRUE(volume && volume->activeSelf());
    EXPECT_EQ(volume->transform().parent(), player);
    EXPECT_EQ(volume->transform().localPosition(), (eng::Vector3{0, 0, 0}));
    EXPECT_EQ(volume->transform().localRotation(), eng::Quaternion(1, 0, 0, 0));
    // 101 steps of 0.02 s make 2.02 s, just past the recycle time.
    Steps(101);  // the shot's recycle time of 2 s
    EXPECT_FALSE(volume->activeSelf());
    EXPECT_TRUE(Pool("FireEffect")->Contains(volume));
  }
}

TEST_F(ExtrasVolume, EachDistinctEntrantIsStruckOnceUpToThePenetrationCount) {
  // With a count of 2 a strike is still left when `first` comes back, so only the memory of whom
  // it struck spares that enemy. With a count of 1 the strike is used up and `second` goes free.
  for (int penetrateNum : {1, 2}) {
    SCOPED_TRACE(penetrateNum);
    NotingEnemy& first = Enemy({0, 0, 40}, 0.5f);
    NotingEnemy& second = Enemy({0, 0, 40}, 0.5f);
    eng::Ref<eng::Object> volume = Fire(penetrateNum);
    Put(first, true);
    Put(first, false);  // leaves and comes back: not struck again
    Put(first, true);
    Put(second, true);
    ASSERT_EQ(first.hits.size(), 1u);
    const shotstest::Hit& hit = first.hits[0];
    EXPECT_EQ(hit.damage, 10);
    EXPECT_EQ(hit.wallop, 4);
    EXPECT_EQ(hit.pos, &volume->transform());
    EXPECT_FLOAT_EQ(hit.shakeTime, 0.2f);
    EXPECT_FLOAT_EQ(hit.shakeValue, 1.5f);
    EXPECT_EQ(hit.attackType, 0);
    EXPECT_EQ(second.hits.size(), penetrateNum == 2 ? 1u : 0u);
    Steps(101);
    engine.DestroyImmediate(first.object());
    engine.DestroyImmediate(second.object());
  }
}

TEST_F(ExtrasVolume, TheStruckListStartsEmptyOnEverySpawn) {
  NotingEnemy& e = Enemy({0, 0, 40}, 0.5f);
  for (int spawn = 0; spawn < 2; ++spawn) {
    // A count of 1 leaves nothing over: the second hit needs both a fresh count and a struck list
    // that no longer holds this enemy.
    Fire(1);
    Put(e, true);
    Put(e, false);
    Steps(101);
  }
  EXPECT_EQ(e.hits.size(), 2u);
}

TEST_F(ExtrasVolume, AnEnemyWithTwoCollidersInsideIsStruckOnceAndABarrelGoesOff) {
  NotingEnemy& e = Enemy({0, 0, 40}, 0.5f);
  eng::Object& head = engine.CreateObject("head");
  // The head is a child with its own collider, layer and tag, so one enemy brings two colliders
  // into the volume.
  head.transform().SetParent(&e.transform(), false);
  head.transform().SetLocalPosition({0, 0.3f, 0});
  head.SetLayer(shotstest::kEnemyLayer);
  head.SetTag("T_Enemy");
  head.AddComponent<eng::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
  OilBase& barrel = Barrel({0, 0, 40}, 0.5f);
  // Two strikes, so that counting by collider instead of by enemy would show as a second hit.
  Fire(2);
  Put(e, true);
  barrel.transform().SetPosition({0.5f, 0, 0.5f});
  Steps(1);
  EXPECT_EQ(e.hits.size(), 1u);
  EXPECT_FALSE(barrel.Boom()) << "the barrel should have gone off already";
}

TEST_F(ExtrasVolume, AShotItCannotUseIsOneErrorAndTheCopyGoesBack) {
  Template("BareEffect", R"({"active": false, "components": [{"type": "ContinuedEffect"}]})");
  EffectArgs noPlayer = Args("Fire");
  noPlayer.playerTransform = {};
  struct Case {
    const char* what;
    const char* pool;
    EffectArgs args;
  };
  for (const Case& c : {Case{"no player", "FireEffect", noPlayer}, Case{"no trigger", "BareEffect", Args("Bare")}}) {
    SCOPED_TRACE(c.what);
    // Stands where the volume would be, so a copy that stayed in play despite the error would
    // strike it within the two steps below.
    NotingEnemy& e = Enemy({0, 0, 0}, 0.5f);
    eng::LogCapture log;
    eng::Ref<eng::Object> copy = Pool(c.pool)->Spawn(std::any(c.args));
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(c.pool, eng::LogLevel::Error));
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Pool(c.pool)->Contains(copy));
    Steps(2);
    EXPECT_TRUE(e.hits.empty());
    engine.DestroyImmediate(e.object());
  }
}

}  // namespace
