// The host numbers the props, barrels and traps it spawns for everybody and
// keeps them by number until they are picked up or blow up.
#include "level/oil_base.h"
#include "level/prop_base.h"
#include "level/trap_base.h"
#include "tests/net/world_match.h"

namespace worldtest {
namespace {

// Sends objects through the host's player object and checks the number written on the component,
// the entry in the matching table and the counter behind it. Props, barrels and traps each have
// their own counter and table. A counter holds the last number given and is not lowered when an
// entry leaves its table, which is what keeps numbers unique. Match(true) has to run before Host()
// is used, since Host() reads the current match.
class WorldIds : public WorldMatch {
 protected:
  // C decides which table the object can enter, because the send methods take the number's place
  // from that component.
  template <class C>
  eng::Object& Thing(const char* name) {
    eng::Object& go = engine.CreateObject(name);
    go.AddComponent<C>();
    return go;
  }
  static int PropId(eng::Object& go) { return go.GetComponent<PropBase>()->netPropID; }
};

TEST_F(WorldIds, PlacedSpilledAndCrateAndThrownPropsShareOneCountFromOne) {
  Match(true);
  NetGamePlayer& host = Host();
  eng::Object& placed = Thing<PropBase>("placed");
  eng::Object& spilled = Thing<PropBase>("spilled");
  eng::Object& crate = Thing<PropBase>("crate");
  host.SendSurUpdateProp(0, "food", placed);
  host.SendSurInstProp(spilled, {1, 2, 3}, "Area", "Drop");
  host.SendDefInstProp(crate, 0);
  EXPECT_EQ(PropId(placed), 1);
  EXPECT_EQ(PropId(spilled), 2);
  EXPECT_EQ(PropId(crate), 3);
  // The table refers to the very object that was sent, not to a copy of it.
  EXPECT_EQ(host.allDrop.at(1).get(), &placed);
  EXPECT_EQ(host.allDrop.at(2).get(), &spilled);
  EXPECT_EQ(host.allDrop.at(3).get(), &crate);

  // A throw is numbered when it reaches the host; its prop does not exist yet.
  host.RpcServerThrowProp(host.netId(), propType::Food, {0, 0, 5});
  // The counter goes to 4 while the table stays at three entries, so the two may differ.
  EXPECT_EQ(host.netPropID, 4);
  EXPECT_EQ(host.allDrop.size(), 3u);

  // Removing entry 2 opens a gap that is not refilled. The next prop gets 5, as 4 already went to
  // the throw.
  host.SendPickupProp(2, eng::NetworkInstanceId{1});
  EXPECT_FALSE(host.allDrop.contains(2));
  EXPECT_EQ(host.allDrop.size(), 2u);
  eng::Object& later = Thing<PropBase>("later");
  host.SendSurUpdateProp(1, "drug", later);
  EXPECT_EQ(PropId(later), 5) << "no id is used twice";
}

TEST_F(WorldIds, BarrelsAndTrapsHaveCountsOfTheirOwnAndLeaveTheirTablesWhenTheyGoOff) {
  Match(true);
  NetGamePlayer& host = Host();
  eng::Object& prop = Thing<PropBase>("prop");
  host.SendSurUpdateProp(0, "food", prop);
  eng::Object& barrel1 = Thing<OilBase>("barrel1");
  eng::Object& barrel2 = Thing<OilBase>("barrel2");
  eng::Object& trap = Thing<TrapBase>("trap");
  host.SendInstOil(0, barrel1);
  // The 3 is the spawn point's index and has no effect on the number: this barrel becomes 2
  // because it is the second one sent.
  host.SendInstOil(3, barrel2);
  host.SendInstTrap(2, trap);
  EXPECT_EQ(barrel1.GetComponent<OilBase>()->netOilID, 1);
  EXPECT_EQ(barrel2.GetComponent<OilBase>()->netOilID, 2);
  EXPECT_EQ(trap.GetComponent<TrapBase>()->netTrapID, 1);
  EXPECT_EQ(host.allOil.size(), 2u);
  EXPECT_EQ(host.allTrap.at(1).get(), &trap);

  // A prop, a barrel and a trap all carry number 1 here, so each call must remove from its own
  // table alone.
  host.SendOilBoom(1);
  host.SendTrapBoom(1);
  EXPECT_FALSE(host.allOil.contains(1));
  EXPECT_TRUE(host.allOil.contains(2));
  EXPECT_TRUE(host.allTrap.empty());
  EXPECT_EQ(host.allDrop.size(), 1u) << "the props' table is apart";
}

TEST_F(WorldIds, AnObjectWithoutItsComponentIsNeitherNumberedNorSent) {
  Match(true);
  NetGamePlayer& host = Host();
  eng::Object& bare = engine.CreateObject("bare");
  eng::LogCapture log;
  host.SendSurUpdateProp(0, "food", bare);
  host.SendSurInstProp(bare, {}, "Area", "Drop");
  host.SendDefInstProp(bare, 0);
  host.SendInstOil(0, bare);
  host.SendInstTrap(0, bare);
  // All three counters start at 0, so one sum shows that no call took a number before noticing the
  // missing component.
  EXPECT_EQ(host.netPropID + host.netOilID + host.netTrapID, 0);
  EXPECT_TRUE(host.allDrop.empty() && host.allOil.empty() && host.allTrap.empty());
  // Five calls, one log line each.
  EXPECT_EQ(log.Count("not sent"), 5u);
}

}  // namespace
}  // namespace worldtest
