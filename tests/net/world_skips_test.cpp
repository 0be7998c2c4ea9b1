// Who acts on each client call: the host skips what it decided itself, the
// owner what its own player did, a few run everywhere; whatever a peer sent
// that names nothing here changes nothing and is refused with one line.
#include <functional>
#include <vector>

#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"
#include "level/oil_factory_manager.h"
#include "level/prop_factory_manager.h"
#include "level/time_system_ui.h"
#include "level/trap_factory_manager.h"
#include "tests/net/world_match.h"

namespace worldtest {
namespace {

using Call = std::function<void(NetGamePlayer&)>;

// Calls the bodies of client messages directly and tells three outcomes apart: carried out,
// skipped silently, or refused with one count. Tests pair a label with a call in Named, run it in
// a match where this device is the host, a client or each in turn, and compare the refusal counter
// with what that role should do. A skip leaves the counter at 0 and a refusal raises it by one, so
// arguments that name nothing reveal whether a body got as far as looking at them. The counter is
// process-wide and is cleared before each call that is counted alone.
struct Named {
  const char* what;
  Call call;
};

// Client calls of host decisions, each with arguments that name nothing in
// this match (no level is running, no player object 9).
const std::vector<Named>& HostDecided() {
  // Built once and used for both roles. The calls capture nothing and take the player as an
  // argument, so they stay usable after Match has set up a new match.
  static const std::vector<Named> calls = {
      {"RpcDoDamage", [](NetGamePlayer& p) { p.RpcDoDamage({9}, 10, "Z", false, 0, 0, 1); }},
      {"RpcNowRain", [](NetGamePlayer& p) { p.RpcNowRain(6); }},
      {"RpcAirdropSuply", [](NetGamePlayer& p) { p.RpcAirdropSuply("Area", 0); }},
      {"RpcSurOpenSupply", [](NetGamePlayer& p) { p.RpcSurOpenSupply("Area", "Drop"); }},
      {"RpcSurInstProp", [](NetGamePlayer& p) { p.RpcSurInstProp(propType::Food, 1, {}, "Area", "Drop"); }},
      {"RpcSurUpdateProp", [](NetGamePlayer& p) { p.RpcSurUpdateProp(0, "food", 1); }},
      {"RpcInstOil", [](NetGamePlayer& p) { p.RpcInstOil(0, 1); }},
      {"RpcInstTrap", [](NetGamePlayer& p) { p.RpcInstTrap(0, 1); }},
      {"RpcIningJS", [](NetGamePlayer& p) { p.RpcIningJS(); }},
      {"RpcShowLevelUp", [](NetGamePlayer& p) { p.RpcShowLevelUp(); }},
      {"RpcNextHour", [](NetGamePlayer& p) { p.RpcNextHour(); }},
      {"RpcDefInstProp", [](NetGamePlayer& p) { p.RpcDefInstProp(propType::Food, 1, {}, 0); }},
      {"RpcPickupProp", [](NetGamePlayer& p) { p.RpcPickupProp(1, {9}); }},
      {"RpcDefOpenSupply", [](NetGamePlayer& p) { p.RpcDefOpenSupply(0); }},
      {"RpcDefTowerAttack", [](NetGamePlayer& p) { p.RpcDefTowerAttack(1, "T0"); }},
      {"RpcTowerBad", [](NetGamePlayer& p) { p.RpcTowerBad("T0"); }},
      {"RpcTowerOK", [](NetGamePlayer& p) { p.RpcTowerOK("T0"); }},
      {"RpcAddGps", [](NetGamePlayer& p) { p.RpcAddGps(); }},
      {"RpcAddBattery", [](NetGamePlayer& p) { p.RpcAddBattery(); }},
      {"RpcAddShopTime", [](NetGamePlayer& p) { p.RpcAddShopTime(); }},
      {"RpcAddHunger", [](NetGamePlayer& p) { p.RpcAddHunger(); }},
      {"RpcAddGreadePower", [](NetGamePlayer& p) { p.RpcAddGreadePower(); }},
      {"RpcAddOpenSpeed", [](NetGamePlayer& p) { p.RpcAddOpenSpeed(); }},
      {"RpcAddDefTower", [](NetGamePlayer& p) { p.RpcAddDefTower(); }},
      {"RpcAddAmmoTime", [](NetGamePlayer& p) { p.RpcAddAmmoTime(); }},
      {"RpcAddRepairTowerSpeed", [](NetGamePlayer& p) { p.RpcAddRepairTowerSpeed(); }},
  };
  return calls;
}

class WorldSkips : public WorldMatch {};

TEST_F(WorldSkips, TheHostSkipsWhatItDecidedAndEveryClientActsOnIt) {
  for (bool host : {true, false}) {
    Match(host);
    for (const Named& c : HostDecided()) {
      netcat::ResetRefusals();
      c.call(Host());
      // The same bad arguments give 0 on the host and 1 on a client. The 0 shows that the host
      // returns before it checks them, since a check would have refused.
      EXPECT_EQ(netcat::RefusalCount(), host ? 0 : 1) << c.what << (host ? " on the host" : " on a client");
    }
  }
}

TEST_F(WorldSkips, TheNextWaveCallsChangeNothingAnywhere) {
  for (bool host : {true, false}) {
    Match(host);
    eng::LogCapture log;
    Host().RpcXiaBo_KillAllEnemy();
    Host().RpcXiaBo_ReturnTime();
    // No refusal and no log line in either role, so the calls count as accepted although they do
    // nothing.
    EXPECT_EQ(netcat::RefusalCount(), 0);
    EXPECT_TRUE(log.Entries().empty());
  }
}

TEST_F(WorldSkips, TheHostsHourReachesAClientsClockAsAFlag) {
  eng::Object& root = engine.CreateObject("UILevel");
  eng::Object& clockBlock = engine.CreateObject("TimeSystemUI");
  // The clock is in place below the root before UILevel is added, so the level has its clock from
  // the start.
  clockBlock.transform().SetParent(&root.transform(), false);
  TimeSystemUI& clock = clockBlock.AddComponent<TimeSystemUI>();
  root.AddComponent<UILevel>();
  for (bool host : {true, false}) {
    Match(host);
    // Cleared on each pass, so the flag read below can only come from this pass's calls.
    clock.netNextHour = false;
    Host().RpcNextHour();
    // The second call finds the flag already set and leaves it true: it marks that an hour is due
    // and does not count hours.
    Host().RpcNextHour();
    EXPECT_EQ(clock.netNextHour, !host);
  }
  // A level exists here, so the call that was refused on a client in the table above is now
  // accepted.
  EXPECT_EQ(netcat::RefusalCount(), 0);
}

TEST_F(WorldSkips, TheOwnerSkipsItsPurchaseAndItsRevieFlagOtherPeersTakeThem) {
  // The 2 counts teammates, so with the local player the match holds ids 1, 2 and 3.
  Match(false, 2);
  Role(2).SetFoodNum(0);
  // Id 1 is the local player, so its purchase is skipped; the same call for id 2 below adds one
  // food.
  Player(1).RpcBuyProp({1}, propType::Food);
  EXPECT_EQ(Role(1).FoodNum(), 0) << "the buyer took it when it paid";
  Player(2).RpcBuyProp({2}, propType::Food);
  EXPECT_EQ(Role(2).FoodNum(), 1);

  // The flag call carries no id. The object it arrives on decides both whose role changes and
  // whether this device is the owner and skips it.
  Player(1).RpcSetRevie(true);
  EXPECT_FALSE(Role(1).isRevive);
  Player(3).RpcSetRevie(true);
  EXPECT_TRUE(Role(3).isRevive) << "the role of the object it arrived on";
  EXPECT_FALSE(Role(2).isRevive);
  Player(3).RpcSetRevie(false);
  EXPECT_FALSE(Role(3).isRevive);
}

TEST_F(WorldSkips, AThrownPropIsSpentAndSpawnedOnEveryPeerTheHostIncluded) {
  std::vector<int> spawned;
  KvEventCenter::Instance().AddListener(ev::RoleThrowProp,
                                        [&](propType, int id, eng::Vector3) { spawned.push_back(id); });
  for (bool host : {true, false}) {
    Match(host);
    // Set again on each pass, so both roles start from 2 drinks and one throw must leave 1.
    Role(2).SetDrinkNum(2);
    Player(2).RpcThrowProp({2}, propType::Drink, 7, {1, 0, 1});
    EXPECT_EQ(Role(2).DrinkNum(), 1) << (host ? "host" : "client");
  }
  // One entry per pass, host then client. The 7 passed in comes out unchanged, so the body uses
  // the number it is given and does not take a new one.
  EXPECT_EQ(spawned, (std::vector<int>{7, 7}));
}

TEST_F(WorldSkips, OnlyTheHostNumbersAThrowThatReachedIt) {
  Match(false);
  Host().RpcServerThrowProp({2}, propType::Food, {});
  // The counter stays at 0 on a client; the same call on a host takes the next number.
  EXPECT_EQ(Host().netPropID, 0);
}

TEST_F(WorldSkips, ARoleThatIsNotInTheMatchChangesNothing) {
  for (bool host : {true, false}) {
    Match(host);
    const std::vector<Named> calls = {
        {"RpcThrowProp", [](NetGamePlayer& p) { p.RpcThrowProp({9}, propType::Food, 3, {}); }},
        {"RpcTreatment", [](NetGamePlayer& p) { p.RpcTreatment({9}); }},
        {"RpcBuyProp", [](NetGamePlayer& p) { p.RpcBuyProp({9}, propType::Food); }},
    };
    for (const Named& c : calls) {
      netcat::ResetRefusals();
      c.call(Player(2));
      // One refusal in both roles: the host carries these calls out too, so it also has to look up
      // player 9 and fails.
      EXPECT_EQ(netcat::RefusalCount(), 1) << c.what;
    }
    // A player object whose role has not come yet.
    Player(2).go = nullptr;
    netcat::ResetRefusals();
    Player(1).RpcDoDamage({2}, 5, "Z", false, 0, 0, 1);
    Player(2).RpcSetRevie(true);
    // The host skips the damage as its own decision and refuses the flag alone, which makes 1. A
    // client tries both and finds no role for either, which makes 2.
    EXPECT_EQ(netcat::RefusalCount(), host ? 1 : 2);
  }
}

TEST_F(WorldSkips, SpawnerIndicesAndCrateNamesAreCheckedBeforeTheSpawners) {
  Match(false);
  NetGamePlayer& mine = *LobbyManager::Instance().mainGamePlayer;
  // The spawners are new and are given no points here, so even index 0 is past the end for props.
  mine.propFactoryManager = &engine.CreateObject("Props").AddComponent<PropFactoryManager>();
  mine.oilFactoryManager = &engine.CreateObject("Oil").AddComponent<OilFactoryManager>();
  mine.trapFactoryManager = &engine.CreateObject("Traps").AddComponent<TrapFactoryManager>();
  // Each entry breaks one rule, so a count of 1 points at that rule. Where two names are passed,
  // the other one is a plain name, which shows that both are checked.
  const std::vector<Named> refused = {
      {"a prop point below -1", [](NetGamePlayer& p) { p.RpcSurUpdateProp(-2, "food", 1); }},
      {"a prop point past the end", [](NetGamePlayer& p) { p.RpcSurUpdateProp(0, "food", 1); }},
      {"a barrel point of -1", [](NetGamePlayer& p) { p.RpcInstOil(-1, 1); }},
      {"a barrel point past the end", [](NetGamePlayer& p) { p.RpcInstOil(3, 1); }},
      {"a trap point below -1", [](NetGamePlayer& p) { p.RpcInstTrap(-7, 1); }},
      {"a drop point below -1", [](NetGamePlayer& p) { p.RpcAirdropSuply("Area", -2); }},
      {"a born point path", [](NetGamePlayer& p) { p.RpcAirdropSuply("../../x", 0); }},
      {"a crate's born point path", [](NetGamePlayer& p) { p.RpcSurOpenSupply("../../x", "Drop"); }},
      {"a crate's drop point path", [](NetGamePlayer& p) { p.RpcSurOpenSupply("Area", "TowerPoint/../a"); }},
      {"an empty drop point", [](NetGamePlayer& p) { p.RpcSurInstProp(propType::Ammo, 4, {}, "Area", ""); }},
  };
  for (const Named& c : refused) {
    netcat::ResetRefusals();
    // A new capture for each call, so log lines from an earlier entry are not counted.
    eng::LogCapture log;
    c.call(Host());
    EXPECT_EQ(netcat::RefusalCount(), 1) << c.what;
    // Exactly one warning or error. If a bad index or name were passed on and a spawner complained
    // as well, a second line would break this.
    EXPECT_EQ(log.CountAt(eng::LogLevel::Warning) + log.CountAt(eng::LogLevel::Error), 1u) << c.what;
  }
  // −1 is the host's word for "no crate was free": nothing to place, no refusal.
  netcat::ResetRefusals();
  // Differs from the refused drop point above by one: -2 is an error, while -1 is a valid message.
  Host().RpcAirdropSuply("Area", -1);
  EXPECT_EQ(netcat::RefusalCount(), 0);
}

}  // namespace
}  // namespace worldtest
