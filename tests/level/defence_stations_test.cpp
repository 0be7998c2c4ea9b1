// The ammo station and the supply crates: refills and cool-down, crate
// hauls, the rows of the openings, reopening and the network replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/level/defence_fixture.h"
#include "tests/support/net_players.h"

namespace defencetest {
namespace {

// Tests the station and the crates in two ways. Timed tests put a player in a zone and let Run()
// carry the unlock, the opening and the cool-down. Haul tests skip the clock and call OpenOnce()
// repeatedly, reading what was drawn for the current row and stock. Opened() comes first in both,
// since the station and crates take no players until the first wave.
class DefenceStations : public DefenceYard {
 protected:
  // The first wave opens the station and the crates.
  UIDefModelType& Opened() {
    // Every call builds a new panel and scene, so tests that loop switch off the previous panel's
    // object at the end of a pass.
    UIDefModelType& panel = Panel();
    panel.UpdateEmemy();
    return panel;
  }
  RoleBase& OwnRole(int food, int drugs, int grenades) {
    // Placed far from every zone so that this role supplies the stock for a haul without starting
    // an unlock or a refill.
    RoleBase& role = Player({300, 0, 300});
    role.SetFoodNum(food);
    role.SetDrugNum(drugs);
    role.SetGrenadeNum(grenades);
    FightingObjectsManager::Instance().TheMainRole = &role;
    return role;
  }
  // The kinds of a haul, by pool name.
  static std::map<std::string, int> Haul(const DefSupply& crate) {
    // Kinds that were not drawn have no entry, and a caller's haul["drug"] then inserts and reads
    // 0, so expecting 0 works without a lookup.
    std::map<std::string, int> kinds;
    for (const auto& go : crate.props) {
      if (!go) continue;
      const std::string name = go->name();
      for (const char* kind : kKinds) {
        // rfind with position 0 matches at the start alone, so a name with something after the
        // kind still counts.
        if (name.rfind(kind, 0) == 0) ++kinds[kind];
      }
    }
    return kinds;
  }
  // Opens the crate from its unlock (calls the haul as the opening does).
  std::map<std::string, int> OpenOnce(DefSupply& crate) {
    // The old list is emptied before UpdateProp() draws, so the count covers one haul and does not
    // add up over a loop. The haul is read before Opened2() goes on with the opening.
    crate.XiPai();
    crate.props.clear();
    crate.UpdateProp();
    auto kinds = Haul(crate);
    crate.Opened2();
    // Moves to the next row and wraps after the sixth: 5 becomes 6, and 6 becomes 1.
    crate.OpenTimes = crate.OpenTimes >= 6 ? 1 : crate.OpenTimes + 1;
    return kinds;
  }
};

TEST_F(DefenceStations, StandingAtTheStationRefillsOnceThenItCoolsDownForFifteenSeconds) {
  for (bool perk : {false, true}) {
    SCOPED_TRACE(perk ? "third ammo perk" : "no perk");
    // The spy keeps counting across both passes, so the checks compare with the values at the
    // start of the pass.
    const int before = spy.ammoFull;
    const auto maxed = [this] { return std::count(spy.messages.begin(), spy.messages.end(), "AmmoMax"); };
    const auto maxedBefore = maxed();
    UIDefModelType& panel = Opened();
    if (perk) panel.GetAmmoTimeLv3();
    const float needed = perk ? 9 : 15;
    DefAmmo& station = *Scene(panel).ammo;
    EXPECT_TRUE(station.m_Collider->enabled());
    RoleBase& player = Player(station.transform().position());
    // Without the perk the refill is due at 15 s, and the checks at 14.7 s and 15.2 s enclose it.
    // The cool-down then starts at about 15 s, so 14.5 s more is still inside it and another 0.5 s
    // passes its end. The player has not moved, and the second refill falls due 15 s after that.
    Run(needed - 0.3f);
    EXPECT_EQ(spy.ammoFull, before);
    EXPECT_TRUE(panel.reloadUI->activeSelf());
    Run(0.5f);
    EXPECT_EQ(spy.ammoFull, before + 1);
    EXPECT_EQ(maxed(), maxedBefore + 1);
    EXPECT_FALSE(panel.reloadUI->activeSelf());
    EXPECT_FALSE(station.m_Collider->enabled()) << "the station closes for its cool-down";
    Run(14.5f);
    EXPECT_FALSE(station.m_Collider->enabled());
    Run(0.5f);
    EXPECT_TRUE(station.m_Collider->enabled());
    EXPECT_EQ(spy.ammoFull, before + 1);
    Run(needed + 0.3f);
    EXPECT_EQ(spy.ammoFull, before + 2) << "the player still there refills again";
    // The next pass puts its own player and panel in the same place, so the old ones are switched
    // off.
    player.object().SetActive(false);
    panel.object().SetActive(false);
    FightingObjectsManager::Instance().TheMainRole = nullptr;
  }
}

TEST_F(DefenceStations, APerkChosenMidRefillTakesEffectOnTheRunningFill) {
  UIDefModelType& panel = Opened();
  Player(Scene(panel).ammo->transform().position());
  // Ten seconds is short of the normal 15 but already past the 9 of the perk, so the refill must
  // come within the next five frames. Were the time fixed when the fill began, the count would
  // still be 0.
  Run(10);
  panel.GetAmmoTimeLv3();
  Run(0.1f);
  EXPECT_EQ(spy.ammoFull, 1);
}

TEST_F(DefenceStations, OfflineHaulsFollowThePlayersStock) {
  struct Case {
    int food, drugs, grenades;
    int drugAlways;  // 1: every haul has a drug, 0: none has, −1: either
    int grenadesExactly;
  };
  // Without drugs every haul brings one, while with 5 or 9 none comes. Two grenades are expected
  // in all four cases. The first case alone has food below 2, so the food check runs just there.
  const Case cases[] = {{0, 0, 0, 1, 2}, {3, 5, 1, 0, 2}, {3, 9, 0, 0, 2}, {3, 0, 1, 1, 2}};
  UIDefModelType& panel = Opened();
  DefSupply& crate = *Scene(panel).supply;
  for (const Case& c : cases) {
    SCOPED_TRACE("drugs " + std::to_string(c.drugs) + ", grenades " + std::to_string(c.grenades));
    RoleBase& role = OwnRole(c.food, c.drugs, c.grenades);
    // Thirty openings go through the six rows five times, so each stock case meets every row.
    for (int i = 0; i < 30; ++i) {
      auto haul = OpenOnce(crate);
      EXPECT_EQ(haul["ammo"], 1);
      if (c.food < 2) {
        EXPECT_EQ(haul["food"], 1);
      }
      EXPECT_EQ(haul["drug"], c.drugAlways);
      EXPECT_EQ(haul["grenade"], c.grenadesExactly);
    }
    role.object().SetActive(false);
  }
}

TEST_F(DefenceStations, NetworkHaulsGiveTheFiveStaplesByPlayerCountAndOneHostUsesItsOwnStock) {
  for (int players : {1, 2, 3, 4}) {
    SCOPED_TRACE(std::to_string(players) + " players");
    // Comes before Opened(), so that the panel starts as a network game with this number of
    // players.
    Network(players);
    UIDefModelType& panel = Opened();
    DefSupply& crate = *Scene(panel).supplyList[0];
    RoleBase& host = OwnRole(0, 0, 0);
    // Registers the host's role under id 1, so that its empty stock can be found through the
    // lobby. With 0 food and 0 grenades, both low-stock rules apply in every opening.
    LobbyManager::Instance().netGamePlayerDic[eng::NetworkInstanceId{1}] = &TestGamePlayer(
        eng::NetworkInstanceId{1}, eng::Ref<eng::Object>(host.object()));
    for (int i = 0; i < 20; ++i) {
      // The staples must come once or twice, and a drug at most once. For grenades just the lower
      // bound is checked.
      auto haul = OpenOnce(crate);
      EXPECT_GE(haul["ammo"], 1);
      EXPECT_GE(haul["drink"], 1);
      EXPECT_GE(haul["battery"], 1);
      EXPECT_GE(haul["food"], 1) << "food below 2 always comes";
      EXPECT_GE(haul["grenade"], 1) << "fewer than 3 grenades always bring one";
      EXPECT_LE(haul["drug"], 1);
      for (const char* kind : {"food", "drink", "battery", "ammo"}) EXPECT_LE(haul[kind], 2) << kind;
    }
    host.object().SetActive(false);
    panel.object().SetActive(false);
    // Otherwise the next pass would still find this pass's host in the dictionary.
    LobbyManager::Instance().netGamePlayerDic.clear();
  }
}

TEST_F(DefenceStations, OpeningsFollowTheirSixRowsAndTheSeventhIsTheFirstAgain) {
  UIDefModelType& panel = Opened();
  DefSupply& crate = *Scene(panel).supply;
  OwnRole(3, 9, 9);
  for (int opening = 1; opening <= 7; ++opening) {
    SCOPED_TRACE(opening);
    const int row = opening == 7 ? 1 : opening;
    // Read before OpenOnce(), which advances it. The seventh round expects row 1 and so tests the
    // wrap.
    EXPECT_EQ(crate.OpenTimes, row);
    auto haul = OpenOnce(crate);
    const int battery = haul["battery"], drink = haul["drink"];
    // Batteries and drinks of each row; rows 3, 4 and 6 depend on a coin.
    const bool fits[] = {false,
                         battery == 1 && drink == 0,
                         battery == 0 && drink == 1,
                         battery >= 1 && battery + drink == 2,
                         battery + drink == 1,
                         battery == 1 && drink == 1,
                         (battery == 2 && drink == 0) || (battery == 0 && drink == 2)};
    // Rows start at 1, so entry 0 is a placeholder. Row 3 accepts two batteries or one of each but
    // not two drinks; row 6 accepts two of a kind but not one of each.
    EXPECT_TRUE(fits[row]) << battery << " batteries, " << drink << " drinks";
  }
}

TEST_F(DefenceStations, ACrateOpensAfterTheUnlockTimeAndReopensThirtySecondsLaterClearingItsHaul) {
  eng::LogCapture log;
  UIDefModelType& panel = Opened();
  DefSupply& crate = *Scene(panel).supply;
  OwnRole(3, 9, 9);
  RoleBase& player = Player(crate.transform().position());
  // The unlock takes 15 s, so the crate is closed at 14.8 s and open at 15.2 s. The haul is
  // checked at 16 s, which leaves time for it to appear after the opening.
  Run(14.8f);
  EXPECT_FALSE(crate.startOpen);
  EXPECT_TRUE(Shown(crate.supplyUI));
  Run(0.4f);
  EXPECT_TRUE(crate.startOpen);
  Run(0.8f);
  ASSERT_FALSE(crate.props.empty());
  EXPECT_FALSE(crate.m_Collider->enabled());
  EXPECT_FALSE(Shown(crate.supplyUI));
  EXPECT_TRUE(log.Contains("Defence: crate \"Supply\" opened (opening 1), haul: ammo"));
  // A copy, because reopening empties the crate's own list and the test must still reach the items
  // to see them hidden.
  std::vector<eng::Ref<eng::Object>> haul = crate.props;
  for (const auto& go : haul) {
    ASSERT_TRUE(go);
    EXPECT_TRUE(go->activeSelf());
    bool onAPoint = false;
    for (const auto& p : crate.points) onAPoint = onAPoint || p->transform().position() == go->transform().position();
    EXPECT_TRUE(onAPoint);
  }
  // Moved away so that the reopened crate does not at once begin another unlock.
  player.transform().SetPosition({300, 0, 300});
  // Brings the clock to 44.5 s, 29.5 s after the opening; one more second passes the 30 s limit.
  Run(28.5f);
  EXPECT_TRUE(crate.startOpen);
  EXPECT_TRUE(haul.front()->activeSelf());
  Run(1);
  EXPECT_FALSE(crate.startOpen);
  EXPECT_TRUE(crate.m_Collider->enabled());
  EXPECT_TRUE(crate.props.empty());
  for (const auto& go : haul) EXPECT_FALSE(go->activeSelf()) << "back in its pool";
}

TEST_F(DefenceStations, InAFourPlayerGameACrateReopensAfter150SecondsWithTheSupplyMessage) {
  Network(4);
  UIDefModelType& panel = Opened();
  panel.aSupply = "full again";
  DefSupply& crate = *Scene(panel).supplyList[1];
  EXPECT_EQ(crate.netOkOpenTime, 150);
  RoleBase& player = Player(crate.transform().position(), 3);
  Run(15.2f);
  ASSERT_TRUE(crate.startOpen);
  EXPECT_EQ(spy.openedCrates, std::vector<int>{1});
  player.transform().SetPosition({300, 0, 300});
  // The crate opened at about 15 s. This reaches 164.2 s, some 149 s later, and the next 1.5 s
  // passes the limit of 150. The message needs a little longer to appear, hence the last 1.2 s.
  Run(149.0f);
  EXPECT_TRUE(crate.startOpen);
  for (const auto& slot : panel.towerTexts) EXPECT_FALSE(slot->object().activeSelf());
  Run(1.5f);
  EXPECT_FALSE(crate.startOpen);
  Run(1.2f);
  EXPECT_EQ(panel.towerTexts[0]->text, "full again");
}

TEST_F(DefenceStations, ADownPlayerNeitherStartsNorKeepsAnUnlock) {
  Network(2);
  UIDefModelType& panel = Opened();
  DefSupply& crate = *Scene(panel).supplyList[0];
  RoleBase& down = Player(crate.transform().position(), 1);
  // This player stays in the zone throughout but must not count. The second player starts the
  // unlock alone, and when that one goes down as well the zone has two colliders and nobody who
  // counts.
  down.netDie = true;
  Run(1);
  EXPECT_FALSE(crate.supply);
  EXPECT_FALSE(Shown(crate.supplyUI));
  RoleBase& up = Player(crate.transform().position(), 2);
  Run(5);
  EXPECT_TRUE(crate.supply);
  up.netDie = true;
  Run(0.1f);
  EXPECT_FALSE(crate.supply) << "the unlock stops once nobody standing there is up";
  EXPECT_TRUE(crate.netGamePlayerDic.empty());
  // Longer than a full unlock of 15 s, so progress that ran on in secret would show as an opening.
  Run(20);
  EXPECT_FALSE(crate.startOpen);
}

TEST_F(DefenceStations, ReplaysCheckTheCrateTheKindAndTheId) {
  Network(2, false);
  UIDefModelType& panel = Opened();
  DefModelType& scene = Scene(panel);
  eng::LogCapture log;
  // The scene has two network crates, so 2 and -1 lie just outside the valid indices. The item
  // calls then break one rule each: crate 5, kind 6, kind -1 and id 0.
  scene.NetOpenSupply(2);
  scene.NetOpenSupply(-1);
  scene.NetInstProp(5, 0, 10, {0, 0, 0});
  scene.NetInstProp(0, 6, 10, {0, 0, 0});
  scene.NetInstProp(0, -1, 10, {0, 0, 0});
  scene.NetInstProp(0, 2, 0, {0, 0, 0});
  EXPECT_TRUE(log.Contains("道具生成错误"));
  EXPECT_TRUE(scene.supplyList[0]->props.empty());
  scene.NetInstProp(1, 3, 10, {1, 2, 3});
  DefSupply& crate = *scene.supplyList[1];
  ASSERT_EQ(crate.props.size(), 1u);
  EXPECT_EQ(crate.props[0]->transform().position(), (eng::Vector3{1, 2, 3}));
  EXPECT_EQ(LobbyManager::Instance().serverGamePlayer->allDrop.count(10), 1u);
  // Same id as the item just placed. Ids of items in play are kept in the game player's `allDrop`,
  // so the repeat adds nothing.
  scene.NetInstProp(1, 3, 10, {1, 2, 3});
  EXPECT_EQ(crate.props.size(), 1u) << "an id already in play is dropped";
  EXPECT_TRUE(log.Contains("already in play"));

  const int before = crate.OpenTimes;
  // The crate still holds the item placed above, so the empty list afterwards also shows that the
  // opening cleared it.
  scene.NetOpenSupply(1);
  Run(0.6f);
  EXPECT_EQ(crate.OpenTimes, before + 1) << "a replayed opening advances the row";
  EXPECT_TRUE(crate.props.empty()) << "only the host chooses a haul";
}

}  // namespace
}  // namespace defencetest
