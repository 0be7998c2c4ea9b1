// The role's consumables: pick-ups up to their caps, uses and their replays
// on the other devices, handing a consumable over, and grenade mode.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/data/recorder_center.h"
#include "hud/messag_info_params.h"
#include "engine/base/log.h"
#include "tests/actors/role_items_fixture.h"

namespace {

using roleitemtest::RoleFixture;

// The fixture gives each test a new role with 40 of 100 health and net id 7, which is where the
// unchanged 40 and the "role 7" in log texts come from. Until a test calls Networked, the role
// counts as the local one.
class RoleItems : public RoleFixture {};

// Returns a reference, so a test can set the count as well as read it. Kinds without a case of
// their own fall through to the drug count, so this suits just the five counted kinds.
int& CountOf(RoleBase& role, propType type) {
  switch (type) {
    case propType::Food: return role.foodNum;
    case propType::Battery: return role.BatteryNum;
    case propType::Drink: return role.drinkNum;
    case propType::Grenade: return role.grenadeNum;
    default: return role.drugNum;
  }
}

TEST_F(RoleItems, PickUpsAreTakenWhileOneMoreFitsAndSoundEitherWay) {
  struct Case {
    propType type;
    int before;
    bool taken;
    int after;
    const char* sound;
  };
  // Two rows per kind, one below the cap and at the cap: 5 for food, 99 for batteries and drinks,
  // 10 for grenades and drugs. The refused row expects the same sound as the accepted one.
  const Case cases[] = {
      {propType::Food, 4, true, 5, "SFX_Loot_CanPickup_pfb"},
      {propType::Food, 5, false, 5, "SFX_Loot_CanPickup_pfb"},
      {propType::Battery, 98, true, 99, "SFX_Loot_BatteryPickup_pfb"},
      {propType::Battery, 99, false, 99, "SFX_Loot_BatteryPickup_pfb"},
      {propType::Drink, 98, true, 99, "SFX_Loot_EnergyPickup_pfb"},
      {propType::Drink, 99, false, 99, "SFX_Loot_EnergyPickup_pfb"},
      {propType::Grenade, 9, true, 10, "SFX_Loot_GrenadePickup_pfb"},
      {propType::Grenade, 10, false, 10, "SFX_Loot_GrenadePickup_pfb"},
      {propType::Drug, 9, true, 10, "SFX_Loot_CurePickup_pfb"},
      {propType::Drug, 10, false, 10, "SFX_Loot_CurePickup_pfb"},
  };
  // With charge in the lamp a battery is counted as a spare, so the battery rows behave like the
  // others.
  role.m_LightPower = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sound) + " with " + std::to_string(c.before));
    CountOf(role, c.type) = c.before;
    // Asked before the pick-up, because the pick-up itself may fill the last place. True means
    // that one more fits, not that the role has enough.
    EXPECT_EQ(role.isPropEnough(c.type), c.taken);
    eng::LogCapture log;
    EXPECT_EQ(role.IsPickProp(c.type), c.taken);
    EXPECT_EQ(CountOf(role, c.type), c.after);
    EXPECT_TRUE(log.Contains(std::string("Audio not config ") + c.sound));
  }
}

TEST_F(RoleItems, AKindThatIsNoPickUpIsRefusedSilently) {
  eng::LogCapture log;
  EXPECT_FALSE(role.IsPickProp(static_cast<propType>(9)));
  EXPECT_FALSE(log.Contains("Audio not config "));
  // isPropEnough refuses ammunition outright, although IsPickProp can take it; room for ammunition
  // is a matter of the weapons, as IsAmmoMax tells.
  EXPECT_FALSE(role.isPropEnough(propType::Ammo));
}

