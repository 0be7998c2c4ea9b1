// Monsters of the actor layer: made from their row, answering their tree,
// dying once per spawn, and the registry's loop that shows and ticks them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/kv_monster.h"
#include "actors/kv_player.h"
#include "app/data/data_center.h"
#include "effects/hp_bar.h"
#include "effects/skill_view.h"
#include "engine/base/log.h"
#include "foundation/kv_processor.h"
#include "tests/actors/actor_fixture.h"

namespace {

using actortest::ActorFixture;
// Builds monsters from a row of stats and a behaviour tree, then checks their stats, tree
// conditions, action changes, death and the registry's loop. Spawn puts each one through OnSpawn,
// Create with the row and EnterScene, in that order, and then enters it in the registry's two
// lists. The tree is looked up in DataCenter under the row's AICfgId, so the fixture fills AIDic
// before a test spawns anything. A test that wants a different monster changes the shared row
// first. The last test drives the monsters through events and the processor's physics tick rather
// than by calling them directly.
constexpr int kRoot = 0, kLeaf = 4;

class Monsters : public ActorFixture {
 protected:
  Monsters() {
    // A tree that only idles.
    BehaviourTreeItemCfg idler{"idler", "idler", {{0, 0, kRoot, 0, 0, "root"}, {1, 0, kLeaf, 6, 0, "idle"}}};
    // AIDic has to be emplaced before the next line, which dereferences it to add the tree. The
    // key must equal the row's AICfgId; one test breaks that match on purpose.
    DataCenter::Instance().AIDic.emplace();
    (*DataCenter::Instance().AIDic)["idler"] = idler;
    row.Name = "Walker";
    row.Hp = 40;
    // The row holds the speed in tenths: 35 here is read back as 3.5 by the first test.
    row.MoveSpeed = 35;
    row.Power = 7;
    row.AttackRange = 3;
    row.AttackRate = 2;
    row.TrackDis = 12;
    row.HpOffset = 0.5f;
    row.AICfgId = "idler";
    row.SkillList = {"Bite"};
  }
  // DataCenter is a singleton that outlives the fixture, so the tree table is dropped here to keep
  // it out of the next test.
  ~Monsters() override { DataCenter::Instance().AIDic.reset(); }

  // The data is a std::any so that a test can pass something that is not a row. The death test
  // depends on both list entries made here, because it expects OnDead to take the monster out of
  // each.
  KvMonster& Spawn(eng::Vector3 pos, const std::any& data) {
    eng::Object& o = engine.CreateObject("Walker");
    KvMonster& m = o.AddComponent<KvMonster>();
    m.OnSpawn({});
    m.Create(data);
    m.EnterScene(nextGuid++, pos, {0, 0, 0});
    registry().allCharList.push_back(eng::Ref<KvCharacter>(&m));
    registry().monsterList.push_back(&m);
    return m;
  }
  // Passes the fixture's row as it stands at the moment of the call, so changes made to it
  // beforehand take effect.
  KvMonster& Spawn(eng::Vector3 pos = {0, 0, 0}) { return Spawn(pos, row); }

