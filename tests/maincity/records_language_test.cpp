// Every word the statistics, bestiary and settings panels show is defined in
// each of the five language columns: the panels are filled as a player sees
// them, every monster's entry opened as a known one, and no text widget may
// read "Undefined text".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maincity/enemy_title.h"
#include "maincity/enemy_toggle.h"
#include "maincity/options.h"
#include "maincity/title.h"
#include "tests/maincity/records_fixture.h"

namespace {

class RecordsLanguage : public recordstest::Hub {};

TEST_F(RecordsLanguage, EveryShownWordIsDefinedInEveryLanguage) {
  for (const std::string& id : DataCenter::Instance().GetEnemyList()) {
    Store().SetInt(id + "Num", 1);
    Store().SetInt(id + "Kill", 1);
  }
  for (eng::SystemLanguage language : {eng::SystemLanguage::ChineseSimplified, eng::SystemLanguage::ChineseTraditional,
                                       eng::SystemLanguage::English, eng::SystemLanguage::Korean,
                                       eng::SystemLanguage::Japanese}) {
    SCOPED_TRACE(eng::SystemLanguageName(language));
    Speak(language);
    Title& title = Panel<Title>("Title");
    title.Init(nullptr);
    title.Open();
    EnemyTitle& bestiary = Panel<EnemyTitle>("EnemyTitle");
    bestiary.point = &stand->transform();
    bestiary.lightEnemy = light;
    bestiary.Init(nullptr);
    bestiary.Open();
    Options& options = Panel<Options>("Options");
    options.Init();
    RunSeconds(recordstest::kFrame);  // the blocks wake and localise their words
    std::vector<eng::Object*> blocks = {&title.object(), &options.object()};
    for (const auto& entry : bestiary.enemybtns) {
      entry->Open();
      std::vector<eng::Text*> texts;
      Texts(bestiary.object(), texts);
      for (const eng::Text* text : texts)
        EXPECT_EQ(text->text.find("Undefined text"), std::string::npos) << entry->eb.Name << " " << text->object().name();
    }
    for (eng::Object* block : blocks) {
      std::vector<eng::Text*> texts;
      Texts(*block, texts);
      for (const eng::Text* text : texts)
        EXPECT_EQ(text->text.find("Undefined text"), std::string::npos) << block->name() << " " << text->object().name();
    }
    for (eng::Object* block : {&title.object(), &bestiary.object(), &options.object()}) eng::Destroy(*block);
    RunSeconds(recordstest::kFrame);
  }
}

}  // namespace
