// One slot of the in-level shop: an item kind with its stock for this visit,
// its price in gold, and the cover shown while it cannot be bought. The
// refill slot (kind ammunition) takes no gold and is used up once per visit.
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/network_id.h"
#include "foundation/mvc.h"

namespace eng {
class Button;
class Image;
class Object;
class Text;
}  // namespace eng
class ShopUI;
class UILevel;

class PropShop : public ViewBase {
 public:
  // Prices in gold; the role "C10013" pays half.
  static constexpr int kBatteryPrice = 200;
  static constexpr int kDrinkPrice = 200;
  static constexpr int kFoodPrice = 2000;
  static constexpr int kGrenadePrice = 500;

  std::string Name() const override { return "UI_PropShop"; }
  void HandleEvent(std::string_view, const std::any&) override {}

  void Init(ShopUI* m_Shop);
  // The same without the full text; nothing calls it.
  void Init(ShopUI* m_Shop, UILevel* m_Uilevel);
  // Items a player may buy at most per visit, by map: 3 on the defence maps, else 5.
  void PropMaxRan();
  // A visit: the slot's kind and stock (1 battery, 2 drink, 3 food, 4 ammunition,
  // 5 grenade, 6 lucky), then its buyable state.
  void OpenShop(int Index);
  // The refill slot with `number` refills left in the level.
  void OpenShop2(int number);
  void UpdateProp(int ins);
  // The stock of `sc` for this visit; sets the kind and the price.
  int RandomProp(int sc);
  void isMoneyEnoughUI();
  void IsEngouth();
  // Whether the slot can be bought now: stock, gold and room.
  bool Buyable() const;

  // Buttons: an item slot's buy, the refill slot's (asks to confirm), the
  // confirmed refill.
  void BuyPropOnClick();
  void AmmoMax();
  void AmmoMax2();
  void NetSendBuyProp(eng::NetworkInstanceId netRoleID, propType kind);

  eng::Ref<eng::Image> propImage;
  eng::Ref<ShopUI> shopUI;
  std::string propName;
  int propNumber = 0;
  int price = 0;
  propType currectPropType = propType::Battery;
  eng::Ref<eng::Text> propNumberText;
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Text> fullImage;
  eng::Ref<eng::Button> buyPropBtn;
  eng::Ref<eng::Object> noBuyProp;
  eng::Ref<eng::Object> price50;
  bool isAmmo = false;
  int propMax = 5;

 private:
  void SetKind(propType kind, int fullPrice);
  void SetBuyable(bool buyable);
};
