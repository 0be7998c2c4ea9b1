// The lightning ball: whom it seeks at the shot, how it strikes and jumps
// among distinct enemies, what it does with nobody in front, and what a
// template without its pieces does.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <vector>

#include "effects/hit_effect.h"
#include "effects/lightning_chain.h"
#include "engine/base/log.h"
#include "tests/effects/extras_fixture.h"

namespace {

using extrastest::NotingEnemy;

// Notes the order of strikes over all enemies; dies of its first when asked.
class StruckEnemy : public NotingEnemy {
 public:
  // The base notes the hit first, and only then does the health drop to 0: the strike counts in
  // full, and the ball finds a dead enemy when it looks for its next target.
  void DoDamage(int damage, int wallop, eng::Transform* pos, float shakeTime, float shakeValue, bool isCrit,
                int AttackType) override {
    NotingEnemy::DoDamage(damage, wallop, pos, shakeTime, shakeValue, isCrit, AttackType);
    if (order) order->push_back(this);
    if (diesOfOne) currectHp = 0;
  }
  // Points at the fixture's list, which all targets share, so the sequence over several enemies
  // can be read; null means no order is kept.
  std::vector<EnemyBase*>* order = nullptr;
  bool diesOfOne = false;
};

// At speed 20 the ball covers 0.4 m in a step of 0.02 s. The flying part is the child "Ball",
// which rests inactive at startPos, while the component sits on the root.
constexpr const char* kBall = R"({"active": false, "children": [{"name": "Ball", "active": false}],
  "components": [{"type": "LightningChain",
                  "fields": {"effect": {"ref": "Ball"}, "startPos": [0, 0, 0.5], "speed": 20}}]})";
constexpr const char* kPuff = R"({"active": false,
  "children": [{"name": "A", "active": false}, {"name": "B", "active": false}, {"name": "C", "active": false}],
  "components": [{"type": "HitEffect", "fields": {"Name": "FlashBallHitEffect", "hitEffectA": {"ref": "A"},
                  "hitEffectB": {"ref": "B"}, "hitEffectC": {"ref": "C"}, "recycleTime": 0.2}}]})";

class ExtrasLightning : public extrastest::ExtrasScene {
 protected:
  ExtrasLightning() {
    // Written before any ball exists, because the ball makes its boom when it wakes.
    Sound("SFX_Weapon_FlashBall_Boom_pfb");
    Template("FlashBallHitEffect", kPuff, 3);
    Template("FlashBallEffect", kBall);
  }

  // The hit point is the target's own transform, which is why the tests can compare puff and boom
  // positions with the enemy's position.
  StruckEnemy& Target(eng::Vector3 at) {
    eng::Object& o = Box("target" + std::to_string(order.size() + made++), at, shotstest::kEnemyLayer, "T_Enemy", 0.5f);
    StruckEnemy& e = o.AddComponent<StruckEnemy>();
    e.currectHp = 100;
    e.hitPos = &o.transform();
    e.order = &order;
    return e;
  }
  // penetrateNum is the number of strikes the ball may make. `chain` is set anew on each call and
  // is null when nothing was spawned, so it speaks for the latest shot only.
  eng::Ref<eng::Object> Fire(int penetrateNum, int critRate = 0) {
    EffectArgs args = Args("FlashBall", 10, critRate);
    args.penetrateNum = penetrateNum;
    eng::Ref<eng::Object> shot = Pool("FlashBallEffect")->Spawn(std::any(args));
    chain = shot ? shot->GetComponent<LightningChain>() : nullptr;
    return shot;
  }
  // Steps until the copy is back in its pool (at most `limit` steps).
  int StepsUntilBack(const eng::Ref<eng::Object>& shot, int limit = 150) {
    int n = 0;
    while (shot->activeSelf() && n < limit) {
      Steps(1);
      ++n;
    }
    return n;
  }

  std::vector<EnemyBase*> order;
  LightningChain* chain = nullptr;
  int made = 0;
};

