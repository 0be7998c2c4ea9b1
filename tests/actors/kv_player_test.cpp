// Player actors: their weapon, their own aiming and shooting, the actions
// they take, and walking by input.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/actors_components.h"
#include "actors/kv_player.h"
#include "actors/kv_weapon.h"
#include "actors/move_action.h"
#include "actors/weapon_mgr.h"
#include "app/data/data_center.h"
#include "effects/hp_bar.h"
#include "effects/skill_view.h"
#include "engine/base/log.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "tests/actors/actor_fixture.h"
#include "tests/support/asset_folder.h"

namespace {

using actortest::ActorFixture;

// Makes players with and without a weapon and checks their shooting, target search, action
// requests, walking and death. The fixture lays out what a weapon needs: a prefab file, the
// component it names, the weapon manager and two configuration tables. MakePlayer creates and
// places the actor, gives it 100 health and registers it. The tests then call Process with chosen
// time steps, so the timers advance by known amounts, and run engine frames only for the turn and
// the layer fade.
class Players : public ActorFixture {
 protected:
  Players() {
    // Makes the component types known by name, so that the KvWeapon named in the prefab text below
    // can be created when the prefab is loaded.
    RegisterActorsComponents(engine.Module<eng::ComponentRegistry>());
    assets.Write("Weapon/Prefabs/AK.prefab", R"({"components": [{"type": "KvWeapon"}]})");
    engine.Module<eng::Resources>().SetRoot(assets.root());
    WeaponMgr::Instance().Init();
    DataCenter& data = DataCenter::Instance();
    data.WeaponCfgDic.emplace();
    (*data.WeaponCfgDic)[1].Name = "AK";
    data.WeaponDataDic.emplace();
    WeaponDataItem level;
    level.SkillId = "Fire";
    level.Speed = 0.3f;
    (*data.WeaponDataDic)[1001] = level;
  }
  // Both tables sit in the DataCenter singleton and would otherwise carry over into the next test.
  ~Players() override {
    DataCenter::Instance().WeaponCfgDic.reset();
    DataCenter::Instance().WeaponDataDic.reset();
  }

  KvPlayer& MakePlayer(const std::any& data) {
    eng::Object& o = engine.CreateObject("Player");
    KvPlayer& p = o.AddComponent<KvPlayer>();
    p.Create(data);
    p.EnterScene(nextGuid++, {0, 0, 0}, {0, 0, 0});
    // Health is given by hand because a player with 0 health does not shoot, and the timer tests
    // need one that does.
    p.SetMaxHp(100);
    p.SetHp(100);
    registry().allCharList.push_back(eng::Ref<KvCharacter>(&p));
    return p;
  }
  // With this record the player gets weapon entry 1 and level entry 1001, and through them the
  // Fire skill and the 0.3 s between shots that the tests count on.
  KvPlayer& MakeArmedPlayer() { return MakePlayer(PlayerCreateData{0, 0, 1, 1}); }

