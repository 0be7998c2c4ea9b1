#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/enemy_effect.h"
#include "enemies/enemy_skill_a.h"
#include "engine/animation/animation_events.h"
#include "engine/base/log.h"
#include "engine/physics/sphere_collider.h"
#include "tests/enemies/ai_enemy_a_fixture.h"

namespace enemyatest {
namespace {

// A crowd does not walk or turn in step: ordinary kinds get a tenth of the
// row's move speed give or take 0.2 and its turning speed -20 to +29; a boss
// gets exactly its row's values. The agent stops at attack range.
TEST_F(KindA, ACrowdWalksOutOfStepButABossKeepsItsRow) {
  row.MoveSpeed = 30;
  row.AngleSpeed = 200;
  row.AttackRange = 2.5f;
  struct Case {
    MonsterType type;
    float speedLow, speedHigh, turnLow, turnHigh;
  };
  for (const Case c : {Case{MonsterType::Ordinary, 2.8f, 3.2f, 180, 229}, Case{MonsterType::Boss, 3, 3, 200, 200}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    row.eType = c.type;
    float slowest = 99, fastest = 0;
    for (int i = 0; i < 30; ++i) {
      ChaseSpy& a = A({10, 0, 10});
      const float speed = a.enemyNav->speed;
      EXPECT_GE(speed, c.speedLow - 1e-5f);
      EXPECT_LE(speed, c.speedHigh + 1e-5f);
      EXPECT_GE(a.enemyNav->angularSpeed, c.turnLow);
      EXPECT_LE(a.enemyNav->angularSpeed, c.turnHigh);
      EXPECT_FLOAT_EQ(a.angleSpeed, a.enemyNav->angularSpeed * 0.01f);
      EXPECT_FLOAT_EQ(a.enemyNav->stoppingDistance, 2.5f);
      slowest = std::min(slowest, speed);
      fastest = std::max(fastest, speed);
      eng::Destroy(a.object());
    }
    if (c.type == MonsterType::Boss) {
      EXPECT_FLOAT_EQ(slowest, fastest);
    } else {
      EXPECT_GT(fastest - slowest, 0.05f);
    }
    Steps(1);
  }
}

// Enemies that do not hide freeze until they take a target; ambushers stay
// animated, eyes dark, hidden. A kind that opens with an attack is told so.
TEST_F(KindA, ASpawnSetsTheStartingPose) {
  struct Case {
    int isHide, isFirstAttack;
    bool animated, eyes;
  };
  for (const Case c : {Case{0, 0, false, true}, Case{1, 0, true, false}, Case{0, 1, false, true}}) {
    SCOPED_TRACE(testing::Message() << "hide " << c.isHide << " first attack " << c.isFirstAttack);
    row.IsHide = c.isHide;
    row.IsFirstAttack = c.isFirstAttack;
    eng::Object& eyes = engine.CreateObject("eyes");
    ChaseSpy& a = A({10, 0, 10});
    a.eyeEffect = &eyes;
    a.InitController(row);
    EXPECT_EQ(a.myAnim->enabled(), c.animated);
    EXPECT_EQ(eyes.activeSelf(), c.eyes);
    EXPECT_EQ(a.myAnim->GetBool("Hide"), c.isHide == 1);
    EXPECT_EQ(a.myAnim->GetBool("Attack"), c.isFirstAttack == 1);
    eng::Destroy(a.object());
    eng::Destroy(eyes);
    Steps(1);
  }
}

// In range but outside the attack angle the facing test turns the enemy: it
// runs once per step while the cool-down runs and twice once it is over.
TEST_F(KindA, TheFacingTestTurnsOnceWhileCoolingAndTwiceAfter) {
  row.AttackRate = 5;
  struct Case {
    float attacktime;
    float turns;
  };
  for (const Case c : {Case{0, 1}, Case{10, 2}}) {
    SCOPED_TRACE(c.attacktime);
    ChaseSpy& a = A({10, 0, 10});
    fighttest::SpyRole& player = Player({11.5f, 0, 10});
    a.roleTarget = &player.object();
    a.Attacktime = c.attacktime;
    const eng::Vector3 before = a.transform().forward();
    Steps(1);
    EXPECT_NEAR(eng::Angle(before, a.transform().forward()), c.turns * a.angleSpeed, 0.01f);
    EXPECT_NE(a.GetCurrectType(), StateTypeEnum::EA);
    eng::Destroy(a.object());
    eng::Destroy(player.object());
    Steps(1);
  }
}

// Out of range the chase destination is asked for only on frames that are
// a multiple of 20; nothing at all is decided while the entrance plays.
TEST_F(KindA, TheChaseIsRefreshedOnEveryTwentiethFrameAfterTheEntrance) {
  row.IsHide = 1;
  ChaseSpy& a = A({10, 0, 10});
  fighttest::SpyRole& player = Player({10, 0, 20});
  a.roleTarget = &player.object();
  a.myAnim->Play("Show");
  Steps(45);
  EXPECT_TRUE(a.chaseFrames.empty());
  a.myAnim->Play("Idle");
  Steps(60);
  ASSERT_EQ(a.chaseFrames.size(), 3u);
  for (int frame : a.chaseFrames) EXPECT_EQ(frame % 20, 0) << frame;
}

// In range, facing and cooled down the enemy attacks with a variant that its
// template has; a variant it lacks is reported once and skipped, and the
// cool-down starts again either way.
TEST_F(KindA, AnAttackPlaysOnlyVariantsTheTemplateHas) {
  row.AttackRate = 1;
  struct Case {
    int variants;
    std::size_t skills;
    bool attacks;
  };
  for (const Case c : {Case{2, 2, true}, Case{1, 0, false}}) {
    SCOPED_TRACE(c.skills);
    row.AttackTypeNumber = c.variants;
    ChaseSpy& a = A({10, 0, 10});
    a.enemyskills.resize(c.skills);
    fighttest::SpyRole& player = Player({10, 0, 11.5f});
    a.roleTarget = &player.object();
    a.Attacktime = 3;
    eng::LogCapture log;
    Steps(1);
    EXPECT_EQ(a.GetCurrectType() == StateTypeEnum::EA, c.attacks);
    EXPECT_LT(a.Attacktime, 0.05f);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), c.attacks ? 0u : 1u);
    a.Attacktime = 3;
    Steps(1);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), c.attacks ? 0u : 1u);
    eng::Destroy(a.object());
    eng::Destroy(player.object());
    Steps(1);
  }
}

