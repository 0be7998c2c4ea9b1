// The level-up chooser on its real block: the set and header per mode and
// network role, the offer (two different slots, or the last one alone in the
// middle), clickable only once the opening has played at time scale 0, the
// pick's levels, and the host's relays and their replays on the other peers.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/level_up.h"
#include "hud/levelup_btn.h"
#include "level/auto_mat_buy_button.h"
#include "level/supply_ui.h"
#include "level/ui_def_model_type.h"
#include "tests/hud/shop_fixture.h"

namespace {

// Opens the level-up chooser, picks from it and reads the effect on the objects it upgrades. The
// fixture supplies a vending machine, supply crates and the role but passes null for other
// targets, so a pick can be checked with and without its target. Init chooses the set of slots,
// Show starts one offer, and a pick or CloseLevelUp ends it, so a test calls Show again before
// each further pick. Tests call the pick methods directly without looking at which slots were
// offered, and event listeners record the crosshair changes and the relays in order.
class ShopLevelUp : public shoptest::PanelLevel {
 protected:
  ShopLevelUp() : chooser(Panel<LevelUp>("LevelUp")) {
    machine = &engine.CreateObject("AutoMatBuyButton").AddComponent<AutoMatBuyButton>();
    machine->CdTime = 120;
    crates = &engine.CreateObject("SupplyUI").AddComponent<SupplyUI>();
    // The crates are not an argument of Init; the chooser reaches them through root, as the
    // openTime check shows.
    root->supplyUI = eng::Ref<SupplyUI>(crates);
    KvEventCenter::Instance().AddListener(ev::ShowCorssHairBody_0b, [this](bool shown) { crosshair.push_back(shown); });
    // relay is captured by value, since the loop variable is gone when the event fires; the
    // literal it points to lives on.
    for (const char* relay : {"net_DefAddGps", "net_DefAddBattery", "net_DefAddShopTime", "net_DefAddDefTower"})
      KvEventCenter::Instance().AddListener(relay, eng::Delegate<void()>([this, relay] { relays.push_back(relay); }));
  }
  // A null def gives the survival set, a wave controller the defence set.
  void Init(UIDefModelType* def = nullptr) { chooser.Init(root, role, nullptr, nullptr, machine, nullptr, def); }
  // The level root opens it with the game paused.
  void Show() {
    engine.SetTimeScale(0);
    chooser.Show();
  }
  // Indexes the set Init chose, so a number has a meaning only together with the mode: slot 0 is
  // the map in survival and the towers in defence. In survival AddShopTime raises slot 2 and
  // AddGreadePower slot 4.
  LevelupBtn& Slot(int i) { return *chooser.btns[static_cast<std::size_t>(i)]; }
  bool Clickable(int i) { return Slot(i).btn->interactable; }
  bool Offered(int i) { return Slot(i).object().activeInHierarchy(); }