TEST_F(RoleItems, ABatteryGoesStraightIntoAnEmptyLampWithoutASpare) {
  struct Case {
    int spare, power;
    int spareAfter, powerAfter;
  };
  // The lamp is filled only when it is empty and there is no spare. With charge left the battery
  // becomes a spare, and with 2 spares and an empty lamp it becomes the third while the lamp stays
  // at 0.
  for (const Case c : {Case{0, 0, 0, 100}, Case{0, 40, 1, 40}, Case{2, 0, 3, 0}}) {
    SCOPED_TRACE("spare " + std::to_string(c.spare) + ", power " + std::to_string(c.power));
    role.BatteryNum = c.spare;
    role.m_LightPower = c.power;
    EXPECT_TRUE(role.PickPropNumber(propType::Battery));
    EXPECT_EQ(role.BatteryNum, c.spareAfter);
    EXPECT_EQ(role.LightPower(), c.powerAfter);
  }
}

TEST_F(RoleItems, TheLocalRoleTellsTheHudOfEveryCountAndOfTheLamp) {
  // The HUD events checked here are raised for the local role alone, so a role that is not local
  // would make the test fail for the wrong reason.
  ASSERT_TRUE(role.IsLocalRole());
  // Ints and Count return references into deques, which stay valid as further listeners are added;
  // a vector could move its elements and leave the callbacks dangling.
  std::vector<int>& food = Ints(ev::UpdateFoodNum_0i);
  std::vector<int>& drinks = Ints(ev::UpdateDrinkNum_0i);
  std::vector<int>& grenades = Ints(ev::UpdateGrenadeNum_0i);
  std::vector<int>& drugs = Ints(ev::UpdateDrugNum_0i);
  int& spares = Count(ev::AddBatteryNumber);
  int& refills = Count(ev::UpdateFlashlight);
  // One below the cap: the first pick-up raises the event with 5, and the second is refused and
  // raises nothing.
  role.foodNum = 4;
  role.IsPickProp(propType::Food);
  role.IsPickProp(propType::Food);
  role.IsPickProp(propType::Drink);
  role.IsPickProp(propType::Grenade);
  role.IsPickProp(propType::Drug);
  role.IsPickProp(propType::Battery);  // an empty lamp takes it
  role.IsPickProp(propType::Battery);
  EXPECT_EQ(food, std::vector<int>{5});
  EXPECT_EQ(drinks, std::vector<int>{1});
  EXPECT_EQ(grenades, std::vector<int>{1});
  EXPECT_EQ(drugs, std::vector<int>{1});
  EXPECT_EQ(refills, 1);
  EXPECT_EQ(spares, 1);
}

TEST_F(RoleItems, TheLocalRoleShowsEatingAndHealingOnTheHud) {
  ASSERT_TRUE(role.IsLocalRole());
  std::vector<float> hunger, hp;
  std::vector<int>& tips = Ints(ev::ShowBuffTip_0i);
  int& warningsClosed = Count(ev::CloseHungerWaring);
  int whiteGauges = 0;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::UpdateHunger_0f, [&](float v) { hunger.push_back(v); });
  hub.AddListener(ev::UpdateHp_0f, [&](float v) { hp.push_back(v); });
  // Counts colours whose green and blue are both at full strength; red is not looked at.
  hub.AddListener(ev::UpdateHungerColor_0C, [&](eng::Color c) { whiteGauges += c.g == 1 && c.b == 1 ? 1 : 0; });
  role.foodNum = 1;
  role.drugNum = 1;
  // The order matters for the tips below: food raises 2 first, then the drug raises 0.
  role.UseFood();
  role.UseDrug();
  // The gauges get a fraction rather than a count: a full 100 of 100 arrives as 1.
  EXPECT_EQ(hunger, std::vector<float>{1.0f});
  EXPECT_EQ(whiteGauges, 1);
  EXPECT_EQ(warningsClosed, 1);
  // Eating shows the hunger tip; the drug's cure clears every debuff tip.
  EXPECT_EQ(tips, (std::vector<int>{2, 0}));
  EXPECT_EQ(hp, std::vector<float>{1.0f});
}

