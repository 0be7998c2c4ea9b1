// User texts: the column chosen from the device's language, missing ids and
// widgets localised by their object's name.
#include "app/data/language.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "tests/app/config_assets.h"

namespace {

// After the id, the columns stand in the order of the language index: 0 simplified Chinese, 1
// traditional, 2 English, 3 Korean, 4 Japanese.
const std::vector<LanguageCfg> kRows = {
    {"GoldText", "金币", "金幣", "Gold", "골드", "ゴールド"},
    {"Reload", "换弹中", "換彈中", "Reloading", "재장전 중", "リロード中"},
};

TEST(Language, EachDeviceLanguageChoosesItsColumnAndEveryOtherReadsEnglish) {
  struct Case {
    eng::SystemLanguage device;
    int index;
    const char* gold;
  };
  // Chinese without a script reads the simplified column. A device language without a column of
  // its own, such as French, falls back to index 2.
  const Case cases[] = {
      {eng::SystemLanguage::Chinese, 0, "金币"},
      {eng::SystemLanguage::ChineseSimplified, 0, "金币"},
      {eng::SystemLanguage::ChineseTraditional, 1, "金幣"},
      {eng::SystemLanguage::English, 2, "Gold"},
      {eng::SystemLanguage::Korean, 3, "골드"},
      {eng::SystemLanguage::Japanese, 4, "ゴールド"},
      {eng::SystemLanguage::French, 2, "Gold"},
      {eng::SystemLanguage::German, 2, "Gold"},
      {eng::SystemLanguage::Unknown, 2, "Gold"},
  };
  for (const Case& c : cases) {
    // A new object for each case, so a column chosen earlier cannot carry over.
    Language language;
    language.Init(kRows, c.device);
    EXPECT_EQ(language.LanguageIndex(), c.index) << eng::SystemLanguageName(c.device);
    EXPECT_EQ(language.GetText("GoldText"), c.gold) << eng::SystemLanguageName(c.device);
  }
}

TEST(Language, AMissingIdReadsUndefinedTextAndLogsNothing) {
  Language language;
  language.Init(kRows, eng::SystemLanguage::English);
  // The capture starts after Init, so it covers the two reads only. An empty id is treated like
  // any other missing one.
  eng::LogCapture log;
  EXPECT_EQ(language.GetText("NoSuchText"), "Undefined text");
  EXPECT_EQ(language.GetText(""), "Undefined text");
  EXPECT_TRUE(log.Entries().empty());
}

TEST(Language, AWidgetShowsTheTextNamedLikeItsObject) {
  eng::Engine engine;
  Language language;
  language.Init(kRows, eng::SystemLanguage::Korean);
  eng::Text& known = engine.CreateObject("Reload").AddComponent<eng::Text>();
  eng::Text& unknown = engine.CreateObject("Nameless").AddComponent<eng::Text>();
  // The widget starts with a text to show that a missing id overwrites it instead of leaving it in
  // place.
  unknown.text = "placeholder";
  language.SetText(&known);
  language.SetText(&unknown);
  // A null widget has to be accepted and ignored.
  language.SetText(nullptr);
  EXPECT_EQ(known.text, "재장전 중");
  EXPECT_EQ(unknown.text, "Undefined text");
}

// The language the player picks in the settings is stored but does not turn
// the texts: they follow the device.
TEST(Language, TheDataCentreLoadReadsTheDeviceNotThePlayersChoice) {
  // Declared before the engine and so destroyed after it, which keeps the folder the engine reads
  // from in place for the engine's whole life.
  apptest::ConfigAssets assets;
  assets.PutContent();
  eng::Engine engine(eng::EngineConfig{assets.root()});
  // Must be set before Init, which picks the column while it loads.
  engine.device().SetSystemLanguage(eng::SystemLanguage::ChineseTraditional);
  DataCenter data;
  // Differs from the device on purpose: English would give index 2, while the device's traditional
  // Chinese gives 1.
  data.m_UserArgs.language = "English";
  data.Init();
  ASSERT_TRUE(data.DataInited);
  EXPECT_EQ(Language::Instance().LanguageIndex(), 1);
  EXPECT_EQ(Language::Instance().GetText("GoldText"), "金幣");
}

TEST(Language, EveryShippedTextHasAllFiveLanguages) {
  std::vector<LanguageCfg> rows;
  std::string error;
  // Parses the plain table text directly, so this check of the content needs neither an engine nor
  // a data centre.
  ASSERT_TRUE(table::ParseTable(apptest::ReadContentTable("Language"), "Configs/Language", rows, error)) << error;
  ASSERT_FALSE(rows.empty());
  for (const LanguageCfg& row : rows) {
    for (const std::string* text : {&row.Chinese, &row.HongKong, &row.English, &row.Korea, &row.Japanese}) {
      EXPECT_FALSE(text->empty()) << row.Id;
    }
  }
}

}  // namespace
