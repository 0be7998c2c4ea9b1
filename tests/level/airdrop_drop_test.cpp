// The airdrop spawner: when the clock may drop, which areas may take a
// crate, what a drop places and tells the clients, and how a client checks
// the host's word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/level/airdrop_fixture.h"
#include "tests/support/net_players.h"

namespace airdroptest {
namespace {

// Exercises the airdrop spawner from both ends of a match: on the host, live crates, qualifying
// areas and a free crate decide whether a drop happens, and on a client an area name and a point
// index are checked before a crate is placed. The tests write the spawner's public state directly,
// make one call, then read back that state, the events the hub heard or the log. Network mode,
// lobby players, live count and last drop point have to be set before the call, because its answer
// depends on them.
class AirdropDrop : public AirdropLevel {};

// The live count is held against a limit that moves with mode and players: in single play one live
// crate already blocks the clock, one network player may still drop with 2 live and three players
// with 3, but four may not with 4. Five players are blocked at 1, as in single play.
TEST_F(AirdropDrop, TheClockMayDropByModePlayersAndLiveCrates) {
  struct Case {
    bool net;
    int players, live;
    bool may;
  };
  const Case cases[] = {
      {false, 0, 0, true}, {false, 0, 1, false}, {true, 1, 2, true},  {true, 2, 3, false}, {true, 3, 3, true},
      {true, 4, 4, false}, {true, 5, 0, true},   {true, 5, 1, false}, {true, 0, 0, true},
  };
  Player({0, 0, 0});
  SupplyFactory& factory = Factory({});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players, " + std::to_string(c.live) + " live");
    // The lobby outlives a row, so it is emptied first; distinct ids from 1 upwards then give one
    // entry per player.
    LobbyManager::Instance().netGamePlayerDic.clear();
    for (int i = 0; i < c.players; ++i) {
      LobbyManager::Instance().netGamePlayerDic[eng::NetworkInstanceId{static_cast<std::uint32_t>(i + 1)}] =
          &TestGamePlayer();
    }
    Network(c.net, true);
    factory.currectSupplyNumber = c.live;
    EXPECT_EQ(factory.isDrop(), c.may);
  }
}

// A first drop asks only for a free area at least 250 from the player. A later one must also lie
// at least 250 from the last drop and have 15 enemies around it, a demand that three failed hours
// lift. Near mode swaps the player distance for a band from 100 to 250, both ends included.
TEST_F(AirdropDrop, AreasQualifyByDistanceUseAndTheCrowdAroundThem) {
  struct Case {
    const char* what;
    eng::Vector3 area;
    bool near, dropBefore;
    int enemies, failedHours;
    bool inUse, qualifies;
  };
  // The player stands at the origin; an earlier drop was at (-300, 0, 0).
  const Case cases[] = {
      {"first drop, far, nobody near", {300, 0, 0}, false, false, 0, 0, false, true},
      {"first drop, too close", {249, 0, 0}, false, false, 20, 0, false, false},
      {"exactly 250 away", {250, 0, 0}, false, false, 0, 0, false, true},
      {"in use", {300, 0, 0}, false, false, 0, 0, true, false},
      {"later drop with 15 enemies", {300, 0, 0}, false, true, 15, 0, false, true},
      {"later drop with 14 enemies", {300, 0, 0}, false, true, 14, 2, false, false},
      {"14 enemies after three failed hours", {300, 0, 0}, false, true, 14, 3, false, true},
      {"near mode, 99 away", {99, 0, 0}, true, false, 0, 0, false, false},
      {"near mode, 100 away", {100, 0, 0}, true, false, 0, 0, false, true},
      {"near mode, 250 away", {0, 0, 250}, true, false, 0, 0, false, true},
      {"near mode, 251 away", {0, 0, 251}, true, false, 0, 0, false, false},
      {"later drop 249 from the last", {-300, 0, 249}, false, true, 15, 0, false, false},
      {"later drop exactly 250 from the last", {-300, 0, 250}, false, true, 15, 0, false, true},
  };
  Player({0, 0, 0});
  eng::Object& last = engine.CreateObject("LastDrop");
  last.transform().SetPosition({-300, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SupplyFactory& factory = Factory({c.area});
    factory.spbps[0]->isUse = c.inUse;
    // An unset lastPoint is what makes a row a first drop; the object at x = -300 exists in each
    // row but has no say until it is assigned here.
    if (c.dropBefore) factory.lastPoint = last.transform();
    std::vector<eng::Object*> crowd;
    for (int i = 0; i < c.enemies; ++i) {
      eng::Object& enemy = engine.CreateObject("Enemy");
      enemy.SetLayer(fighttest::kEnemyLayer);
      // The enemies stand in five columns 3 apart, 90 to about 91 from the area, so this also pins
      // that the crowd count reaches that far.
      enemy.transform().SetPosition(c.area + eng::Vector3{static_cast<float>(i % 5) * 3, 0, 90});
      enemy.AddComponent<eng::BoxCollider>();
      crowd.push_back(&enemy);
    }
    // The factory has a single area, so the candidate list holds one entry or none.
    EXPECT_EQ(factory.Candidates(c.failedHours, c.near).size(), c.qualifies ? 1u : 0u);
    // Enemies and crates are removed along with the spawner so that none of them is left to count
    // in the next row.
    for (eng::Object* o : crowd) engine.DestroyImmediate(*o);
    for (const eng::Ref<Supply>& crate : factory.suplys) engine.DestroyImmediate(crate->object());
    engine.DestroyImmediate(factory.object());
  }
}

TEST_F(AirdropDrop, ADropPlacesACrateMarksItsAreaAndTellsTheClients) {
  Match(1, true);
  SupplyFactory& factory = Factory({{0, 0, 100}, {0, 0, 300}});
  eng::LogCapture log;
  // With the player at the origin only Area1, 300 away, passes the 250 limit; Area0 at 100 does
  // not, which makes the chosen area predictable.
  ASSERT_TRUE(factory.AirdropSuply(0, false));
  SupplyBronPoit& area = *factory.spbps[1];
  EXPECT_EQ(factory.lastPoint.get(), &area.transform());
  EXPECT_TRUE(area.isUse);
  EXPECT_TRUE(area.area->activeSelf());
  EXPECT_FALSE(factory.spbps[0]->area->activeSelf());
  EXPECT_EQ(factory.currectSupplyNumber, 1);
  ASSERT_EQ(heard.drops.size(), 1u);
  EXPECT_EQ(heard.drops[0].first, "Area1");
  const int index = heard.drops[0].second;
  // Either drop point may be chosen, so the test follows the index the clients were told, and
  // checks its range before using it.
  ASSERT_TRUE(index == 0 || index == 1);
  eng::Transform& point = *area.points[static_cast<std::size_t>(index)];
  ASSERT_EQ(point.childCount(), 1);
  Supply& crate = *point.GetChild(0).object().GetComponent<Supply>();
  EXPECT_TRUE(crate.object().activeSelf());
  EXPECT_EQ(crate.transform().position(), point.position());
  EXPECT_EQ(crate.sbp.get(), &area);
  EXPECT_EQ(heard.announcements, 1);
  EXPECT_TRUE(log.Contains("Airdrop: crate dropped in area Area1"));
}

TEST_F(AirdropDrop, WithoutAFreeCrateADropFailsKeepsTheLastAreaAndTellsNobody) {
  Match(3, true);
  SupplyFactory& factory = Factory({{0, 0, 300}, {0, 0, -300}});
  // An active crate counts as taken. The areas themselves would do: both are 300 from the players
  // and 500 from the last drop, and three failed hours waive the crowd.
  for (const eng::Ref<Supply>& crate : factory.suplys) crate->object().SetActive(true);
  eng::Object& last = engine.CreateObject("LastDrop");
  last.transform().SetPosition({400, 0, 0});
  factory.lastPoint = last.transform();
  eng::LogCapture log;
  EXPECT_FALSE(factory.AirdropSuply(3, false));
  EXPECT_EQ(factory.lastPoint.get(), &last.transform());
  EXPECT_TRUE(heard.drops.empty());
  EXPECT_EQ(heard.announcements, 0);
  EXPECT_TRUE(log.Contains("Airdrop: none, no crate free"));
}

// AirdropSuply has its own ceiling, looser than the clock's: in single play isDrop refuses at one
// live crate, while this call still drops at one and refuses at two.
TEST_F(AirdropDrop, ASinglePlayerLevelHoldsTwoCratesAndAClientDropsNone) {
  Player({0, 0, 0});
  SupplyFactory& factory = Factory({{0, 0, 300}, {0, 0, -300}, {300, 0, 0}});
  factory.currectSupplyNumber = 2;
  EXPECT_FALSE(factory.AirdropSuply(3, false));
  factory.currectSupplyNumber = 1;
  EXPECT_TRUE(factory.AirdropSuply(3, false));
  // Whichever area took the crate, the other two lie more than 400 from it and 300 from the
  // player, so it is the client role that refuses here, not the distances.
  Match(1, false);
  factory.currectSupplyNumber = 0;
  EXPECT_FALSE(factory.AirdropSuply(3, false));
}

// An area has points 0 and 1, so -1 and 2 fall just outside. "Area0/Point0" is a real path below
// the spawner, yet it is refused because only an area's own name counts. A refused message leaves
// the live count at 0 and logs one error.
TEST_F(AirdropDrop, AClientPlacesTheHostsCrateAndDropsWhatItCannotPlace) {
  struct Case {
    const char* area;
    int index;
    bool placed;
  };
  const Case cases[] = {
      {"Area0", 1, true}, {"Area9", 0, false}, {"../Area0", 0, false}, {"Area0/Point0", 0, false},
      {"", 0, false},     {"Area0", -1, false}, {"Area0", 2, false},
  };
  Match(2, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.area) + " " + std::to_string(c.index));
    SupplyFactory& factory = Factory({{0, 0, 300}});
    // The capture starts after Init, so only what NetAirdropSuply logs is counted.
    eng::LogCapture log;
    factory.NetAirdropSuply(c.area, c.index);
    EXPECT_EQ(factory.currectSupplyNumber, c.placed ? 1 : 0);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), c.placed ? 0u : 1u);
    if (c.placed) {
      EXPECT_EQ(factory.spbps[0]->points[1]->childCount(), 1);
    }
    for (const eng::Ref<Supply>& crate : factory.suplys) engine.DestroyImmediate(crate->object());
    engine.DestroyImmediate(factory.object());
  }
}