TEST_F(RoleItems, ARefusedPickUpIsShownOnlyForTheLocalRole) {
  std::vector<std::string> shown;
  KvEventCenter::Instance().AddListener(ev::ShowMessage_0o, [&](std::shared_ptr<MessagInfoParams> m) {
    EXPECT_EQ(m->transform.get(), &roleObject.transform());
    EXPECT_FLOAT_EQ(m->showTime, 1);
    shown.push_back(m->txtId);
  });
  Networked(false);
  role.propMax();
  EXPECT_TRUE(shown.empty());
  // MainRole still points at the other object; turning the network flag off is enough to make this
  // role the local one again.
  FightingNetworking::Instance().isUnet = false;
  ASSERT_TRUE(role.IsLocalRole());
  role.propMax();
  EXPECT_EQ(shown, std::vector<std::string>{"PropMax"});
}

TEST_F(RoleItems, ATeamMatesCopyChangesItsCountsWithoutHudEvents) {
  Networked(false);
  std::vector<int>& food = Ints(ev::UpdateFoodNum_0i);
  std::vector<int>& drinks = Ints(ev::UpdateDrinkNum_0i);
  std::vector<int>& drugs = Ints(ev::UpdateDrugNum_0i);
  std::vector<int>& grenades = Ints(ev::UpdateGrenadeNum_0i);
  int& spares = Count(ev::AddBatteryNumber);
  int& gems = Count(ev::UpdateGemNoTween);
  int& closedWarnings = Count(ev::CloseHungerWaring);
  std::vector<eng::NetworkInstanceId> cardWarnings;
  KvEventCenter::Instance().AddListener(ev::netUI_CloseHungerWaring,
                                        [&](eng::NetworkInstanceId id) { cardWarnings.push_back(id); });
  // Charge in the lamp sends the battery to the spares, which is why BatteryNum is expected to be
  // 1.
  role.m_LightPower = 50;
  role.drinkNum = 2;
  role.foodNum = 2;
  role.drugNum = 2;
  // Food, drink and drug go from 2 to 3 here and back to 2 through the replays below, while the
  // grenade and the battery go from 0 to 1 and stay.
  for (propType type : {propType::Food, propType::Drink, propType::Drug, propType::Grenade, propType::Battery})
    EXPECT_TRUE(role.IsPickProp(type));
  role.NetUseDrink();
  role.NetUseFood();
  role.NetUseDrug();
  EXPECT_EQ(role.foodNum, 2);
  EXPECT_EQ(role.drinkNum, 2);
  EXPECT_EQ(role.drugNum, 2);
  EXPECT_EQ(role.grenadeNum, 1);
  EXPECT_EQ(role.BatteryNum, 1);
  // Replaying the drug heals the copy in full, from 40 to 100.
  EXPECT_EQ(role.currectHP, 100);
  // The team-mate's gem is theirs: it leaves the map without paying into this device's purse.
  EXPECT_TRUE(role.IsPickProp(propType::Gemp));
  EXPECT_EQ(RecorderCenter::Instance().GetGem(), 0);
  for (const auto* values : {&food, &drinks, &drugs, &grenades}) EXPECT_TRUE(values->empty());
  EXPECT_EQ(spares, 0);
  EXPECT_EQ(gems, 0);
  EXPECT_EQ(closedWarnings, 0);
  // The copy's hunger warning is closed through an event that carries its net id, so the listener
  // can tell which role is meant.
  EXPECT_EQ(cardWarnings, std::vector<eng::NetworkInstanceId>{role._netId});
}