  LevelUp& chooser;
  AutoMatBuyButton* machine = nullptr;
  SupplyUI* crates = nullptr;
  std::vector<bool> crosshair;
  std::vector<std::string> relays;
  // Declared after chooser, so it does not hold what was logged while the block was loading.
  eng::LogCapture log;
};

TEST_F(ShopLevelUp, EachModeUsesItsOwnSetAndHidesTheOther) {
  Init();
  ASSERT_EQ(chooser.btns.size(), 6u);
  EXPECT_EQ(chooser.btns[0]->object().name(), "Gps") << "survival starts with the map";
  for (const eng::Ref<LevelupBtn>& b : chooser.btns2) EXPECT_FALSE(b->object().activeSelf());

  UIDefModelType& def = engine.CreateObject("DefTypeUI").AddComponent<UIDefModelType>();
  Init(&def);
  EXPECT_EQ(chooser.btns[0]->object().name(), "DefTower") << "defence starts with the towers";
  for (const eng::Ref<LevelupBtn>& b : chooser.btns1) EXPECT_FALSE(b->object().activeSelf());
}

TEST_F(ShopLevelUp, TheHeaderAndLevelPrefixFollowTheNetworkRoleAndLanguage) {
  struct Case {
    int network;  // 0 offline, 1 host, 2 client
    const char* language;
    const char* header;
    bool netHeader;
    const char* level;
  };
  // The Chinese case keeps its English header: the header follows the Language singleton, which
  // stays on English here, while the level prefix follows m_UserArgs.language. The label shows the
  // level a pick would give, so a slot at lv 0 reads LV.1.
  const Case cases[] = {{0, "English", "Choose a reward", false, "LV.1"},
                        {1, "English", "Choose a reward for the team", false, "LV.1"},
                        {2, "English", "Waiting for the host to choose", true, "LV.1"},
                        {0, "Chinese", "Choose a reward", false, "等级.1"}};
  for (const Case& c : cases) {
    if (c.network) SetNetwork(c.network == 1);
    DataCenter::Instance().m_UserArgs.language = c.language;
    Init();
    const eng::Text& header = c.netHeader ? *chooser.netTextR : *chooser.textR;
    EXPECT_EQ(header.text, c.header) << c.network;
    EXPECT_EQ(chooser.netTextR->object().activeSelf(), c.netHeader);
    EXPECT_EQ(chooser.textR->object().activeSelf(), !c.netHeader);
    EXPECT_EQ(Slot(0).lvText->text, c.level) << c.language;
    // The NetState object outlives its case; left on, the last, offline case would still run as
    // the client of the third.
    if (net) net->isNet = false;
  }
}

TEST_F(ShopLevelUp, AnOfferShowsTwoDifferentSlotsThatBecomeClickableAfterTheOpening) {
  Init();
  for (int offer = 0; offer < 30; ++offer) {
    Show();
    ASSERT_EQ(chooser.offered().size(), 2u);
    const int a = chooser.offered()[0], b = chooser.offered()[1];
    EXPECT_NE(a, b);
    EXPECT_TRUE(Offered(a));
    EXPECT_TRUE(Offered(b));
    EXPECT_EQ(Slot(a).object().transform().localPosition(), chooser.lp->transform().localPosition());
    EXPECT_EQ(Slot(b).object().transform().localPosition(), chooser.rp->transform().localPosition());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Offered(i), i == a || i == b) << i;
    EXPECT_FALSE(Clickable(a)) << "not during the opening";
    RunSeconds(0.6f);  // real time: the game is paused
    EXPECT_TRUE(Clickable(a));
    EXPECT_TRUE(Clickable(b));
    chooser.CloseLevelUp();
  }
  EXPECT_EQ(crosshair.front(), false);
  EXPECT_EQ(crosshair.back(), true);
}

TEST_F(ShopLevelUp, EachPickRaisesItsSlotOneLevelAndAFullSlotIsNoLongerOffered) {
  Init();
  // Starting from 120, each level takes 30 off: 90, 60, 30. The fourth pick meets a slot already
  // at 3, so the time stays at 30 and the level at 3.
  const std::vector<float> cooldowns = {90, 60, 30, 30};
  for (std::size_t pick = 0; pick < cooldowns.size(); ++pick) {
    Show();
    chooser.AddShopTime();
    EXPECT_FLOAT_EQ(machine->CdTime, cooldowns[pick]) << pick;
    EXPECT_EQ(Slot(2).lv, std::min<int>(static_cast<int>(pick) + 1, 3));
    EXPECT_FALSE(chooser.shown()) << "a pick closes the panel, even on a full slot";
  }
  Show();
  chooser.AddOpenSpeed();
  EXPECT_FLOAT_EQ(crates->openTime, 15);
  for (int offer = 0; offer < 20; ++offer) {
    Show();
    for (int slot : chooser.offered()) EXPECT_NE(slot, 2);
    chooser.CloseLevelUp();
  }
  EXPECT_EQ(Slot(2).lvText->text, "LV.3");
  EXPECT_TRUE(Slot(2).no->activeSelf());
  EXPECT_EQ(Slot(2).info->text, "Vending cool-down 30 s shorter once more");
}

