/*
 * Fills the stats card from a weapon's static record and from the level row that InitLv selects,
 * with the language and the favoured weapon taken from UserArgs. A widget that is not set is
 * skipped, so a card may lack some of them.
 */
#include "maincity/weapon_info_ui.h"

#include <cstdio>

#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "maincity/show_image.h"

namespace {

const eng::Color kFavoured{0.35f, 0.95f, 0.35f, 1};

// The white default matters: it takes the green off critRate when a favoured weapon is followed by
// another one.
void Set(const eng::Ref<eng::Text>& widget, const std::string& value, eng::Color colour = eng::Color::White()) {
  if (!widget) return;
  widget->SetText(value);
  widget->color = colour;
}

}  // namespace

std::string WeaponInfoUI::WeightText(float kilograms, bool chinese) {
  char buf[32];
  // Seven digits hide the float's rounding noise: 0.1f widens to 0.10000000149 and still prints as
  // "0.1".
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(kilograms));
  return std::string(buf) + (chinese ? "公斤" : "KG");
}

void ShowWeaponIcon(eng::Image* image, const std::string& name) {
  if (!image) return;
  const std::string path = "Weapon/UI/" + name;
  if (eng::Engine::Current().Module<eng::Resources>().Exists(path)) image->SetSprite(path);
}

void WeaponInfoUI::UpdateText() {
  for (const auto& t : texts) Language::Instance().SetText(t);
}

void WeaponInfoUI::UpdateInfo(WeaponBase& w, int lv) {
  const std::string& name = w.staticInfo.name;
  const UserArgs& args = DataCenter::Instance().m_UserArgs;
  Set(weaponName, Language::Instance().GetText(name + "Text"));
  Set(weight, WeightText(w.staticInfo.weight, args.language == "Chinese"));
  // Must come before dynamicInfo is read, or the card would show the figures of the level w had
  // before.
  w.InitLv(lv);
  const WeaponDynamicArgs& row = w.dynamicInfo;
  Set(clipCapacity, std::to_string(row.Capacity));
  // Capacity counts the loaded clip too, so the reserve is the difference: Clip 30 and Capacity
  // 120 give "30/90".
  Set(clip, std::to_string(row.Clip) + "/" + std::to_string(row.Capacity - row.Clip));
  ShowWeaponIcon(weaponImage.get(), name);
  Set(power, std::to_string(row.Power));
  const std::string crit = std::to_string(row.CritRate) + "%";
  // A rate of 10 reads "10% + 10%" here. The test for an empty name keeps a nameless weapon from
  // matching when no favoured weapon is set.
  if (!name.empty() && args.currectGoodWeapon == name)
    Set(critRate, crit + " + " + crit, kFavoured);
  else
    Set(critRate, crit);
  Set(penetrate, std::to_string(row.Penetrate));
  if (weaponLV) weaponLV->UpdateUI(lv == 0 ? 1 : lv);
  const bool automatic = w.staticInfo.type == "AT";
  if (autoType) autoType->SetActive(automatic);
  if (handType) handType->SetActive(!automatic);
}