  MonsterArgs row;
};

// Create and EnterScene leave the monster invincible in its Create state; StartDisplay is the step
// that ends both.
TEST_F(Monsters, AreMadeFromTheirRowAndStayInvincibleUntilShown) {
  KvMonster& m = Spawn();
  EXPECT_EQ(m.MinAtkRange(), 3);
  EXPECT_EQ(m.MaxAtkRange(), 3);
  EXPECT_FLOAT_EQ(m.MoveSpeed(), 3.5f);
  EXPECT_EQ(m.Hp(), 40);
  EXPECT_EQ(m.MaxHp(), 40);
  EXPECT_EQ(m.Attack, 7);
  EXPECT_EQ(m.Vision, 12);
  EXPECT_EQ(m.Camp, CampType::Evil);
  EXPECT_EQ(m.CurState, ObjectLifeCycle::Create) << "placing it does not make it EnterScene";
  EXPECT_TRUE(m.IsInvincible);
  ASSERT_TRUE(m.btProc);
  ASSERT_TRUE(m.MySkillAction);
  EXPECT_EQ(m.MySkillAction->skillList, std::vector<std::string>{"Bite"});
  EXPECT_EQ(m.skillActionGo->transform().parent(), registry().SkillViewRoot.get());
  EXPECT_EQ(m.object().name(), "Walker_" + std::to_string(m.creationId()));
  ASSERT_TRUE(m.myHpBar);
  EXPECT_TRUE(m.myHpBar->object().activeSelf());
  EXPECT_EQ(m.myHpBar->kind, HpBarType::Enemy);
  EXPECT_EQ(m.myHpBar->fill, 1);

  m.StartDisplay();
  EXPECT_FALSE(m.IsInvincible);
  EXPECT_EQ(m.CurState, ObjectLifeCycle::Running);
}

// A string inside the std::any is not a MonsterArgs, so the first monster ends up with no row, no
// tree and zero health. The second has a valid row and lacks only the tree.
TEST_F(Monsters, CreationIsRefusedWithoutItsRowOrItsTree) {
  eng::LogCapture log;
  KvMonster& noRow = Spawn({0, 0, 0}, std::string("not a row"));
  EXPECT_FALSE(noRow.myArgs);
  EXPECT_FALSE(noRow.btProc);
  EXPECT_EQ(noRow.Hp(), 0) << "no stats without a row";
  row.AICfgId = "missing";
  KvMonster& noTree = Spawn();
  EXPECT_FALSE(noTree.btProc);
  EXPECT_TRUE(log.Contains("no behaviour tree configuration \"missing\"", eng::LogLevel::Error));
  // Ticking them is harmless.
  noRow.Process(0.02f);
  noTree.Process(0.02f);
}

TEST_F(Monsters, AnswerTheirTreesConditions) {
  KvMonster& m = Spawn();
  KvCharacter& target = Make("target", {0, 0, 3}, CampType::Justice, 10);
  using C = ConditionType;
  EXPECT_TRUE(m.CheckPrecondition(C::NoTarget));
  EXPECT_FALSE(m.CheckPrecondition(C::Hastarget));
  EXPECT_TRUE(m.CheckPrecondition(C::HasEnemyInAtkRange)) << "within vision, 12";
  m.SetAtkTarget(&target);
  struct Case {
    float targetZ;
    bool inRange;
  };
  // Both bounds are the attack range: only exactly 3 is in range.
  for (const Case c : {Case{3, true}, Case{2.9f, false}, Case{3.1f, false}}) {
    SCOPED_TRACE(c.targetZ);
    target.transform().SetPosition({0, 0, c.targetZ});
    EXPECT_EQ(m.CheckPrecondition(C::TargetInAtkRange), c.inRange);
    EXPECT_EQ(m.CheckPrecondition(C::TargetNotInAtkRange), !c.inRange);
  }
  EXPECT_TRUE(m.CheckPrecondition(C::Hastarget));
  EXPECT_TRUE(m.CheckPrecondition(C::NoBlockTowardTarget));
  EXPECT_FALSE(m.CheckPrecondition(C::HasBlockTowardTarget));
  EXPECT_FALSE(m.CheckPrecondition(C::HpIsZero));
  EXPECT_TRUE(m.CheckPrecondition(C::None));
  target.SetHp(0);
  // The target is still assigned here; NoTarget turns true from the target's health alone.
  EXPECT_TRUE(m.CheckPrecondition(C::NoTarget)) << "a dead target is no target";
  m.SetHp(0);
  EXPECT_TRUE(m.CheckPrecondition(C::HpIsZero));

  // The attack and patrol clocks start with their actions.
  engine.RunFrames(150, 0.02f);  // 3 s of game time
  EXPECT_TRUE(m.CheckPrecondition(C::AtkDeltaFull));
  m.HandleAction(ActionType::Attack, [](bool) {}, {});
  // Handling the attack restarts its clock at once: the condition that held a moment ago is false
  // with no frame run in between.
  EXPECT_FALSE(m.CheckPrecondition(C::AtkDeltaFull));
  EXPECT_FALSE(m.CheckPrecondition(C::PatrolDeltaFull)) << "3 s is less than 5";
}

TEST_F(Monsters, ReuseOnlyTheirIdleActionAndGiveANewActionItsFirstTickAtOnce) {
  KvMonster& m = Spawn();
  const std::shared_ptr<BaseAction> idle = m.curAction;
  std::vector<bool> heard;
  m.HandleAction(ActionType::Idle, [&](bool ok) { heard.push_back(ok); }, {});
  EXPECT_EQ(m.curAction, idle);
  m.HandleAction(ActionType::Patrol, [](bool) {}, {});
  // Holding the old actions in shared pointers keeps them alive, so a new action cannot be
  // allocated at the same address and pass for the old one in the comparison below.
  const std::shared_ptr<BaseAction> patrol = m.curAction;
  EXPECT_EQ(m.prevAction, idle);
  m.HandleAction(ActionType::Patrol, [](bool) {}, {});
  EXPECT_NE(m.curAction, patrol);
  EXPECT_TRUE(heard.empty()) << "a replaced action is not ended";

  // Shown, the tree asks for idle in the same tick that ticks it.
  m.StartDisplay();
  // One tick is enough for three things: the tree asks for idle, the kept idle action replaces the
  // patrol, and it gets its first update.
  m.Process(0.02f);
  EXPECT_EQ(m.curAction, idle);
  EXPECT_TRUE(idle->inRunning);
}

// Takes one monster through two lives. Dead must hold a single handler in each, since a handler
// added again at every respawn would handle the second death twice.
TEST_F(Monsters, DieOncePerSpawnAndLeaveTheRegistry) {
  KvMonster& m = Spawn();
  KvMonster& other = Spawn({5, 0, 0});
  int drops = 0;
  // Added once, before the first death, and still called in the second life, so OnUnSpawn has to
  // leave Drop alone.
  m.Drop.push_back(KvMonster::DropHandler([&drops](eng::Transform*, const MonsterArgs&) { ++drops; }));
  for (int life = 0; life < 2; ++life) {
    SCOPED_TRACE(life);
    if (life > 0) {
      // The first death removed the monster from both lists, so the second life has to enter it
      // again. Create is not repeated.
      m.OnUnSpawn();
      m.OnSpawn({});
      registry().allCharList.push_back(eng::Ref<KvCharacter>(&m));
      registry().monsterList.push_back(&m);
    }
    ASSERT_EQ(m.Dead.size(), 1u);
    m.OnDead();
    EXPECT_EQ(m.CurState, ObjectLifeCycle::Dead);
    EXPECT_FALSE(m.myHpBar->object().activeSelf());
    EXPECT_EQ(registry().monsterList.size(), 1u);
    EXPECT_EQ(registry().monsterList.front().get(), &other);
    EXPECT_EQ(registry().allCharList.size(), 1u);
  }
  EXPECT_EQ(drops, 2);
}

TEST_F(Monsters, RefuseToBeHitByName) {
  KvMonster& m = Spawn();
  eng::LogCapture log;
  m.DoDamage(1, 10, "Walker", 0, 0, 0);
  // The logged text says that a monster cannot hit a monster. The blow is refused whole, so the
  // health stays at the row's 40.
  EXPECT_TRUE(log.Contains("怪物不能打怪物", eng::LogLevel::Error));
  EXPECT_EQ(m.Hp(), 40);
}

TEST_F(Monsters, TheRegistryShowsTicksAndStopsThemOnceThePlayerIsMade) {
  KvMonster& a = Spawn();
  KvMonster& b = Spawn({5, 0, 0});
  eng::Object& po = engine.CreateObject("Player");
  KvPlayer& player = po.AddComponent<KvPlayer>();
  eng::LogCapture log;  // a player without a weapon
  player.Create(std::any());
  // Set before the event goes out, because once it has been handled this player must be the last
  // entry of allCharList.
  registry().TheMainPlayer = &player;

  KvEventCenter::Instance().SendEvent(ev::OnMainPlayerCreated);
  EXPECT_EQ(registry().allCharList.back().get(), &player);
  EXPECT_EQ(a.CurState, ObjectLifeCycle::Create);
  // This is 1.1 s of game time. The event does not show the monsters at once, as the check above
  // finds them still in Create; they come up somewhere within these frames.
  engine.RunFrames(55, 0.02f);
  EXPECT_EQ(a.CurState, ObjectLifeCycle::Running);
  EXPECT_EQ(b.CurState, ObjectLifeCycle::Running);
  EXPECT_EQ(player.CurState, ObjectLifeCycle::Running);
  EXPECT_TRUE(registry().IsRunning());

  // The loop runs on the processor's physics list: the tree starts idling.
  KvProcessor::Instance().TickPhysics(0.02f);
  EXPECT_TRUE(a.curAction->inRunning);

  KvEventCenter::Instance().SendEvent(ev::EndFighting);
  EXPECT_FALSE(registry().IsRunning());
  EXPECT_EQ(a.CurState, ObjectLifeCycle::Holdon);
  EXPECT_EQ(b.CurState, ObjectLifeCycle::Holdon);
  // No longer ticked.
  a.curAction->inRunning = false;
  // The flag was cleared by hand, so a tick that still reached the monster would show as the flag
  // going back to true, as it did before the fight ended.
  KvProcessor::Instance().TickPhysics(0.02f);
  EXPECT_FALSE(a.curAction->inRunning);
}

}  // namespace