TEST_F(ShopLevelUp, TheLastOpenSlotStandsAloneInTheMiddleAndNoneLeftClosesAtOnce) {
  Init();
  // Only slot 4 is still below the top level of 3, with one pick left in it.
  for (int i = 0; i < 6; ++i) Slot(i).lv = i == 4 ? 2 : 3;
  Show();
  ASSERT_EQ(chooser.offered(), std::vector<int>{4});
  EXPECT_EQ(Slot(4).object().transform().localPosition(), chooser.mp->transform().localPosition());
  RunSeconds(0.6f);
  Slot(4).btn->Press();  // bound to AddGreadePower
  EXPECT_EQ(Slot(4).lv, 3);

  Show();
  EXPECT_FALSE(chooser.shown()) << "nothing could be picked: the game must not stay paused";
  EXPECT_TRUE(log.Contains("nothing offered", eng::LogLevel::Warning));
}

TEST_F(ShopLevelUp, APickOrACloseWhileTheChooserIsClosedChangesNothing) {
  Init();
  chooser.AddShopTime();
  EXPECT_FLOAT_EQ(machine->CdTime, 120);
  EXPECT_EQ(Slot(2).lv, 0);
  chooser.CloseLevelUp();
  EXPECT_TRUE(crosshair.empty()) << "and no menu is closed";
}

TEST_F(ShopLevelUp, APickWhoseTargetIsMissingCountsItsLevelAndChangesNothingElse) {
  Init();  // no map, flashlight or grenade control in this level
  Show();
  chooser.AddGps();
  EXPECT_EQ(Slot(0).lv, 1);
  EXPECT_FALSE(chooser.shown());
  EXPECT_TRUE(log.Contains("target is missing", eng::LogLevel::Warning));
}

TEST_F(ShopLevelUp, DefencePicksReachTheWaveController) {
  UIDefModelType& def = engine.CreateObject("DefTypeUI").AddComponent<UIDefModelType>();
  Init(&def);
  struct Case {
    std::function<void()> pick;
    const float* value;
    std::vector<float> levels;
  };
  // value points into def itself, so each comparison reads what the pick just wrote; every level
  // needs its own Show.
  const Case cases[] = {{[this] { chooser.AddAmmoTime(); }, &def.getAmmoAndSupplyTime, {13, 11, 9}},
                        {[this] { chooser.AddRepairTowerSpeed(); }, &def.repTowerTime, {9, 7, 6}}};
  for (const Case& c : cases) {
    for (float expected : c.levels) {
      Show();
      c.pick();
      EXPECT_FLOAT_EQ(*c.value, expected);
    }
  }
  // This pick changes the role, not the wave controller, although the chooser runs the defence
  // set.
  Show();
  chooser.AddHunger();
  EXPECT_EQ(role->buffLevel, 1);
}

TEST_F(ShopLevelUp, TheHostRelaysItsPickAndAClientReplaysIt) {
  SetNetwork(true);
  Init();
  Show();
  chooser.AddShopTime();
  EXPECT_EQ(relays, std::vector<std::string>{"net_DefAddShopTime"});

  // A client offers nothing and closes on the host's pick.
  net->isServer = false;
  // Drops the host's relay recorded above, so that the later check for an empty list speaks of the
  // replay alone.
  relays.clear();
  Init();
  Show();
  EXPECT_TRUE(chooser.shown());
  EXPECT_TRUE(chooser.offered().empty());
  RunSeconds(0.6f);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Clickable(i)) << i;
  chooser.NetAddShopTime();
  EXPECT_FALSE(chooser.shown());
  EXPECT_EQ(Slot(2).lv, 1);
  // Init put the slot back to lv 0 but the machine kept the 90 of the host's pick, so this first
  // level takes it to 60.
  EXPECT_FLOAT_EQ(machine->CdTime, 60) << "the replay applies the level on this peer too";
  EXPECT_TRUE(relays.empty()) << "a replay relays nothing";

  // Offline nothing is relayed.
  net->isNet = false;
  Init();
  Show();
  chooser.AddShopTime();
  EXPECT_TRUE(relays.empty());
}

}  // namespace