TEST_F(RoleItems, GemsAreTakenUntilThePurseIsFull) {
  ASSERT_TRUE(role.IsLocalRole());
  RecorderCenter& purse = RecorderCenter::Instance();
  std::vector<int>& picked = Ints(ev::PickupGem_0i);
  int& shown = Count(ev::UpdateGemNoTween);
  // One below the limit: the first gem brings the purse to 999,999, and the second is refused
  // without changing it or raising an event.
  purse.AddGem(999'998);
  EXPECT_TRUE(role.IsPickProp(propType::Gemp));
  EXPECT_EQ(purse.GetGem(), 999'999);
  EXPECT_FALSE(role.IsPickProp(propType::Gemp));
  EXPECT_EQ(purse.GetGem(), 999'999);
  // The event carries 10, although the purse grew by 1; the payload is not the number of gems
  // added.
  EXPECT_EQ(picked, std::vector<int>{10});
  EXPECT_EQ(shown, 1);
}

TEST_F(RoleItems, AmmunitionIsRefusedOnlyWhenBothWeaponsAreFull) {
  // GiveWeapon fills the first weapon slot, then the second, and leaves the last weapon given in
  // hand: here "M4" is in slot one, and "AK" is in slot two and in hand.
  WeaponBase& second = GiveWeapon("M4");
  WeaponBase& first = GiveWeapon("AK");
  for (WeaponBase* w : {&first, &second}) {
    w->MaxClip = w->CurClip = 30;
    w->MaxAmmo = w->CurAmmo = 90;
  }
  ASSERT_TRUE(role.IsAmmoMax());
  EXPECT_FALSE(role.IsPickProp(propType::Ammo));
  for (WeaponBase* w : {&first, &second}) {
    SCOPED_TRACE(w->name() + " not full");
    // Lowering the reserve of one weapon is enough, even with its clip still full and the other
    // weapon full.
    w->CurAmmo = 10;
    EXPECT_TRUE(role.IsPickProp(propType::Ammo));
    // Set back by hand, so the next pass depends on the other weapon alone, whatever the pick-up
    // added here.
    w->CurAmmo = 90;
  }
}

TEST_F(RoleItems, UsingFoodEndsHungerAndADrugHealsFully) {
  std::vector<float> cardHunger, cardHp;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::netUI_UpdateHunger, [&](float v, eng::NetworkInstanceId) { cardHunger.push_back(v); });
  hub.AddListener(ev::netUI_UpdateHp, [&](float v, eng::NetworkInstanceId) { cardHp.push_back(v); });
  role.foodNum = 1;
  role.drugNum = 1;
  // Hunger is spread over three fields, and food has to reset them together: the value from 12 to
  // 100, the flag to false and the index from 4 to 1.
  role.hungerNum = 12;
  role.isHunger = true;
  role.hungerNumHpIndex = 4;
  role.UseFood();
  role.UseDrug();
  EXPECT_EQ(role.foodNum, 0);
  EXPECT_FLOAT_EQ(role.hungerNum, 100);
  EXPECT_FALSE(role.isHunger);
  EXPECT_EQ(role.hungerNumHpIndex, 1);
  EXPECT_EQ(role.drugNum, 0);
  EXPECT_EQ(role.currectHP, 100);
  EXPECT_TRUE(DataCenter::Instance().m_UserArgs.IsUseDrug);
  EXPECT_EQ(cardHunger, std::vector<float>{1.0f});
  EXPECT_EQ(cardHp, std::vector<float>{1.0f});
}

TEST_F(RoleItems, ARoleThatIsDownUsesAndThrowsNothingInANetworkGame) {
  Networked(true);
  // Being down blocks these actions together with the network flag, which Networked has just set.
  role.netDie = true;
  role.drinkNum = role.foodNum = role.drugNum = role.grenadeNum = 3;
  int sent = 0;
  KvEventCenter& hub = KvEventCenter::Instance();
  // A generic lambda, because each event id has its own type; it suits events whose payload is
  // just the net id, so RoleThrowProp_Send gets its own listener below.
  const auto listen = [&](auto id) { hub.AddListener(id, [&](eng::NetworkInstanceId) { ++sent; }); };
  listen(ev::net_RoleUseDrink);
  listen(ev::net_RoleUseFood);
  listen(ev::net_RoleUseDrug);
  listen(ev::net_ReadyGrenade);
  listen(ev::net_StopGrenade);
  hub.AddListener(ev::RoleThrowProp_Send, [&](eng::NetworkInstanceId, propType, eng::Vector3) { ++sent; });
  role.UseDrink();
  role.UseFood();
  role.UseDrug();
  role.ReadyGrenade();
  role.UseGrenade({1, 0, 1}, 10);
  role.NetSendThrowProp(propType::Drink, 1, 0);
  // Longer than the second after which a throw ends grenade mode, so a stop message sent late
  // would be counted as well.
  RunSeconds(1.2f);
  // Four counts of 3 make 12, so nothing was spent.
  EXPECT_EQ(role.drinkNum + role.foodNum + role.drugNum + role.grenadeNum, 12);
  EXPECT_FALSE(role.IsUseGrenade);
  EXPECT_EQ(role.currectHP, 40);
  EXPECT_EQ(sent, 0);
}

TEST_F(RoleItems, AReplayOrHandOverWithNothingLeftIsIgnoredAndLogged) {
  Networked(false);
  int spawned = 0;
  KvEventCenter::Instance().AddListener(ev::RoleThrowProp, [&](propType, int, eng::Vector3) { ++spawned; });
  std::vector<float> cardHp;
  KvEventCenter::Instance().AddListener(ev::netUI_UpdateHp,
                                        [&](float v, eng::NetworkInstanceId) { cardHp.push_back(v); });
  struct Case {
    const char* what;
    std::function<void()> replay;
  };
  // Three rows for NetThrowProp, because drink, food and drug each have a counter that can be
  // empty.
  const Case cases[] = {
      {"NetUseDrink", [&] { role.NetUseDrink(); }},
      {"NetUseFood", [&] { role.NetUseFood(); }},
      {"NetUseDrug", [&] { role.NetUseDrug(); }},
      {"NetThrowProp", [&] { role.NetThrowProp(propType::Drink, 3, {0, 0, 0}); }},
      {"NetThrowProp", [&] { role.NetThrowProp(propType::Food, 4, {0, 0, 0}); }},
      {"NetThrowProp", [&] { role.NetThrowProp(propType::Drug, 5, {0, 0, 0}); }},
  };
  // Neither the default nor full, so a replayed meal that fed the role without any food would
  // show; the 40 health does the same for the drug.
  role.hungerNum = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::LogCapture log;
    c.replay();
    // The text must name the method and the role's net id, and the level is a warning: the replay
    // is dropped and the game goes on.
    EXPECT_TRUE(log.Contains(std::string(c.what) + ": role 7 has no ", eng::LogLevel::Warning));
  }
  EXPECT_EQ(role.drinkNum, 0);
  EXPECT_EQ(role.foodNum, 0);
  EXPECT_EQ(role.drugNum, 0);
  EXPECT_FLOAT_EQ(role.hungerNum, 30);
  EXPECT_EQ(role.currectHP, 40);
  EXPECT_TRUE(cardHp.empty());
  EXPECT_EQ(spawned, 0);
}

TEST_F(RoleItems, AThrownDrinkLandsFiveAndAHalfUnitsAlongTheDrag) {
  Networked(true);
  roleObject.transform().SetPosition({1, 0, 2});
  role.drinkNum = 2;
  std::vector<eng::Vector3> sentAt, spawnedAt;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::RoleThrowProp_Send, [&](eng::NetworkInstanceId id, propType type, eng::Vector3 at) {
    EXPECT_EQ(id, role._netId);
    EXPECT_EQ(type, propType::Drink);
    sentAt.push_back(at);
  });
  hub.AddListener(ev::RoleThrowProp, [&](propType type, int id, eng::Vector3 at) {
    EXPECT_EQ(type, propType::Drink);
    EXPECT_EQ(id, 41);
    spawnedAt.push_back(at);
  });
  // The drag points along x, so the landing point is 1 + 5.5 = 6.5 in x, while y stays 0 and z
  // stays 2.
  role.NetSendThrowProp(propType::Drink, 1, 0);
  ASSERT_EQ(sentAt.size(), 1u);
  EXPECT_FLOAT_EQ(sentAt[0].x, 6.5f);
  EXPECT_FLOAT_EQ(sentAt[0].y, 0);
  EXPECT_FLOAT_EQ(sentAt[0].z, 2);
  // Sending takes nothing: the count falls when the host's word comes back.
  EXPECT_EQ(role.drinkNum, 2);
  // Plays the part of the host's answer: it takes one drink and spawns the prop, with the host's
  // id 41, at the place that was sent.
  role.NetThrowProp(propType::Drink, 41, sentAt[0]);
  EXPECT_EQ(role.drinkNum, 1);
  ASSERT_EQ(spawnedAt.size(), 1u);
  EXPECT_EQ(spawnedAt[0], sentAt[0]);
}