TEST_F(ExtrasLightning, ThreeStrikesJumpEachTimeToAnEnemyOtherThanTheOneJustStruck) {
  Target({0, 0, 4});
  Target({1.5f, 0, 5});
  Target({-1.5f, 0, 5});
  // The next target is drawn at random, so several shots are tried. The third strike may return to
  // the first enemy, hence only neighbours in the order are compared.
  for (int shot = 0; shot < 5; ++shot) {
    SCOPED_TRACE(shot);
    order.clear();
    eng::Ref<eng::Object> ball = Fire(3);
    EXPECT_LT(StepsUntilBack(ball), 100) << "the ball should give itself back before its recycle time";
    ASSERT_EQ(order.size(), 3u);
    EXPECT_NE(order[0], order[1]);
    EXPECT_NE(order[1], order[2]);
  }
}

TEST_F(ExtrasLightning, WithOneEnemyInRangeTheBallStrikesOnceAndGoesBack) {
  StruckEnemy& only = Target({0, 0, 4});
  // Two more strikes are allowed but nobody is left to jump to, so the flight must end early
  // instead of hitting the same enemy again.
  eng::Ref<eng::Object> ball = Fire(3);
  EXPECT_LT(StepsUntilBack(ball), 100);
  EXPECT_EQ(only.hits.size(), 1u);
  EXPECT_EQ(chain->effect->transform().localPosition(), (eng::Vector3{0, 0, 0.5f})) << "the ball is back at rest";
  EXPECT_FALSE(chain->effect->activeSelf());
}

TEST_F(ExtrasLightning, AnEnemyWithTwoCollidersIsOneEnemyToJumpFrom) {
  StruckEnemy& e = Target({0, 0, 4});
  eng::Object& head = Box("head", {0, 0.4f, 4}, shotstest::kEnemyLayer, "T_Enemy", 0.3f);
  // Keeps the head's world position, so its collider stays 0.4 m above the body's centre while it
  // now belongs to the same enemy.
  head.transform().SetParent(&e.transform(), true);
  eng::Ref<eng::Object> ball = Fire(3);
  EXPECT_LT(StepsUntilBack(ball), 100);
  EXPECT_EQ(e.hits.size(), 1u);
}

TEST_F(ExtrasLightning, TheNextTargetIsDrawnAmongDistinctEnemiesOtherThanTheCurrentOne) {
  // All three stand about 40 m away, out of the ball's reach, so the shot below finds no target
  // and serves only to get a live `chain` to call.
  StruckEnemy& a = Target({0, 0, 40});
  StruckEnemy& b = Target({0, 0, 41});
  StruckEnemy& dead = Target({0, 0, 42});
  dead.currectHp = 0;
  Fire(3);
  using List = std::vector<eng::Ref<EnemyBase>>;
  struct Case {
    const char* what;
    List list;
    // An index into `list`. In {a, a, b} the only choice is b at 2; in {b, a, b} the second b is a
    // duplicate, so the answer is its first place, 0.
    int expected;  // -1: nobody to draw
  };
  for (const Case& c : {Case{"only the current one, twice", List{&a, &a}, -1}, Case{"empty", List{}, -1},
                        Case{"the other behind two of the current", List{&a, &a, &b}, 2},
                        Case{"the other twice", List{&b, &a, &b}, 0}, Case{"a dead other", List{&a, &dead}, -1}}) {
    SCOPED_TRACE(c.what);
    // Drawn several times because a single random draw could be right by luck.
    for (int draw = 0; draw < 5; ++draw) EXPECT_EQ(chain->RandomNotSelf(&a, c.list), c.expected);
  }
}

TEST_F(ExtrasLightning, ADeadTargetIsNotStruckAndTheBallJumpsOn) {
  StruckEnemy& first = Target({0, 0, 4});
  StruckEnemy& second = Target({1, 0, 6});
  eng::Ref<eng::Object> ball = Fire(1);
  // The target is already chosen when the ball spawns. This has to hold for the test to mean
  // anything, since `first` is then killed while the ball is on its way to it.
  ASSERT_EQ(chain->targetGo.get(), &first);
  first.currectHp = 0;
  StepsUntilBack(ball);
  // Only one strike was allowed: that `second` gets it shows that reaching a dead target leaves
  // the count as it was.
  EXPECT_TRUE(first.hits.empty());
  EXPECT_EQ(second.hits.size(), 1u) << "the dead target cost no strike";
}