// Built by hand because the fixture's Factory gives each area two good points. Init logs one error
// each for the empty area, the null area and the null point, and strips the null point from
// Broken.
TEST_F(AirdropDrop, AreasWithoutDropPointsAreLoggedAndNeverTakeACrate) {
  Player({0, 0, 0});
  eng::Object& go = engine.CreateObject("SupplyFactory");
  SupplyFactory& factory = go.AddComponent<SupplyFactory>();
  SupplyBronPoit& empty = Area(go, "Empty", {0, 0, 300});
  empty.points.clear();
  SupplyBronPoit& broken = Area(go, "Broken", {0, 0, -300});
  broken.points = {nullptr, broken.points[1]};
  factory.spbps = {&empty, nullptr, &broken};
  eng::LogCapture log;
  factory.Init(level);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 3u);
  EXPECT_EQ(broken.points.size(), 1u);
  // Empty is as far from the player as Broken, so distance alone would admit it; repeated drops
  // give it several chances to be picked wrongly.
  for (int attempt = 0; attempt < 4; ++attempt) {
    // A drop raises the live count, sets lastPoint and marks the area used. All three are undone,
    // and the crates switched off below, so that Broken qualifies again.
    factory.currectSupplyNumber = 0;
    factory.lastPoint.reset();
    broken.isUse = false;
    ASSERT_TRUE(factory.AirdropSuply(3, false));
    EXPECT_EQ(heard.announcements, attempt + 1);
    EXPECT_EQ(factory.lastPoint.get(), &broken.transform());
    for (const eng::Ref<Supply>& crate : factory.suplys) crate->object().SetActive(false);
  }
}

}  // namespace
}  // namespace airdroptest