TEST_F(RoleItems, AHandOverThatCannotBeMadeIsNotSent) {
  Networked(true);
  // Each row fails for one reason of its own: no drink is left, a grenade cannot be handed over
  // even with 3 in stock, and the food's drag is not a number although there is food to give.
  role.drinkNum = 0;
  role.grenadeNum = 3;
  role.foodNum = 3;
  int sent = 0;
  KvEventCenter::Instance().AddListener(ev::RoleThrowProp_Send,
                                        [&](eng::NetworkInstanceId, propType, eng::Vector3) { ++sent; });
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    propType type;
    float x, y;
    const char* log;
  };
  for (const Case& c : {Case{propType::Drink, 1, 0, "no drink left"}, Case{propType::Grenade, 1, 0, "grenade cannot"},
                        Case{propType::Food, nan, 0, "not a number"}}) {
    SCOPED_TRACE(c.log);
    eng::LogCapture log;
    role.NetSendThrowProp(c.type, c.x, c.y);
    EXPECT_TRUE(log.Contains(c.log));
  }
  eng::LogCapture log;
  // The receiving side makes the same checks on kind and position. Two calls must give two log
  // entries, at either level, and take nothing.
  role.NetThrowProp(propType::Grenade, 1, {0, 0, 0});
  role.NetThrowProp(propType::Food, 2, {nan, 0, 0});
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning) + log.CountAt(eng::LogLevel::Error), 2u);
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(role.grenadeNum, 3);
  EXPECT_EQ(role.foodNum, 3);
}

