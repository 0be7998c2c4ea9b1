// The defence map panel on its real block: best wave, the lock from the
// record "2001", the start and the relocalisation on a language change.
#include <gtest/gtest.h>

#include "maincity/select_def_map.h"
#include "tests/maincity/maps_fixture.h"

namespace {

using mapstest::HubCanvas;

// Checks the defence panel by writing records, opening it and reading its controls and captions.
// Make both initialises and opens the panel, so records that decide the first display are stored
// before it; later changes need another Open to show.
class MapsDefence : public HubCanvas {
 protected:
  SelectDefMap& Make() {
    SelectDefMap& panel = Panel<SelectDefMap>("SelectDefMap");
    panel.Init(nullptr);
    panel.Open();
    return panel;
  }
};

TEST_F(MapsDefence, TheRecordOpensTheMapAndTheBestWaveShowsOnlyThen) {
  struct Case {
    const char* what;
    const char* record;
    bool open;
  };
  // Only the exact text "true" opens the map. The case without a record has to stay first, because
  // the records outlive each pass and nothing clears "2001" again.
  const Case cases[] = {{"never opened", nullptr, false}, {"opened", "true", true}, {"edited", "TRUE", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.record) Records().SetString("2001", c.record);
    // The wave is stored in every case, so a hidden number is due to the lock; its text is filled
    // in even then.
    Records().SetInt("WaveNuber", 23);
    eng::Object& block = Make().object();
    EXPECT_EQ(Shown(block, "Panel/StartBtn"), c.open);
    EXPECT_EQ(Shown(block, "Panel/Wave/Hight"), c.open);
    EXPECT_EQ(Shown(block, "Panel/Wave/HightWaveText"), c.open);
    EXPECT_EQ(Shown(block, "Panel/LockBtn"), !c.open);
    EXPECT_EQ(Shown(block, "Panel/Wave/DefLockText"), !c.open);
    EXPECT_FALSE(Shown(block, "Panel/RankListBtn"));
    EXPECT_EQ(Words(block, "Panel/Wave/Hight"), "23");
    eng::Destroy(block);
    RunFrames(1);
  }
}

TEST_F(MapsDefence, TheStartWritesBuildIndexFourAndLeavesTheTargetAlone) {
  Records().SetString("2001", "true");
  SelectDefMap& panel = Make();
  Args().targetHour = 120;
  eng::LogCapture log;
  panel.StartDef();
  EXPECT_EQ(Args().selcetLevelSceneID, 4);
  EXPECT_EQ(Args().levelXmlName, "2001");
  EXPECT_EQ(Args().targetHour, 120);
  EXPECT_TRUE(log.Contains("Maps: start 2001 (scene 4)"));
}

TEST_F(MapsDefence, ALanguageStoredSinceTheLastOpeningRelocalisesTheCaptions) {
  SelectDefMap& panel = Make();
  EXPECT_EQ(Words(panel.object(), "Panel/DefMapTitle"), "Defence");
  // This switches the language table but not the stored "Language" record, so the next Open keeps
  // the English caption.
  Speak(eng::SystemLanguage::ChineseSimplified);
  panel.Open();
  EXPECT_EQ(Words(panel.object(), "Panel/DefMapTitle"), "Defence");
  // The changed record is what makes Open write the captions anew, now in Chinese.
  Records().SetString("Language", "Chinese");
  panel.Open();
  EXPECT_EQ(Words(panel.object(), "Panel/DefMapTitle"), "防守模式");
}

}  // namespace
