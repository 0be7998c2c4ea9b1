// A language chosen in the settings re-labels the panels the hub has built
// (their texts follow the device's language column, which the choice does
// not change; a label made stale shows the re-labelling): the weapon
// picker's list and card among them, not only the settings' own group.
#include <gtest/gtest.h>

#include "app/data/language.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "maincity/options.h"
#include "maincity/options_country.h"
#include "maincity/select_weapon.h"
#include "maincity/select_weapon_touch.h"
#include "maincity/ui_animator.h"
#include "maincity/weapon_info_ui.h"
#include "maincity/weapon_toggle.h"
#include "tests/maincity/hub_fixture.h"

namespace {

TEST(HubLanguage, ChoosingALanguageRelabelsTheWeaponPicker) {
  hubtest::Entry entry;
  entry.language = eng::SystemLanguage::ChineseSimplified;
  hubtest::Hub hub(entry);
  ASSERT_TRUE(hub.view && hub.view->options && hub.view->options->selectCountry);
  SelectWeapon* picker = hub.view->selectWeaponPanel->object().GetComponent<SelectWeapon>();
  ASSERT_TRUE(picker && picker->selectTouch && !picker->selectTouch->wts.empty());
  const WeaponToggle& first = *picker->selectTouch->wts.front();
  ASSERT_TRUE(first.weaponName);
  ASSERT_TRUE(picker->weaponInfoUI && !picker->weaponInfoUI->texts.empty() && picker->weaponInfoUI->texts.front());
  eng::Text& caption = *picker->weaponInfoUI->texts.front();
  first.weaponName->text = "stale";
  caption.text = "stale";

  hub.view->options->selectCountry->ChangeLangue("English");
  EXPECT_EQ(first.weaponName->text, Language::Instance().GetText(first.object().name() + "Text")) << "the list";
  EXPECT_EQ(caption.text, Language::Instance().GetText(caption.object().name())) << "the card";
}

}  // namespace
