// Every text the role picker shows is defined in every language column.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/maincity/roles_fixture.h"

namespace {

using rolestest::City;

// Gathers the text ids the picker needs into one set, then looks each of them up in five
// languages. Some ids are fixed, some are the names of the built panel's text objects, and some
// are composed from the rows of the role table. Build has to come before the gathering, because it
// creates the picker whose texts are read.
class RolePickerTexts : public City {};

TEST_F(RolePickerTexts, EveryIdThePickerUsesIsDefinedInEveryLanguage) {
  StoreAll("true");
  Build();
  std::set<std::string> ids = {"GoodWaponText", "WeightText", "AgeText", "ConditionText", "NoText"};
  for (const auto& text : picker->texts) {
    ASSERT_TRUE(text);
    ids.insert(text->object().name());
  }
  for (const RoleArgs& row : DataCenter::Instance().RoleArgsList) {
    ids.insert(row.Name + "Name");
    ids.insert(row.Name + "Introduce");
    ids.insert(row.Name + "LockType");
    if (row.Superpowers == 1) ids.insert(row.Name + "SuperPower");
    // A row without a favoured weapon holds "NO" and is skipped, as the picker then shows the
    // fixed NoText instead.
    if (row.Weapon != "NO") ids.insert(row.Weapon + "Text");
  }
  for (eng::SystemLanguage language : {eng::SystemLanguage::ChineseSimplified, eng::SystemLanguage::ChineseTraditional,
                                       eng::SystemLanguage::English, eng::SystemLanguage::Korean,
                                       eng::SystemLanguage::Japanese}) {
    Speak(language);
    for (const std::string& id : ids) {
      const std::string text = Language::Instance().GetText(id);
      EXPECT_NE(text, Language::kUndefinedText) << id << " in " << eng::SystemLanguageName(language);
      EXPECT_FALSE(text.empty()) << id << " in " << eng::SystemLanguageName(language);
    }
  }
}

}  // namespace