TEST_F(ExtrasLightning, WithNoStrikeLeftTheOnlyOtherEnemyIsStillReachedButNotStruck) {
  StruckEnemy& first = Target({0, 0, 4});
  // Its death on the first hit leaves `second` as the only living enemy to fly to.
  first.diesOfOne = true;
  StruckEnemy& second = Target({3, 0, 4});
  eng::Ref<eng::Object> ball = Fire(1);
  while (first.hits.empty() && ball->activeSelf()) Steps(1);
  ASSERT_EQ(first.hits.size(), 1u);
  // The one strike is spent, yet the ball stays out and takes a new target; it goes back to the
  // pool only after reaching it, without dealing damage.
  EXPECT_TRUE(ball->activeSelf());
  EXPECT_EQ(chain->targetGo.get(), &second);
  StepsUntilBack(ball);
  EXPECT_TRUE(second.hits.empty());
}

TEST_F(ExtrasLightning, WithNobodyInFrontTheBallFliesStraightForAMomentAndGoesBack) {
  StruckEnemy& behind = Target({0, 0, -4});
  // At 25 m this enemy is beyond the ball's seeking range, so it counts as nobody in front, just
  // like the one behind.
  StruckEnemy& far = Target({0, 0, 25});
  eng::Ref<eng::Object> ball = Fire(3);
  const eng::Vector3 start = chain->effect->transform().position();
  // 70 steps are 1.4 s, or 28 m at speed 20, and the ball is still out. Six more make 1.52 s, by
  // which time it must be back, well before the recycle time of 2 s.
  Steps(70);
  ASSERT_TRUE(ball->activeSelf());
  const eng::Vector3 flown = chain->effect->transform().position() - start;
  EXPECT_NEAR(eng::Magnitude(flown), 20 * 1.4f, 0.05f);
  EXPECT_NEAR(eng::Angle(flown, ball->transform().forward()), 0, 0.1f);
  Steps(6);
  EXPECT_FALSE(ball->activeSelf());
  EXPECT_TRUE(behind.hits.empty());
  EXPECT_TRUE(far.hits.empty());
}

TEST_F(ExtrasLightning, AStrikeShowsAPuffAtTheHitPointAndComesFromTheEffectOnACriticalHit) {
  struct Case {
    int critRate;
    bool crit;
  };
  // Rates of 0 and 100 take chance out of the critical hit, so each outcome is certain.
  for (const Case& c : {Case{0, false}, Case{100, true}}) {
    SCOPED_TRACE(c.critRate);
    StruckEnemy& e = Target({0, 0, 4});
    eng::Ref<eng::Object> ball = Fire(1, c.critRate);
    while (e.hits.empty() && ball->activeSelf()) Steps(1);
    ASSERT_EQ(e.hits.size(), 1u);
    const shotstest::Hit& hit = e.hits[0];
    EXPECT_EQ(hit.isCrit, c.crit);
    // The position handed to the enemy tells the two cases apart: the root of the effect on a
    // critical hit, the flying ball otherwise.
    EXPECT_EQ(hit.pos, c.crit ? &ball->transform() : &chain->effect->transform());
    EXPECT_EQ(hit.damage, 10);
    EXPECT_EQ(hit.wallop, 4);
    EXPECT_FLOAT_EQ(hit.shakeTime, 0);
    // The puffs of the round before had 15 steps, 0.3 s, to go back against a recycleTime of 0.2
    // s, so the one looked at here is this strike's.
    const HitEffect* puff = engine.FindObjectOfType<HitEffect>();
    ASSERT_TRUE(puff);
    EXPECT_LT(eng::Distance(puff->transform().position(), e.transform().position()), 1e-4f);
    EXPECT_TRUE(puff->hitEffectA->activeSelf());
    EXPECT_FALSE(puff->hitEffectB->activeSelf());
    StepsUntilBack(ball);
    engine.DestroyImmediate(e.object());
    Steps(15);  // the puffs go back
  }
}

