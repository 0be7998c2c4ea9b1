// The in-level shop on its real block: the offer of a visit by map and role,
// buying (checked again at the click), the refills per visit and per level,
// leaving, the audio snapshots and the network relay.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/audio/audio_mixer.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/prop_shop.h"
#include "hud/shop_ui.h"
#include "tests/hud/shop_fixture.h"

namespace {

class ShopStore : public shoptest::PanelLevel {
 protected:
  // Runs before a test opens its shop, so the gold is in place when the slots first judge what the
  // player can afford. The listener counts refills from the event itself, independently of the
  // shop's own counter.
  ShopStore() {
    RecorderCenter::Instance().SetInt("Gold", 10000);
    KvEventCenter::Instance().AddListener(ev::AmmoFull, [this] { ++refills; });
  }
  // The shop of `level` for the role `roleName`, made and opened once.
  ShopUI& Open(const std::string& level = "1001", const std::string& roleName = "C10005") {
    // Both arguments must be set before Init and OpenShop, since the offer, the prices and the
    // refill limit follow from them.
    DataCenter::Instance().m_UserArgs.levelXmlName = level;
    DataCenter::Instance().m_UserArgs.currectRole = roleName;
    ShopUI& shop = Panel<ShopUI>("Shop");
    shop.Init(root);
    shop.OpenShop();
    return shop;
  }
  static bool Clickable(const PropShop& slot) { return slot.buyPropBtn->interactable; }
  // Looks at the whole parent chain, so the answer is also false while the shop itself is hidden;
  // it means something only for an open shop.
  static bool Covered(const PropShop& slot) { return slot.noBuyProp->activeInHierarchy(); }

