// Every word the reward panels show has its text in every language: the
// captions of the three blocks, the texts their code asks for by id, and the
// name of every monster that can become a bounty target; and the blocks
// load without a fault.
#include <gtest/gtest.h>

#include "maincity/look_ad.h"
#include "maincity/money_task.h"
#include "maincity/sign_in.h"
#include "tests/maincity/rewards_fixture.h"

namespace {

class RewardsTexts : public rewardstest::RewardsHub {};

TEST_F(RewardsTexts, EveryCaptionAndIdHasItsTextInEveryLanguage) {
  MoneyTask& task = Panel<MoneyTask>("MoneyTask");
  LookAd& tv = Panel<LookAd>("LookAd");
  SignIn& signIn = Panel<SignIn>("SignIn");
  std::vector<std::string> ids = {"todaylookADtimes", "NotNetText",  "UseWifiText", "MoneyTaskText",
                                  "LevelLifeTargetText", "TaskFinshText", "RewardText"};
  for (const std::string& monster : DataCenter::Instance().GetEnemyList()) ids.push_back("Name" + monster);
  for (auto language : {eng::SystemLanguage::ChineseSimplified, eng::SystemLanguage::ChineseTraditional,
                        eng::SystemLanguage::English, eng::SystemLanguage::Korean, eng::SystemLanguage::Japanese}) {
    SCOPED_TRACE(static_cast<int>(language));
    Speak(language);
    task.InitText();
    tv.UpdateText();
    signIn.Init();
    for (eng::Object* block : {&task.object(), &tv.object(), &signIn.object()}) {
      std::vector<eng::Text*> texts;
      Texts(*block, texts);
      for (eng::Text* t : texts) EXPECT_NE(t->text, Language::kUndefinedText) << t->object().name();
    }
    for (const std::string& id : ids) EXPECT_NE(Language::Instance().GetText(id), Language::kUndefinedText) << id;
  }
}

TEST_F(RewardsTexts, EachBlockLoadsWithEveryFieldAndBindingInPlace) {
  for (const char* name : {"MoneyTask", "LookAd", "SignIn"}) {
    eng::LogCapture log;
    eng::Object& block = Block(name);
    engine.RunFrame(rewardstest::kFrame);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u) << name;
    EXPECT_NE(Find(block, "Back"), nullptr) << name;
  }
}

}  // namespace
