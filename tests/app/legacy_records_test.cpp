// The legacy data model: nothing loads it, so its lookups answer "not
// configured" without failing.
#include <gtest/gtest.h>

#include "app/data/data_center.h"
#include "app/data/legacy_records.h"
#include "app/data/recorder_agent.h"
#include "engine/base/log.h"
#include "foundation/http_request_manager.h"

namespace {

TEST(LegacyModel, LookupsOfTheUnloadedModelAnswerNotConfigured) {
  DataCenter data;
  // Nothing has filled the item table yet, and -1 stands for "no limit known", the same answer a
  // filled table gives for an id it lacks.
  EXPECT_EQ(data.GetItemMaxNum(3), -1);
  EXPECT_FALSE(data.IsItemMax(3, 1000));
  EXPECT_EQ(data.GetMapLevel(), nullptr);
  EXPECT_FALSE(data.GetPlayerBornPoint());
  eng::LogCapture log;
  EXPECT_EQ(data.GetEffectCfg("Eft_Skill_01"), nullptr);
  // The lookup is repeated on purpose: a miss is reported on every call and not remembered, so two
  // calls must leave two log lines.
  EXPECT_EQ(data.GetEffectCfg("Eft_Skill_01"), nullptr);
  EXPECT_EQ(log.Count("-------No Effect with id :Eft_Skill_01"), 2u);
}

TEST(LegacyModel, ItemLimitsCountOnceTheItemsAreConfigured) {
  DataCenter data;
  // The table itself has to be created before a row can go in, since a new DataCenter holds none.
  data.ItemDic.emplace();
  data.ItemDic->emplace(3, ItemCfg{3, "Grenade", 5});
  EXPECT_EQ(data.GetItemMaxNum(3), 5);
  // The limit is inclusive: with a maximum of 5, a count of 5 is already full while 4 still leaves
  // room for one.
  EXPECT_TRUE(data.IsItemMax(3, 5));
  EXPECT_FALSE(data.IsItemMax(3, 4));
  EXPECT_EQ(data.GetItemMaxNum(4), -1);
}

TEST(LegacyModel, EffectSoundsAreDrawnFromTheirList) {
  EffectCfg effect;
  effect.HitAudios = "SFX_Hit_pfb";
  effect.StartAudios = "SFX_A_pfb#SFX_B_pfb";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(effect.GetHitAudio(), "SFX_Hit_pfb");
  for (int i = 0; i < 10; ++i) {
    // The draw may return either entry of the '#'-separated list, so the test accepts both and
    // does not demand that both turn up in ten draws.
    const std::string start = effect.GetStartAudio();
    EXPECT_TRUE(start == "SFX_A_pfb" || start == "SFX_B_pfb") << start;
  }
  EXPECT_EQ(effect.GetDisappearAudio(), "");
  EXPECT_EQ(EffectCfg::getRdAudio({}), "");
}

// No record server is configured: a request would go to its path alone.
TEST(LegacyModel, TheRecordSenderWithoutAServerAddressSendsNothing) {
  eng::LogCapture log;
  // The request manager is shared by the whole process, so the check compares with the count taken
  // before and does not expect zero.
  const std::size_t before = HttpRequestManager::Instance().InFlight().size();
  RecorderAgent::Instance().SendRequest("/record", {}, "{}");
  EXPECT_EQ(HttpRequestManager::Instance().InFlight().size(), before);
  EXPECT_TRUE(log.Contains("no record server address", eng::LogLevel::Error));
}

}  // namespace