TEST_F(ExtrasLightning, TheBoomSoundsAtTheHitPointUnlessTheSoundOptionIs0) {
  struct Case {
    int option;
    bool heard;
  };
  // Only 0 silences the boom; 1 and 2 both let it sound.
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
    SCOPED_TRACE(c.option);
    DataCenter::Instance().m_UserArgs.OptionSound = c.option;
    StruckEnemy& e = Target({0, 0, 4});
    eng::Ref<eng::Object> ball = Fire(1);
    ASSERT_TRUE(chain->sound);
    // Ends whatever the source was already playing, so that isPlaying after the strike can only
    // come from the strike. The clip lasts half a second and cannot run out before the check.
    chain->sound->Stop();
    while (e.hits.empty() && ball->activeSelf()) Steps(1);
    EXPECT_EQ(chain->sound->isPlaying(), c.heard);
    if (c.heard) {
      EXPECT_LT(eng::Distance(chain->sound->transform().position(), e.transform().position()), 1e-4f);
    }
    StepsUntilBack(ball);
    engine.DestroyImmediate(e.object());
  }
}

TEST_F(ExtrasLightning, MissingPiecesAreOneErrorEachAndNeverStopAStrikeThatCanBeMade) {
  {
    SCOPED_TRACE("no ball");
    Template("BareEffect", R"({"active": false, "components": [{"type": "LightningChain"}]})");
    eng::LogCapture log;
    eng::Ref<eng::Object> copy = Pool("BareEffect")->Spawn(std::any(Args("Bare")));
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("BareEffect", eng::LogLevel::Error));
    EXPECT_TRUE(log.Contains("effect", eng::LogLevel::Error));
    EXPECT_FALSE(copy->activeSelf());
    Steps(2);
  }
  {
    SCOPED_TRACE("a ball that cannot move");
    // With speed 0 the ball could never arrive at a target, so the shot is refused at once, with
    // an error that names both the pool and the setting.
    Template("StillEffect", R"({"active": false, "children": [{"name": "Ball"}],
      "components": [{"type": "LightningChain", "fields": {"effect": {"ref": "Ball"}, "speed": 0}}]})");
    eng::LogCapture log;
    eng::Ref<eng::Object> copy = Pool("StillEffect")->Spawn(std::any(Args("Still")));
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("StillEffect", eng::LogLevel::Error));
    EXPECT_TRUE(log.Contains("speed", eng::LogLevel::Error));
    EXPECT_FALSE(copy->activeSelf());
  }
  {
    SCOPED_TRACE("no puff pool, no boom");
    // The order matters: pools go first, then the sound's file, then the cache, which could
    // otherwise still serve the deleted template. Afterwards only the ball's pool is made again,
    // so the puff's stays missing.
    PoolBase::Instance().RemoveAll();
    std::filesystem::remove(assets.root() / "Audio/SFX/Prefab/SFX_Weapon_FlashBall_Boom_pfb.prefab");
    engine.Module<eng::Resources>().ClearCache();
    // Opened before the pool is rebuilt, so a complaint about the sound is counted whether it
    // comes when the pool is made or when the ball is fired.
    eng::LogCapture log;
    Template("FlashBallEffect", kBall);
    StruckEnemy& e = Target({0, 0, 4});
    eng::Ref<eng::Object> ball = Fire(1);
    EXPECT_EQ(log.Count("SFX_Weapon_FlashBall_Boom_pfb"), 1u);
    StepsUntilBack(ball);
    // The strike lands even though neither puff nor boom can accompany it.
    EXPECT_EQ(e.hits.size(), 1u);
    EXPECT_TRUE(log.Contains("FlashBallHitEffect", eng::LogLevel::Error));
  }
}

}  // namespace