  eng::LogCapture log;
  int refills = 0;
};

// Role C10013 halves the paid prices: 500 to 250 or 2000 to 1000 in the third slot, 200 to 100 for
// battery and drink. The level picks the third item and the refill limit: grenades and 5 on 1001,
// food and 3 on 2001 and Net2004.
TEST_F(ShopStore, TheOfferFollowsTheMapAndTheHalfPriceRole) {
  struct Case {
    const char* level;
    const char* roleName;
    propType third;
    int thirdPrice, batteryPrice, refillsPerLevel;
    bool badge;
  };
  const Case cases[] = {{"1001", "C10005", propType::Grenade, 500, 200, 5, false},
                        {"1001", "C10013", propType::Grenade, 250, 100, 5, true},
                        {"2001", "C10005", propType::Food, 2000, 200, 3, false},
                        {"2001", "C10013", propType::Food, 1000, 100, 3, true},
                        {"Net2004", "C10005", propType::Food, 2000, 200, 3, false}};
  for (const Case& c : cases) {
    ShopUI& shop = Open(c.level, c.roleName);
    EXPECT_EQ(shop.propShop5->currectPropType, c.third) << c.level;
    EXPECT_EQ(shop.propShop5->price, c.thirdPrice) << c.level << " " << c.roleName;
    EXPECT_EQ(shop.propShop1->currectPropType, propType::Battery);
    EXPECT_EQ(shop.propShop1->price, c.batteryPrice) << c.roleName;
    EXPECT_EQ(shop.propShop2->currectPropType, propType::Drink);
    EXPECT_EQ(shop.propShop2->price, c.batteryPrice);
    EXPECT_EQ(shop.propShop1->price50->activeInHierarchy(), c.badge) << c.roleName;
    EXPECT_EQ(shop.maxAmmoNumber, c.refillsPerLevel) << c.level;
    EXPECT_EQ(shop.maxAmmoNumberTimes->text, std::to_string(c.refillsPerLevel));
    EXPECT_EQ(shop.propShopSuiji->price, 0) << "the lucky item is free";
    EXPECT_FALSE(shop.propShopSuiji->price50->activeInHierarchy());
    EXPECT_TRUE(shop.isUseShop);
    EXPECT_EQ(shop.goldText->text, "10000");
    // The next case makes a panel of its own for another level and role, so this one is taken down
    // first.
    engine.Destroy(shop.object());
  }
}

// The caps are exclusive and the stock is at least 1: a cap of 5 gives 1 to 4, a cap of 2 always
// gives 1. Whole sets are compared, so a value out of range fails just as an absent one does. With
// five equally likely lucky items, 200 visits would miss one with a chance of about 2 in 10^19.
TEST_F(ShopStore, StocksAreDrawnBelowTheirCaps) {
  struct Case {
    const char* level;
    std::set<int> battery, grenadeOrFood;
  };
  const Case cases[] = {{"1001", {1, 2, 3, 4}, {1, 2}}, {"2001", {1, 2}, {1}}};
  for (const Case& c : cases) {
    ShopUI& shop = Open(c.level);
    std::set<int> battery, drink, third, lucky;
    for (int visit = 0; visit < 200; ++visit) {
      shop.OpenShop();
      battery.insert(shop.propShop1->propNumber);
      drink.insert(shop.propShop2->propNumber);
      third.insert(shop.propShop5->propNumber);
      lucky.insert(static_cast<int>(shop.propShopSuiji->currectPropType));
    }
    EXPECT_EQ(battery, c.battery) << c.level;
    EXPECT_EQ(drink, c.battery) << c.level;
    EXPECT_EQ(third, c.grenadeOrFood) << c.level;
    // The lucky draw can give any of the five items.
    EXPECT_EQ(lucky, (std::set<int>{0, 1, 2, 3, 4})) << c.level;
    engine.Destroy(shop.object());
  }
}

TEST_F(ShopStore, BuyingTakesGoldAndStockAndTheLastOneTurnsTheSlotRed) {
  ShopUI& shop = Open();
  PropShop& battery = *shop.propShop1;
  // The drawn stock is random, 1 to 4 on this level, so it is fixed at 2 and the slot's display
  // and button are then brought in line with it.
  battery.propNumber = 2;
  battery.isMoneyEnoughUI();
  role->SetLightPower(50);  // so that a bought battery is a spare one
  const int before = role->BatteryNum;
  battery.buyPropBtn->Press();
  EXPECT_EQ(role->BatteryNum, before + 1);
  EXPECT_EQ(RecorderCenter::Instance().GetGold(), 9800);
  EXPECT_EQ(RecorderCenter::Instance().GetInt("batteryBuyNumber", 0), 1);
  EXPECT_EQ(battery.propNumberText->text, "1");
  EXPECT_TRUE(Clickable(battery));
  battery.buyPropBtn->Press();
  EXPECT_EQ(battery.propNumberText->text, "0");
  // White has full green and red has none, so the green channel alone tells the two colours apart.
  EXPECT_EQ(battery.propNumberText->color.g, 0.0f) << "red at 0";
  EXPECT_FALSE(Clickable(battery));
  EXPECT_TRUE(Covered(battery));
  battery.BuyPropOnClick();  // a stray call takes nothing more
  EXPECT_EQ(RecorderCenter::Instance().GetGold(), 9600);
  EXPECT_EQ(role->BatteryNum, before + 2);
  // The gold counts up to its new value on real time, the game paused.
  engine.SetTimeScale(0);
  RunSeconds(1.1f);
  EXPECT_EQ(shop.goldText->text, "9600");
}

TEST_F(ShopStore, AFreePurchaseRunsNoGoldCountUp) {
  ShopUI& shop = Open();
  // A count-up would overwrite this marker, so finding it after 1.1 seconds shows that none ran.
  shop.goldText->SetText("shown");
  shop.propShopSuiji->BuyPropOnClick();
  RunSeconds(1.1f);
  EXPECT_EQ(shop.goldText->text, "shown");
  EXPECT_EQ(RecorderCenter::Instance().GetGold(), 10000);
  EXPECT_EQ(shop.propShopSuiji->propNumber, 0);
}

// The slot is enabled at opening with 10000 gold, and lowering the gold to 150 does not refresh
// it. The drink costs 200, so the click itself must compare again: it gives nothing, takes
// nothing, disables the button and logs a warning.
TEST_F(ShopStore, APurchaseIsCheckedAgainAtTheClick) {
  ShopUI& shop = Open();
  PropShop& drink = *shop.propShop2;
  ASSERT_TRUE(Clickable(drink));
  // Network play runs on while the shop is open: the gold falls meanwhile.
  RecorderCenter::Instance().SetInt("Gold", 150);
  const int before = role->DrinkNum();
  drink.BuyPropOnClick();
  EXPECT_EQ(role->DrinkNum(), before);
  EXPECT_EQ(RecorderCenter::Instance().GetGold(), 150);
  EXPECT_FALSE(Clickable(drink));
  EXPECT_EQ(drink.priceText->color.g, 0.0f) << "the price turns red";
  EXPECT_TRUE(log.Contains("drink not bought", eng::LogLevel::Warning));
}

TEST_F(ShopStore, ASlotWhoseItemThePlayerCannotCarryIsCoveredWithTheFullText) {
  // The player must be full before the shop opens, as the slot's state is read straight after.
  // Level 2001 is used because its third slot sells food.
  role->SetFoodNum(5);
  ShopUI& shop = Open("2001");
  PropShop& food = *shop.propShop5;
  EXPECT_TRUE(food.fullImage->object().activeInHierarchy());
  EXPECT_EQ(food.fullImage->text, "Full");
  EXPECT_FALSE(Clickable(food));
  EXPECT_TRUE(Covered(food));
  EXPECT_FALSE(shop.propShop1->fullImage->object().activeInHierarchy());
}

// Level 2001 allows 3 refills. Visits 1 to 3 each use one; on visit 4 the button is dead, no
// question appears and the confirmation gives nothing, so the event count stays at 3. The visit
// made by Open confirms no refill and so costs none.
TEST_F(ShopStore, OneRefillPerVisitAndAFewPerLevel) {
  ShopUI& shop = Open("2001");
  PropShop& slot = *shop.ammoMax;
  for (int visit = 1; visit <= 4; ++visit) {
    shop.OpenShop();
    const bool left = visit <= 3;
    EXPECT_EQ(Clickable(slot), left) << visit;
    EXPECT_EQ(shop.maxAmmoNumberTimes->color.g, left ? 1.0f : 0.0f) << "red with none left: " << visit;
    slot.buyPropBtn->Press();
    EXPECT_EQ(shop.buyAmmoBg->activeInHierarchy(), left) << "asks first: " << visit;
    // Also called on visit 4, where the question was never shown: the confirmation has to check
    // the remaining refills by itself.
    shop.SureAmmoMax();
    EXPECT_FALSE(shop.buyAmmoBg->activeInHierarchy());
    EXPECT_FALSE(Clickable(slot)) << "used up for this visit";
    // A second confirmation in the same visit gives nothing.
    shop.SureAmmoMax();
  }
  EXPECT_EQ(refills, 3);
  EXPECT_EQ(shop.maxAmmoNumber, 0);
  EXPECT_EQ(shop.maxAmmoNumberTimes->text, "0");
  EXPECT_EQ(RecorderCenter::Instance().GetGold(), 10000) << "refills take no gold";
  // The refill line types in over a second of real time.
  engine.SetTimeScale(0);
  RunSeconds(1.1f);
  EXPECT_EQ(shop.ammoFull->text, "Ammunition full!");
  // A new visit must clear the line, or the text of the last refill would still stand there.
  shop.OpenShop();
  EXPECT_EQ(shop.ammoFull->text, "");
}

TEST_F(ShopStore, LeavingHidesTheShopHalfASecondLaterAndOnlyOnce) {
  ShopUI& shop = Open();
  // The visit as the level root opens it, so that its close is the root's.
  root->shop = eng::Ref<ShopUI>(&shop);
  root->OpenShop();
  int crosshairBack = 0;
  // Adding the bool counts only the events that show the crosshair; an event that hides it adds 0.
  KvEventCenter::Instance().AddListener(ev::ShowCorssHairBody_0b, [&](bool shown) { crosshairBack += shown; });
  shop.ShowExitPlane();
  EXPECT_TRUE(shop.exitPlane->activeInHierarchy());
  Find(shop.object(), "ExitPlane/Frame/Sure")->GetComponent<eng::Button>()->Press();
  EXPECT_FALSE(shop.exitPlane->activeInHierarchy());
  EXPECT_EQ(crosshairBack, 1) << "the level root brings the HUD back";
  shop.CloseShop();
  EXPECT_EQ(crosshairBack, 1) << "a second leave changes nothing";
  // Closing only starts the delay, so the panel is still active here and goes within the next 0.6
  // seconds.
  EXPECT_TRUE(shop.object().activeInHierarchy());
  RunSeconds(0.6f);
  EXPECT_FALSE(shop.object().activeInHierarchy());

  // A visit right after leaving is not hidden by the earlier leave.
  shop.OpenShop();
  shop.CloseShop();
  shop.OpenShop();
  RunSeconds(0.6f);
  EXPECT_TRUE(shop.object().activeInHierarchy());
}

// Both windows are opened over the shop, and each press may close just one thing: the refill
// question, then the exit question, then the shop. The single log line shows that the fourth press
// did not close it again.
TEST_F(ShopStore, EscapeClosesTheInnermostWindowFirst) {
  ShopUI& shop = Open();
  shop.BuyAmooBGShow();
  shop.ShowExitPlane();
  shop.OnEscape();
  EXPECT_FALSE(shop.buyAmmoBg->activeSelf());
  EXPECT_TRUE(shop.exitPlane->activeSelf());
  shop.OnEscape();
  EXPECT_FALSE(shop.exitPlane->activeSelf());
  EXPECT_TRUE(shop.open());
  shop.OnEscape();
  EXPECT_FALSE(shop.open());
  shop.OnEscape();  // closed: nothing more
  EXPECT_EQ(log.Count("Shop closed"), 1u);
}

TEST_F(ShopStore, TheShopsSnapshotHoldsWhileItIsOpen) {
  // Open is not used here because the mixer has to be assigned between making the panel and Init.
  DataCenter::Instance().m_UserArgs.levelXmlName = "1001";
  ShopUI& shop = Panel<ShopUI>("Shop");
  shop.shopAudio = eng::AudioMixer::Parse("Audio/Shop", R"({"groups": [{"name": "Master"}, {"name": "Game"}],
      "snapshots": [{"name": "Out", "volumes": {"Game": 1}}, {"name": "Into", "volumes": {"Game": 0.2}}]})");
  shop.Init(root);
  shop.OpenShop();
  // Read with no time run since OpenShop, so the change to 0.2 has to take effect at once.
  EXPECT_NEAR(shop.shopAudio->GetGroupVolume("Game"), 0.2f, 1e-4f);
  shop.CloseShop();
  RunSeconds(0.6f);
  EXPECT_NEAR(shop.shopAudio->GetGroupVolume("Game"), 1.0f, 1e-4f);
}

TEST_F(ShopStore, ANetworkPurchaseIsRelayedWithTheBuyersId) {
  SetNetwork(true);
  std::vector<std::pair<eng::NetworkInstanceId, propType>> relayed;
  KvEventCenter::Instance().AddListener(ev::net_BuyProp,
                                        [&](eng::NetworkInstanceId id, propType kind) { relayed.emplace_back(id, kind); });
  ShopUI& shop = Open();
  shop.propShop2->BuyPropOnClick();
  // Asking for ammunition relays nothing by itself; the confirmation that follows does, so the two
  // purchases make exactly two events.
  shop.ammoMax->AmmoMax();
  shop.SureAmmoMax();
  ASSERT_EQ(relayed.size(), 2u);
  EXPECT_EQ(relayed[0].first, role->roleNetworkId());
  EXPECT_EQ(relayed[0].second, propType::Drink);
  EXPECT_EQ(relayed[1].second, propType::Ammo);
}

}  // namespace
