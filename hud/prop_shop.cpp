/*
 * Runs one shop slot from drawing an offer to selling it. Init sets propMax, which bounds the
 * stock of slots 1 and 2, so it goes before the first draw. OpenShop then draws kind, price and
 * stock and sets the button by stock, gold and the role's room; BuyPropOnClick tests these again
 * before it hands over an item and charges for it. Ammo has a route of its own, OpenShop2 and
 * AmmoMax2, where isAmmo alone decides the button.
 */
#include "hud/prop_shop.h"

#include "actors/role_base.h"
#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "hud/panel_net.h"
#include "hud/shop_ui.h"
#include "hud/ui_level.h"
#include "level/prop_base.h"

namespace {

constexpr int kBuySound = 4;
constexpr int kRefillSound = 3;
constexpr const char* kHalfPriceRole = "C10013";
constexpr const char* kIconFolder = "Prop\\UI\\";

bool HalfPrice() { return DataCenter::Instance().m_UserArgs.currectRole == kHalfPriceRole; }

void Show(const eng::Ref<eng::Object>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Asks the shop's own level first and the root instance only when that yields no player. The
// result can be null, so callers have to test it.
RoleBase* LocalRole(const PropShop& slot) {
  if (slot.shopUI && slot.shopUI->uilevel && slot.shopUI->uilevel->TheMainPlayer)
    return slot.shopUI->uilevel->TheMainPlayer.get();
  if (UILevel* root = UILevel::instance().get()) return root->TheMainPlayer.get();
  return nullptr;
}

}  // namespace

void PropShop::Init(ShopUI* m_Shop) {
  shopUI = m_Shop;
  Language::Instance().SetText(fullImage);
  PropMaxRan();
}

// Unlike the other overload, this one leaves fullImage's text as it is.
void PropShop::Init(ShopUI* m_Shop, UILevel*) {
  shopUI = m_Shop;
  PropMaxRan();
}

void PropShop::PropMaxRan() { propMax = ShopUI::DefenceMap(DataCenter::Instance().m_UserArgs.levelXmlName) ? 3 : 5; }

void PropShop::OpenShop(int Index) {
  UpdateProp(Index);
  isMoneyEnoughUI();
}

void PropShop::SetKind(propType kind, int fullPrice) {
  currectPropType = kind;
  propName = std::string(PropBase::TypeWord(kind));
  // Integer division rounds down: a full price of 15 would become 7.
  price = HalfPrice() ? fullPrice / 2 : fullPrice;
  Show(price50, HalfPrice());
}

int PropShop::RandomProp(int sc) {
  KvRandomUtil& random = KvRandomUtil::Instance();
  // Slot 6 hides the price, so each draw starts by showing it again.
  if (priceText) priceText->object().SetActive(true);
  switch (sc) {
    case 1: SetKind(propType::Battery, kBatteryPrice); return random.Range(1, propMax);
    case 2: SetKind(propType::Drink, kDrinkPrice); return random.Range(1, propMax);
    case 3: SetKind(propType::Food, kFoodPrice); return 1;
    case 4:
      currectPropType = propType::Ammo;
      propName = std::string(PropBase::TypeWord(propType::Ammo));
      return 1;
    case 5: SetKind(propType::Grenade, kGrenadePrice); return random.Range(1, 3);
    case 6: {
      const int r = random.Range(1, 301);
      propType kind;
      // The bands of r choose the kind: 3 gives Drug, 105 Food and 220 Grenade. Values outside
      // them, such as 50 or 260, go to a second draw between Drink and Battery.
      if (r <= 5) {
        kind = propType::Drug;
      } else if (r >= 101 && r <= 109) {
        kind = propType::Food;
      } else if (r >= 201 && r <= 249) {
        kind = propType::Grenade;
      } else {
        kind = random.Range(0, 2) == 0 ? propType::Drink : propType::Battery;
      }
      SetKind(kind, 0);
      // SetKind has just shown this tag if the role pays half; a free item has no price to halve.
      Show(price50, false);
      if (priceText) priceText->object().SetActive(false);
      return 1;
    }
    default:
      eng::Log::Error("Shop slot " + std::to_string(sc) + " is not known: nothing offered");
      // A stock of 0 makes Buyable refuse the slot.
      return 0;
  }
}

void PropShop::UpdateProp(int ins) {
  // Has to come first: it sets the propName and price that the lines below display.
  propNumber = RandomProp(ins);
  if (propNumberText) propNumberText->SetText(std::to_string(propNumber));
  if (propImage && !propName.empty()) propImage->SetSprite(std::string(kIconFolder) + propName);
  if (priceText) priceText->SetText(std::to_string(price));
}

bool PropShop::Buyable() const {
  const RoleBase* role = LocalRole(*this);
  return propNumber > 0 && RecorderCenter::Instance().IsGoldEnough(price) && role &&
         role->isPropEnough(currectPropType);
}

void PropShop::SetBuyable(bool buyable) {
  Show(noBuyProp, !buyable);
  if (buyPropBtn) buyPropBtn->interactable = buyable;
}

void PropShop::isMoneyEnoughUI() {
  const RoleBase* role = LocalRole(*this);
  // Room and gold are tested apart from Buyable so that the slot can show what is short: fullImage
  // for room, a red number for stock, a red price for gold.
  const bool room = role && role->isPropEnough(currectPropType);
  const bool gold = RecorderCenter::Instance().IsGoldEnough(price);
  const bool buyable = Buyable();
  SetBuyable(buyable);
  if (fullImage) fullImage->object().SetActive(!room);
  if (propNumberText) propNumberText->color = propNumber <= 0 ? eng::Color::Red() : eng::Color::White();
  if (priceText) priceText->color = gold ? eng::Color::White() : eng::Color::Red();
}

void PropShop::IsEngouth() { SetBuyable(!isAmmo); }

// Blocks the button when number is 0 or less and frees it otherwise; gold and room play no part
// here, unlike in OpenShop.
void PropShop::OpenShop2(int number) {
  UpdateProp(4);
  isAmmo = number <= 0;
  IsEngouth();
}

void PropShop::BuyPropOnClick() {
  RoleBase* role = LocalRole(*this);
  // Checked again at the click: in network play the gold may have fallen
  // since the slot was drawn.
  if (!Buyable() || !role) {
    eng::Log::Warning("Shop: " + propName + " not bought (stock, gold or room short)");
    isMoneyEnoughUI();
    return;
  }
  // The item is handed over before anything is charged, so a refusal leaves gold and stock
  // untouched and sends nothing to the network.
  if (!role->PickPropNumber(currectPropType)) {
    isMoneyEnoughUI();
    return;
  }
  NetSendBuyProp(role->roleNetworkId(), currectPropType);
  RecorderCenter& records = RecorderCenter::Instance();
  records.SubGold(price);
  --propNumber;
  if (propNumberText) propNumberText->SetText(std::to_string(propNumber));
  // Passes 1 for a free item, as AmmoMax2 does for the refill, and 0 for a paid one.
  if (shopUI) shopUI->UpdateBuy(price == 0 ? 1 : 0);
  AudioMgr::Instance().PlayUISound(kBuySound, 0);
  records.IncreaseInt(propName + "BuyNumber");
  AppLoggerAgent& analytics = AppLoggerAgent::Instance();
  analytics.OnExchange(AppLoggerKey::GetExchBuyProp(propName), 1);
  analytics.OnBalance("-Gold", "Buy_" + propName, price);
  eng::Log::Info("Shop bought " + propName + " for " + std::to_string(price) + " gold, " +
                 std::to_string(propNumber) + " left, gold " + std::to_string(records.GetGold()));
}

// Only calls on to the shop; the network event, the sound and the blocked button belong to
// AmmoMax2.
void PropShop::AmmoMax() {
  if (shopUI) shopUI->BuyAmooBGShow();
}

void PropShop::AmmoMax2() {
  if (const RoleBase* role = LocalRole(*this)) NetSendBuyProp(role->roleNetworkId(), propType::Ammo);
  if (shopUI) shopUI->AmmoMax();
  // Kept besides the SetBuyable call, so that a later IsEngouth still blocks the button until
  // OpenShop2 sets the flag anew.
  isAmmo = true;
  SetBuyable(false);
  if (shopUI) shopUI->UpdateBuy(1);
  AudioMgr::Instance().PlayUISound(kRefillSound, 0);
}

// Sends nothing in single play, so callers need not ask first.
void PropShop::NetSendBuyProp(eng::NetworkInstanceId netRoleID, propType kind) {
  if (hudnet::Networked()) KvEventCenter::Instance().SendEvent(ev::net_BuyProp, netRoleID, kind);
}