// A zombie that has walked up to a standing player keeps swinging at its
// attack rate, and every swing lands: the clip strikes 0.45 s in, through
// a skill point ahead of the feet and above them as the templates place it.
TEST_F(KindA, AnEnemyPressedAgainstAPlayerHitsItAtItsAttackRate) {
  constexpr const char* kSwing = R"({
    "parameters": [{"name": "Move", "type": "Bool"}, {"name": "IsDead", "type": "Bool"},
                   {"name": "Attack", "type": "Trigger"}],
    "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle", "states": [
      {"name": "Idle", "loop": true, "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]}]},
      {"name": "Attack", "length": 1, "events": [{"time": 0.45, "handler": "Attack", "int": 0}],
       "transitions": [{"to": "Idle", "exitTime": 1}]}]}]})";
  row.AttackRate = 1.5f;
  row.AttackRange = 1.8f;
  row.AttackAngle = 40;
  row.AttackTypeNumber = 1;
  row.Power = 8;
  ChaseSpy& a = A({10, 0, 10});
  a.myAnim->SetController(eng::AnimatorController::Parse(kSwing, "swing"));
  eng::Object& point = Piece(a.object(), "SkillPos", true);
  point.transform().SetLocalPosition({0, 0.5f, 0.4f});
  EnemySkillArgs swing = Skill(point.transform(), 2.6f, 1);
  swing.angle = 90;
  a.enemyskills = {swing};
  fighttest::SpyRole& player = Player({10, 0, 10.8f});
  a.FindPlayerED(player.object());
  // The clip's event calls the controller's Attack, as the registered
  // operation does in the game.
  eng::RegisterAnimationEvent(a, "Attack", [&a](const eng::AnimationEventArg& e) { a.Attack(e.intValue); });
  // Swings start at 1.52, 3.04 and 4.56 s and strike 0.45 s later.
  RunSeconds(6.3f);
  EXPECT_EQ(player.hits.size(), 3u);
}

// A client's copy follows the host: facing a target in range with the
// cool-down over it neither attacks nor counts the cool-down.
TEST_F(KindA, AClientCopyDecidesNothing) {
  Network(true, false);
  row.AttackRate = 1;
  ChaseSpy& a = A({10, 0, 10});
  a.enemyskills.resize(1);
  fighttest::SpyRole& player = Player({10, 0, 11.5f});
  a.roleTarget = &player.object();
  a.Attacktime = 3;
  Steps(3);
  EXPECT_EQ(a.GetCurrectType(), StateTypeEnum::EI);
  EXPECT_FLOAT_EQ(a.Attacktime, 3);
  EXPECT_TRUE(a.chaseFrames.empty());
}

// The volley: the launcher leaves the enemy, stands at its pose and opens
// its projectiles with the row's power; the wind-up sound plays at the enemy.
TEST_F(KindA, TheShooterFiresItsLauncherWithThePower) {
  row.Power = 40;
  ChaseSpy& a = A({10, 0, 10});
  a.transform().Rotate({0, 90, 0});
  eng::Object& launcherObject = Piece(a.object(), "Launcher");
  launcherObject.transform().SetLocalPosition({0, 2, 1});
  EnemySkillA& launcher = launcherObject.AddComponent<EnemySkillA>();
  launcher.speed = 10;
  launcher.reclyTime = 3;
  eng::Object& shot = Piece(launcherObject, "Shot");
  shot.AddComponent<eng::SphereCollider>().SetIsTrigger(true);
  EnemyEffect& effect = shot.AddComponent<EnemyEffect>();
  launcher.effects.emplace_back(&effect);
  eng::Object& flash = Piece(a.object(), "Flash");
  EnemySkillArgs skill;
  skill.readyAttackAudio = "spit";
  skill.boomAudio = "pop";
  a.enemyskills = {skill};

  eng::LogCapture log;
  a.LongAttack(0);  // no launcher bound yet
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_FALSE(launcherObject.activeSelf());

  a.effect2 = &launcher;
  a.effect2R = &flash;
  a.LongAttack(0);
  EXPECT_EQ(launcherObject.transform().parent(), nullptr);
  EXPECT_TRUE(launcherObject.activeSelf());
  EXPECT_LT(eng::Distance(launcherObject.transform().position(), a.transform().position()), 1e-4f);
  EXPECT_LT(eng::Angle(launcherObject.transform().forward(), eng::vec3::right), 0.05f);
  EXPECT_TRUE(flash.activeSelf());
  EXPECT_EQ(effect.danage, 40);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].name, "spit");

  // A projectile's burst sounds where it burst; an attack the template
  // lacks sounds nothing.
  shot.transform().SetPosition({3, 1, 4});
  launcher.OpenBoomAudio(shot.transform());
  launcher.index = 4;
  launcher.OpenBoomAudio(shot.transform());
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[1].name, "pop");
  EXPECT_LT(eng::Distance(sounds[1].at, {3, 1, 4}), 1e-4f);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2u);
  eng::Destroy(launcherObject);
}

}  // namespace
}  // namespace enemyatest
