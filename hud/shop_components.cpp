/*
 * Connects the strings that templates and bindings use to the C++ members of five HUD components.
 * Each Register call takes a type name and starts a chain of Field and Op calls, each pairing one
 * string with one pointer to member. Three helpers split the types by screen, and
 * RegisterShopComponents runs them on the caller's registry. No state is kept here and no
 * component is created; what an entry does when it is set or called lies in the component's own
 * class.
 */
#include "hud/shop_components.h"

#include "engine/animation/tween_animation.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/level_up.h"
#include "hud/levelup_btn.h"
#include "hud/prop_shop.h"
#include "hud/revive_dead.h"
#include "hud/shop_ui.h"
#include "level/supply_ui.h"
#include "level/ui_film_type.h"

namespace {

// The strings repeat the member names letter for letter, odd spellings included. Renaming a member
// forces an edit of its pointer, since the old one no longer compiles, but nothing checks the
// string: it has to stay as the templates write it.
void RegisterRevive(eng::ComponentRegistry& registry) {
  // Some names are close yet separate entries: revieNumber and reveiNumber are two fields, and
  // adFaild is a field while AdFaild is an operation.
  registry.Register<ReviveDead>("ReviveDead")
      .Field("texts", &ReviveDead::texts)
      .Field("moneyReviePrice", &ReviveDead::moneyReviePrice)
      .Field("revieNumber", &ReviveDead::revieNumber)
      .Field("rect", &ReviveDead::rect)
      .Field("doAni", &ReviveDead::doAni)
      .Field("price", &ReviveDead::price)
      .Field("moneyRevieBtn", &ReviveDead::moneyRevieBtn)
      .Field("reviveCd", &ReviveDead::reviveCd)
      .Field("reveiNumber", &ReviveDead::reveiNumber)
      .Field("reveTime", &ReviveDead::reveTime)
      .Field("isTime", &ReviveDead::isTime)
      .Field("noMoney", &ReviveDead::noMoney)
      .Field("Deposit", &ReviveDead::Deposit)
      .Field("deadTypeText", &ReviveDead::deadTypeText)
      .Field("deadtype1", &ReviveDead::deadtype1)
      .Field("deadtype2", &ReviveDead::deadtype2)
      .Field("deadtype3", &ReviveDead::deadtype3)
      .Field("deadtype4", &ReviveDead::deadtype4)
      .Field("deadtype5", &ReviveDead::deadtype5)
      .Field("adFaild", &ReviveDead::adFaild)
      .Field("loading", &ReviveDead::loading)
      .Field("uiFilm", &ReviveDead::uiFilm)
      .Field("isDead", &ReviveDead::isDead)
      .Op("ExitToBalance", &ReviveDead::ExitToBalance)
      .Op("MoneyRevei", &ReviveDead::MoneyRevei)
      .Op("LookAdRevei", &ReviveDead::LookAdRevei)
      .Op("AdFaild", &ReviveDead::AdFaild)
      .Op("CloseDeposit", &ReviveDead::CloseDeposit)
      .Op("VidoOpen", &ReviveDead::VidoOpen)
      .Op("Revie", &ReviveDead::Revie)
      .Op("ReviveC10022", &ReviveDead::ReviveC10022)
      .Op("Dead", &ReviveDead::Dead)
      .Op("NetSend", &ReviveDead::NetSend);
}

// The two types work together: ShopUI holds five PropShop slots, and its OpenShop calls OpenShop
// on four of them and OpenShop2 on the fifth, ammoMax.
void RegisterShop(eng::ComponentRegistry& registry) {
  // OpenShop and AmmoMax are registered here and again for ShopUI below. The strings are equal,
  // but the pointers lead to different classes, so an entry has to be read together with the type
  // name of its Register call.
  registry.Register<PropShop>("PropShop")
      .Field("propImage", &PropShop::propImage)
      .Field("propName", &PropShop::propName)
      .Field("propNumber", &PropShop::propNumber)
      .Field("price", &PropShop::price)
      .Field("currectPropType", &PropShop::currectPropType)
      .Field("propNumberText", &PropShop::propNumberText)
      .Field("priceText", &PropShop::priceText)
      .Field("fullImage", &PropShop::fullImage)
      .Field("buyPropBtn", &PropShop::buyPropBtn)
      .Field("noBuyProp", &PropShop::noBuyProp)
      .Field("price50", &PropShop::price50)
      .Field("isAmmo", &PropShop::isAmmo)
      .Field("propMax", &PropShop::propMax)
      .Op("BuyPropOnClick", &PropShop::BuyPropOnClick)
      .Op("AmmoMax", &PropShop::AmmoMax)
      .Op("AmmoMax2", &PropShop::AmmoMax2)
      .Op("PropMaxRan", &PropShop::PropMaxRan)
      .Op("OpenShop", &PropShop::OpenShop)
      .Op("OpenShop2", &PropShop::OpenShop2)
      .Op("UpdateProp", &PropShop::UpdateProp)
      .Op("isMoneyEnoughUI", &PropShop::isMoneyEnoughUI)
      .Op("IsEngouth", &PropShop::IsEngouth);
  // A template value does not outlast ShopUI::Init for every field: maxAmmoNumber, ammoFullText
  // and isUseShop are overwritten there, while rec and dta are filled in only when unset, so a
  // template's choice wins. The references uilevel and shopAudio have no entry because Init
  // supplies them. TextAni, UpDateAll and UpdateGold have empty bodies; their entries let a
  // binding name them without any effect.
  registry.Register<ShopUI>("ShopUI")
      .Field("dta", &ShopUI::dta)
      .Field("shopPlane", &ShopUI::shopPlane)
      .Field("exitPlane", &ShopUI::exitPlane)
      .Field("rec", &ShopUI::rec)
      .Field("isOpen", &ShopUI::isOpen)
      .Field("ammoFull", &ShopUI::ammoFull)
      .Field("ammoFullText", &ShopUI::ammoFullText)
      .Field("textLangue", &ShopUI::textLangue)
      .Field("goldText", &ShopUI::goldText)
      .Field("propShopSuiji", &ShopUI::propShopSuiji)
      .Field("propShop1", &ShopUI::propShop1)
      .Field("propShop2", &ShopUI::propShop2)
      .Field("propShop5", &ShopUI::propShop5)
      .Field("ammoMax", &ShopUI::ammoMax)
      .Field("maxAmmoNumber", &ShopUI::maxAmmoNumber)
      .Field("maxAmmoNumberTimes", &ShopUI::maxAmmoNumberTimes)
      .Field("buyAmmoBg", &ShopUI::buyAmmoBg)
      .Field("isUseShop", &ShopUI::isUseShop)
      .Op("OpenShop", &ShopUI::OpenShop)
      .Op("CloseShop", &ShopUI::CloseShop)
      .Op("UpdateBuy", &ShopUI::UpdateBuy)
      .Op("AmmoMax", &ShopUI::AmmoMax)
      .Op("BuyAmooBGShow", &ShopUI::BuyAmooBGShow)
      .Op("SureAmmoMax", &ShopUI::SureAmmoMax)
      .Op("NoAmmoMax", &ShopUI::NoAmmoMax)
      .Op("ShowExitPlane", &ShopUI::ShowExitPlane)
      .Op("CloseExitPlane", &ShopUI::CloseExitPlane)
      .Op("OnEscape", &ShopUI::OnEscape)
      .Op("TextAni", &ShopUI::TextAni)
      .Op("UpDateAll", &ShopUI::UpDateAll)
      .Op("UpdateGold", &ShopUI::UpdateGold);
}

// Mind the case of the two type names: LevelupBtn has a small u, LevelUp a capital one.
void RegisterLevelUp(eng::ComponentRegistry& registry) {
  registry.Register<LevelupBtn>("LevelupBtn")
      .Field("btn", &LevelupBtn::btn)
      .Field("info", &LevelupBtn::info)
      .Field("lvText", &LevelupBtn::lvText)
      .Field("lv", &LevelupBtn::lv)
      .Field("lvString", &LevelupBtn::lvString)
      .Field("no", &LevelupBtn::no)
      .Field("index", &LevelupBtn::index)
      .Op("Open", &LevelupBtn::Open)
      .Op("Close", &LevelupBtn::Close)
      .Op("AddLv", &LevelupBtn::AddLv);
  // The macro adds three operations for one upgrade name: AddGps gives "AddGps", "NetSendAddGps"
  // and "NetAddGps", each with the member of the same name. Nine upgrades thus make 27 entries
  // besides the four written out. An upgrade passed to it needs all three members in LevelUp, or
  // the line does not compile. The uses continue the same call chain, so the semicolon stands only
  // after the last one.
  registry.Register<LevelUp>("LevelUp")
      .Field("bg", &LevelUp::bg)
      .Field("btns1", &LevelUp::btns1)
      .Field("btns2", &LevelUp::btns2)
      .Field("rescueBtns", &LevelUp::rescueBtns)
      .Field("btns", &LevelUp::btns)
      .Field("textR", &LevelUp::textR)
      .Field("netTextR", &LevelUp::netTextR)
      .Field("sup", &LevelUp::sup)
      .Field("lp", &LevelUp::lp)
      .Field("rp", &LevelUp::rp)
      .Field("mp", &LevelUp::mp)
      .Field("texts", &LevelUp::texts)
      .Op("Show", &LevelUp::Show)
      .Op("ShowComple", &LevelUp::ShowComple)
      .Op("CloseAllBtn", &LevelUp::CloseAllBtn)
      .Op("CloseLevelUp", &LevelUp::CloseLevelUp)
#define DUSKFRONT_UPGRADE_OP(X) \
  .Op(#X, &LevelUp::X).Op("NetSend" #X, &LevelUp::NetSend##X).Op("Net" #X, &LevelUp::Net##X)
      DUSKFRONT_UPGRADE_OP(AddGps) DUSKFRONT_UPGRADE_OP(AddDefTower) DUSKFRONT_UPGRADE_OP(AddBattery)
      DUSKFRONT_UPGRADE_OP(AddShopTime) DUSKFRONT_UPGRADE_OP(AddAmmoTime) DUSKFRONT_UPGRADE_OP(AddHunger)
      DUSKFRONT_UPGRADE_OP(AddGreadePower) DUSKFRONT_UPGRADE_OP(AddOpenSpeed)
      DUSKFRONT_UPGRADE_OP(AddRepairTowerSpeed);
#undef DUSKFRONT_UPGRADE_OP
}

}  // namespace

// Adds five type names, none of them twice: ReviveDead from the first helper, PropShop and ShopUI
// from the second, LevelupBtn and LevelUp from the third. A further helper takes effect only once
// it is called from here.
void RegisterShopComponents(eng::ComponentRegistry& registry) {
  RegisterRevive(registry);
  RegisterShop(registry);
  RegisterLevelUp(registry);
}