TEST_F(RoleItems, AGrenadeThrownWhileRunningEndsGrenadeModeAfterASecondWithTheWeaponDown) {
  Networked(true);
  WeaponBase& weapon = GiveWeapon("AK");
  role.grenadeNum = 2;
  // Here 2 stands for running and 1, in the next test, for walking; the value decides whether the
  // weapon comes back when grenade mode ends.
  role.moveType = 2;
  // Grenade mode must break off a running reload: InReloading goes false at once, and reloadBroken
  // stays true until the mode ends.
  role.InReloading = true;
  std::vector<std::string> sent;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::net_ReadyGrenade, [&](eng::NetworkInstanceId) { sent.push_back("ready"); });
  hub.AddListener(ev::net_UseGrenade, [&](eng::Vector3, int power, eng::NetworkInstanceId) {
    sent.push_back("use " + std::to_string(power));
  });
  hub.AddListener(ev::net_StopGrenade, [&](eng::NetworkInstanceId) { sent.push_back("stop"); });
  eng::LogCapture log;
  role.ReadyGrenade();
  EXPECT_TRUE(role.IsUseGrenade);
  EXPECT_TRUE(role.IsGrenadeOrWeapon());
  EXPECT_FALSE(role.InReloading);
  EXPECT_TRUE(role.reloadBroken);
  // Running lowered the weapon before the throw.
  weapon.object().SetActive(false);
  role.UseGrenade({0, 0, 15}, 12);
  EXPECT_EQ(role.grenadeNum, 1);
  // The mode ends one second after the throw, so it is checked on both sides, at 0.9 s and at 1.1
  // s.
  RunSeconds(0.9f);
  EXPECT_TRUE(role.IsUseGrenade);
  RunSeconds(0.2f);
  EXPECT_FALSE(role.IsUseGrenade);
  EXPECT_FALSE(role.IsGrenadeOrWeapon());
  EXPECT_FALSE(role.reloadBroken);
  EXPECT_FALSE(weapon.object().activeSelf());
  // The test never asks for the stop; it comes from the role when the second is over, once and
  // after the throw.
  EXPECT_EQ(sent, (std::vector<std::string>{"ready", "use 12", "stop"}));
  for (const char* sound :
       {"SFX_Weapon_Grenade_Equip_pfb", "SFX_Weapon_Grenade_Shoot_pfb", "SFX_Weapon_Grenade_Cancel_pfb"})
    EXPECT_TRUE(log.Contains(std::string("Audio not config ") + sound)) << sound;
}

