// The defence yard's client calls on another peer: towers found by their
// place's name, crates by their index, enemies by their net enemy id, and a
// crate opening that keeps the host's props where the host put them.
#include "level/prop_base.h"
#include "net/net_enemy_manager.h"
#include "tests/level/defence_fixture.h"

namespace defencetest {
namespace {

// Runs the bodies of client calls directly on the host's player object and checks what they did to
// the yard's towers and crates. Each test first calls Yard, which chooses whether this device
// hosts, and then reads two things: the yard's own state and the refusal counter. That counter is
// shared by the whole process, so the constructor clears it, and loops that expect an exact count
// per input clear it again on each pass.
class WorldDefence : public DefenceYard {
 protected:
  WorldDefence() { netcat::ResetRefusals(); }
  DefModelType& Yard(bool host) {
    // The network role is set before the panel updates, so the yard is already built up as a
    // host's or a client's.
    Network(2, host);
    UIDefModelType& panel = Panel();
    panel.UpdateEmemy();
    return Scene(panel);
  }
  static NetGamePlayer& Copy() { return *LobbyManager::Instance().serverGamePlayer; }
};

TEST_F(WorldDefence, TowerCallsNameOnePlaceUnderTowerPointAndNothingElse) {
  DefModelType& yard = Yard(false);
  // "T0/M0" starts with the name of a real tower and must still be refused, because a name has to
  // match one place and may not be a path below it.
  for (const char* name : {"../../x", "NOPE", "TowerPoint/../a", "", "T0/M0"}) {
    netcat::ResetRefusals();
    Copy().RpcTowerBad(name);
    EXPECT_EQ(netcat::RefusalCount(), 1) << name;
  }
  for (const auto& t : yard.towers) EXPECT_TRUE(t->isOK);
  Copy().RpcTowerBad("T1");
  EXPECT_TRUE(yard.towers[0]->isOK);
  EXPECT_FALSE(yard.towers[1]->isOK);
  Copy().RpcTowerOK("T1");
  EXPECT_TRUE(yard.towers[1]->isOK);
}

TEST_F(WorldDefence, TheHostsOwnTowersAreNotBrokenAgainByItsMessage) {
  DefModelType& yard = Yard(true);
  // Zero refusals matters here: the host ignores the call as its own decision, which is different
  // from rejecting a bad name.
  Copy().RpcTowerBad("T0");
  EXPECT_TRUE(yard.towers[0]->isOK);
  EXPECT_EQ(netcat::RefusalCount(), 0);
}

TEST_F(WorldDefence, ATowerShotNeedsAnEnemyKnownUnderItsNetEnemyId) {
  DefModelType& yard = Yard(false);
  DefTower& tower = *yard.towers[0];
  EnemyBase& enemy = Enemy(tower.transform().position() + eng::Vector3{3, 0, 0});
  // The enemy already stands 3 units from the tower, but id 7 is not registered yet, so the shot
  // is refused and shows no effect.
  Copy().RpcDefTowerAttack(7, "T0");
  EXPECT_EQ(netcat::RefusalCount(), 1);
  EXPECT_FALSE(tower.hitEffet->activeSelf());
  NetEnemyManager::Instance().RegisterEnemy(7, enemy);
  Copy().RpcDefTowerAttack(7, "T0");
  // The counter was not reset, so a count still at 1 means the second call was accepted.
  EXPECT_EQ(netcat::RefusalCount(), 1);
  EXPECT_TRUE(tower.hitEffet->activeSelf());
}

TEST_F(WorldDefence, CrateIndicesOutsideTheListChangeNothing) {
  DefModelType& yard = Yard(false);
  // The yard's crates are 0 and 1, so -1 and 2 test both edges. Each pass makes two calls and
  // expects two refusals.
  for (int index : {-2, -1, 2, 1000}) {
    netcat::ResetRefusals();
    Copy().RpcDefOpenSupply(index);
    Copy().RpcDefInstProp(propType::Food, 30 + index, {}, index);
    EXPECT_EQ(netcat::RefusalCount(), 2) << index;
  }
  // Longer than the opening's 0.5 s, so a delayed step started by a refused call would show up in
  // the checks below.
  Run(1);
  for (const auto& crate : yard.supplyList) EXPECT_TRUE(crate->props.empty());
  EXPECT_TRUE(Copy().allDrop.empty());
}

TEST_F(WorldDefence, AClientsCrateListsEveryPropOfTheOpeningAtTheHostsPosition) {
  DefModelType& yard = Yard(false);
  DefSupply& crate = *yard.supplyList[1];
  Copy().RpcDefInstProp(propType::Drink, 20, {5, 0, 5}, 1);  // left from an earlier opening
  Run(0.1f);
  ASSERT_EQ(crate.props.size(), 1u);
  Copy().RpcDefOpenSupply(1);
  EXPECT_TRUE(crate.props.empty()) << "emptied as the opening arrives";
  Run(0.3f);
  Copy().RpcDefInstProp(propType::Food, 21, {1, 0, 1}, 1);   // before the opening's 0.5 s
  // 0.3 + 0.4 puts the clock 0.7 s past the opening, so its delayed step has run with prop 21
  // already listed and must not have dropped it.
  Run(0.4f);
  Copy().RpcDefInstProp(propType::Ammo, 22, {2, 0, 2}, 1);   // after it
  Run(1.5f);
  ASSERT_EQ(crate.props.size(), 2u);
  EXPECT_EQ(crate.props[0]->GetComponent<PropBase>()->netPropID, 21);
  EXPECT_EQ(crate.props[0]->transform().position(), (eng::Vector3{1, 0, 1}));
  EXPECT_EQ(crate.props[1]->transform().position(), (eng::Vector3{2, 0, 2}));
  // Props 20, 21 and 22: opening the crate empties the crate's list but leaves prop 20 in the
  // table by number.
  EXPECT_EQ(Copy().allDrop.size(), 3u);
}

}  // namespace
}  // namespace defencetest