  testsupport::AssetFolder assets;
};

TEST_F(Players, AreMadeWithTheirWeaponSkillAndBar) {
  KvPlayer& p = MakeArmedPlayer();
  EXPECT_TRUE(p.IsMainPlayer);
  EXPECT_EQ(p.Camp, CampType::Justice);
  EXPECT_EQ(p.Vision, 100);
  ASSERT_TRUE(p.MyWeapon);
  EXPECT_GE(p.MyWeapon->Guid, 0);
  // Comes from the level's Speed, just as the skill below comes from its SkillId.
  EXPECT_FLOAT_EQ(p.shotCd, 0.3f);
  ASSERT_TRUE(p.MySkillAction);
  EXPECT_EQ(p.MySkillAction->skillList, std::vector<std::string>{"Fire"});
  ASSERT_TRUE(p.myHpBar);
  EXPECT_EQ(p.myHpBar->kind, HpBarType::MainPlayer);
}

TEST_F(Players, WithoutACreationRecordOrWeaponConfigurationTheyAreUnarmedAndLogged) {
  struct Case {
    const char* what;
    std::any data;
  };
  // The fixture configures weapon 1 only, so a record asking for weapon 9 finds nothing.
  const Case cases[] = {{"no record", std::any()}, {"an unknown weapon", PlayerCreateData{0, 0, 9, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, opened before the player is made: it catches the error of
    // Create, and the first case's error cannot satisfy the second.
    eng::LogCapture log;
    KvPlayer& p = MakePlayer(c.data);
    EXPECT_FALSE(p.MyWeapon);
    EXPECT_TRUE(log.Contains("without a weapon", eng::LogLevel::Error));
    p.Process(1);  // a shot with nothing to cast
  }
}

TEST_F(Players, TheShotTimerKeepsItsOvershoot) {
  KvPlayer& p = MakeArmedPlayer();
  // Ticks of 0.2 s against shots every 0.3 s: 10 shots in 3 s, not the 7
  // (one every other tick, 0.4 s) a reset timer would give.
  for (int i = 0; i < 15; ++i) p.Process(0.2f);
  // In round numbers, the second tick brings the timer to 0.4, fires and keeps 0.1; the third
  // brings it to 0.3 and fires again. That is two shots in three ticks, so 15 ticks give 10.
  EXPECT_EQ(p.MySkillAction->casts.size(), 10u);
  EXPECT_EQ(p.MySkillAction->casts.front(), "Fire");
}

TEST_F(Players, SearchForATargetOncePerSecondAndOnlyWhileAlive) {
  KvPlayer& p = MakeArmedPlayer();
  KvCharacter& enemy = Make("enemy", {0, 0, 20}, CampType::Evil, 10);
  // Quarter seconds add up without rounding error, so the timer stands at exactly 1 here and the
  // check tests the bound itself.
  for (int i = 0; i < 4; ++i) p.Process(0.25f);
  EXPECT_EQ(p.AtkTarget(), nullptr) << "exactly one second is not past it";
  p.Process(0.25f);
  EXPECT_EQ(p.AtkTarget(), &enemy);
  enemy.SetHp(0);
  p.Process(0.25f);
  EXPECT_EQ(p.AtkTarget(), &enemy) << "kept until the next search";
  // The search at 1.25 s left 0.25 on the timer, so the fourth tick after it reaches 1.25 and
  // searches again. A timer set back to zero would stand at exactly 1 and still keep the dead
  // enemy.
  for (int i = 0; i < 3; ++i) p.Process(0.25f);
  EXPECT_EQ(p.AtkTarget(), nullptr);

  const std::size_t shots = p.MySkillAction->casts.size();
  p.SetHp(0);
  // Five seconds are far beyond the 0.3 s between shots, so a living player would have cast
  // something.
  p.Process(5);
  EXPECT_EQ(p.MySkillAction->casts.size(), shots) << "the dead do not shoot";
}

TEST_F(Players, IgnoreARequestForTheActionTheyAreRunning) {
  KvPlayer& p = MakeArmedPlayer();
  ASSERT_EQ(p.curAction->Type, ActionType::Idle) << "made already idling";
  std::vector<bool> heard;
  p.HandleAction(ActionType::Idle, [&](bool ok) { heard.push_back(ok); }, {});
  for (int i = 0; i < 100; ++i) p.Process(0.02f);
  EXPECT_TRUE(heard.empty());

  p.HandleAction(ActionType::LockTarget, [&](bool ok) { heard.push_back(ok); }, {});
  EXPECT_EQ(p.curAction->Type, ActionType::LockTarget);
  // This callback stores the opposite value. The lock ends unsuccessfully, with no enemy around,
  // so a lone false can only come from the first request; had the second taken its place, the list
  // would hold true.
  p.HandleAction(ActionType::LockTarget, [&](bool ok) { heard.push_back(!ok); }, {});
  for (int i = 0; i < 12; ++i) p.Process(0.02f);
  EXPECT_EQ(heard, std::vector<bool>{false}) << "only the first request reports";
}

TEST_F(Players, WalkAlongTheirInputUntilItIsReleased) {
  KvPlayer& p = MakeArmedPlayer();
  p.SetMoveSpeed(5);
  std::vector<bool> heard;
  p.HandleAction(ActionType::Move, [&](bool ok) { heard.push_back(ok); }, {});
  ASSERT_NE(dynamic_cast<MoveAction*>(p.curAction.get()), nullptr);
  p.MoveX = 1;
  engine.RunFrame(0.1f);  // a frame time for the turn
  for (int i = 0; i < 20; ++i) p.Process(0.02f);
  EXPECT_GT(p.transform().forward().x, 0.9f) << "turned towards +x";
  EXPECT_TRUE(heard.empty());
  // Not quite zero, yet it counts as released. The walk then reports false, although that is its
  // ordinary end.
  p.MoveX = 0.005f;
  p.Process(0.02f);
  EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(Players, DyingStopsTheirFadesAndHidesTheBar) {
  KvPlayer& p = MakeArmedPlayer();
  // Starts a fade that is still under way when the player dies on the next line.
  p.SetLayerWeight(1, 1);
  p.OnDead();
  EXPECT_EQ(p.CurState, ObjectLifeCycle::Dead);
  EXPECT_FALSE(p.myHpBar->object().activeSelf());
  engine.RunFrames(20, 0.02f);  // a stopped fade touches nothing
}

}  // namespace