TEST_F(RoleItems, AGrenadeThrownWhileWalkingBringsTheWeaponBack) {
  WeaponBase& weapon = GiveWeapon("AK");
  weapon.object().SetActive(false);
  // The weapon is raised through the role, and the assertion makes sure that it is up, so that
  // finding it down after ReadyGrenade means something.
  role.ShowWeapon();
  ASSERT_TRUE(weapon.object().activeSelf());
  role.grenadeNum = 1;
  role.moveType = 1;
  role.ReadyGrenade();
  EXPECT_FALSE(weapon.object().activeSelf());
  role.UseGrenade({0, 0, 15}, 12);
  RunSeconds(1.1f);
  EXPECT_FALSE(role.IsUseGrenade);
  // Nothing here calls ShowWeapon again: the end of grenade mode brings the weapon back because
  // the role is walking.
  EXPECT_TRUE(weapon.object().activeSelf());
}

TEST_F(RoleItems, AReplayedThrowLaunchesFromTheCopyWithoutTakingAGrenade) {
  Networked(false);
  role.grenadeNum = 2;
  std::vector<eng::Vector3> launched;
  KvEventCenter::Instance().AddListener(ev::net_InstGrenade,
                                        [&](eng::Ref<eng::Object> from, eng::Vector3 target, int power) {
                                          EXPECT_EQ(from.get(), &roleObject);
                                          EXPECT_EQ(power, 9);
                                          launched.push_back(target);
                                        });
  role.NetReadyGrenade();
  EXPECT_TRUE(role.IsUseGrenade);
  role.NetUseGrenade({3, 0, 4}, 9);
  eng::LogCapture log;
  // An infinite coordinate is refused like one that is not a number: it is logged as an error and
  // launches nothing, so one launch remains.
  role.NetUseGrenade({std::numeric_limits<float>::infinity(), 0, 0}, 9);
  EXPECT_TRUE(log.Contains("not a number", eng::LogLevel::Error));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (eng::Vector3{3, 0, 4}));
  RunSeconds(1.1f);
  EXPECT_FALSE(role.IsUseGrenade);
  // The replay leaves the copy's count at 2, unlike UseGrenade, which takes one.
  EXPECT_EQ(role.grenadeNum, 2);
}

TEST_F(RoleItems, ThePowerOfTheLampStaysWithinAnEmptyAndAFullCharge) {
  // Values outside 0 to 100 are clamped: 150 becomes 100 and -3 becomes 0, and taking power from
  // an empty lamp leaves it at 0.
  role.SetLightPower(150);
  EXPECT_EQ(role.LightPower(), 100);
  role.SetLightPower(-3);
  EXPECT_EQ(role.LightPower(), 0);
  role.SubLightPower();
  EXPECT_EQ(role.LightPower(), 0);
  EXPECT_EQ(role.InitFlashlight(), 100);
  // With no spare and an empty lamp, UseBattery has to leave both at 0 and log a warning;
  // otherwise the count would go to -1 or the lamp would light for nothing.
  role.BatteryNum = 0;
  role.m_LightPower = 0;
  eng::LogCapture log;
  role.UseBattery();
  EXPECT_EQ(role.LightPower(), 0);
  EXPECT_EQ(role.BatteryNum, 0);
  EXPECT_TRUE(log.Contains("no spare battery", eng::LogLevel::Warning));
}

}  // namespace
