// The counters and overlays: the purse ends on the stored values, the kill
// score adds by monster level and pulses (held at the int limit), the buff
// strip follows the role's codes, and the blinding blotches pop in and fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "app/data/recorder_center.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/buff_manager.h"
#include "hud/gold_manager.h"
#include "hud/grow_blind.h"
#include "hud/kill_statistics.h"
#include "tests/hud/overlays_fixture.h"

namespace {

// Builds one HUD block per test from its template, drives it by events on the hub and reads
// labels, icons and images back. The purse events carry no amount, so the store has to be changed
// before the event goes out; the kill and buff events carry a number that picks what happens. What
// is checked straight after SendEvent is the handler's own work, while tweens advance only as the
// test runs frames. A block that cannot be made leaves the fixture's pointer null, so the tests
// assert it first.
class GoldBlock : public ::testing::Test, protected overlays::OverlaysScene {
 protected:
  GoldBlock() {
    eng::Object* block = Block("Gold");
    gold = block ? block->GetComponent<GoldManager>() : nullptr;
  }
  GoldManager* gold = nullptr;
};

TEST_F(GoldBlock, ThePurseShowsTheStoredValuesNotASumOfTheChanges) {
  ASSERT_NE(gold, nullptr);
  // These are only the labels' starting values. A label that added the changes to them would end
  // at 120 + 500 + 250 = 870 gold, whatever the store holds.
  gold->Init(120, 7);
  EXPECT_EQ(gold->goldText->text, "120");
  EXPECT_EQ(gold->gemText->text, "7");
  RecorderCenter& store = RecorderCenter::Instance();
  KvEventCenter& hub = KvEventCenter::Instance();
  store.AddGold(500);
  hub.SendEvent(ev::UpdateGold);
  Seconds(0.3f);
  store.AddGold(250);
  hub.SendEvent(ev::UpdateGold);
  store.AddGem(3);
  hub.SendEvent(ev::UpdateGem);
  Seconds(0.5f);
  EXPECT_NE(gold->goldText->text, std::to_string(store.GetGold())) << "still counting";
  Seconds(0.6f);
  EXPECT_EQ(gold->goldText->text, std::to_string(store.GetGold()));
  EXPECT_EQ(gold->gemText->text, std::to_string(store.GetGem()));
  // The shop's close and a gem pick-up set the purse at once, over a count running.
  store.AddGold(1);
  hub.SendEvent(ev::UpdateGold);
  store.AddGold(1000);
  store.AddGem(1);
  hub.SendEvent(ev::UpdateGoldNoTween);
  hub.SendEvent(ev::UpdateGemNoTween);
  EXPECT_EQ(gold->goldText->text, std::to_string(store.GetGold()));
  EXPECT_EQ(gold->gemText->text, std::to_string(store.GetGem()));
  // Longer than a count takes: one that the direct set had not stopped would by now have written
  // its own, older total over the label.
  Seconds(1.2f);
  EXPECT_EQ(gold->goldText->text, std::to_string(store.GetGold()));
}

class KillStatisticsBlock : public ::testing::Test, protected overlays::OverlaysScene {
 protected:
  KillStatisticsBlock() {
    eng::Object* block = Block("KillStatistics");
    kills = block ? block->GetComponent<KillStatistics>() : nullptr;
    if (kills) kills->Init();
  }
  // The largest font size shown during the pulse, once it has settled.
  int Pulse() {
    int largest = 0;
    // 30 frames of 1/50 s make 0.6 s, in which the pulse has to grow and come back, since the
    // level test checks the rest size right after.
    for (int frame = 0; frame < 30; ++frame) {
      engine.RunFrame(overlays::kFrame);
      largest = std::max(largest, kills->scoreText->fontSize);
    }
    return largest;
  }
  KillStatistics* kills = nullptr;
};

TEST_F(KillStatisticsBlock, AKillAddsItsLevelsPointsAndPulsesToItsLevelsSize) {
  ASSERT_NE(kills, nullptr);
  // The rows share one score and their order matters. Levels 0, 10 and -3 add nothing yet still
  // pulse, to the size the kill before them left: 0 and 10 come after level 9 and reach 75, -3
  // comes after level 2 and reaches 70. The score goes 4, 19, 2019, stays there, then 2026.
  struct Case {
    int level, points, pulse;
  } cases[] = {{1, 4, 60}, {3, 15, 80}, {9, 2000, 75}, {0, 0, 75}, {10, 0, 75}, {2, 7, 70}, {-3, 0, 70}};
  int score = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    KvEventCenter::Instance().SendEvent(ev::AddKillNumber_0i, c.level);
    score += c.points;
    EXPECT_EQ(kills->GetKillScore(), score);
    EXPECT_EQ(kills->scoreText->text, std::to_string(score)) << "shown at once";
    EXPECT_EQ(kills->scoreText->color, kills->startColor);
    const int largest = Pulse();
    // OutBack overshoots its end a little.
    EXPECT_GE(largest, c.pulse);
    EXPECT_LE(largest, c.pulse + 4);
    EXPECT_FALSE(kills->isSizeAni);
    EXPECT_EQ(kills->scoreText->fontSize, KillStatistics::kRestSize);
    EXPECT_EQ(kills->scoreText->color, kills->endColor);
  }
}

TEST_F(KillStatisticsBlock, ABossPulseBeforeAnyKillGrowsTo75AndTheScoreHoldsAtTheIntLimit) {
  ASSERT_NE(kills, nullptr);
  KvEventCenter& hub = KvEventCenter::Instance();
  // The boss event carries the points themselves, not a level: 2 adds 2, where a kill of level 2
  // adds 7.
  hub.SendEvent(ev::BossLevelAddKillNumber_0i, 2);
  EXPECT_EQ(kills->GetKillScore(), 2);
  const int largest = Pulse();
  EXPECT_GE(largest, 75);
  EXPECT_LE(largest, 79);
  hub.SendEvent(ev::BossLevelAddKillNumber_0i, INT_MAX - 10);
  // The score stands at INT_MAX - 8 here, so adding 1000 would overflow an int. The level 9 kill
  // after it, worth 2000, must leave the limit in place too.
  hub.SendEvent(ev::BossLevelAddKillNumber_0i, 1000);
  EXPECT_EQ(kills->GetKillScore(), INT_MAX);
  hub.SendEvent(ev::AddKillNumber_0i, 9);
  EXPECT_EQ(kills->GetKillScore(), INT_MAX);
  EXPECT_EQ(kills->scoreText->text, "2147483647");
  // Init also serves as a reset: the fixture has called it once already.
  kills->Init();
  EXPECT_EQ(kills->GetKillScore(), 0);
  EXPECT_EQ(kills->scoreText->text, "0");
}

class BuffBlock : public ::testing::Test, protected overlays::OverlaysScene {
 protected:
  BuffBlock() {
    eng::Object* block = Block("Buff");
    buffs = block ? block->GetComponent<BuffManager>() : nullptr;
  }
  // Which of the six icons show, in field order.
  std::string Shown() const {
    std::string shown;
    for (const auto* icon : {&buffs->HungerBuff, &buffs->poisoningBuff, &buffs->chaosBuff, &buffs->growBuff,
                             &buffs->shiHuaBuff, &buffs->BrokenTendon})
      shown += (*icon && (*icon)->activeSelf()) ? '1' : '0';
    return shown;
  }
  BuffManager* buffs = nullptr;
};

TEST_F(BuffBlock, EachCodeShowsOrHidesItsIconAndZeroHidesAll) {
  ASSERT_NE(buffs, nullptr);
  EXPECT_EQ(Shown(), "000000");
  // Codes go in pairs, odd to show and the next even one to hide: 3 turns the second digit on, 4
  // turns it off, making 101111 of 111111. Each row starts from the icons the row before left. 13
  // and -1 belong to no icon; 8, 6 and 10 come when all are hidden and must leave them so.
  struct Case {
    int code;
    const char* after;
  } cases[] = {{1, "100000"},  {3, "110000"},  {5, "111000"},  {7, "111100"}, {9, "111110"},
               {11, "111111"}, {13, "111111"}, {-1, "111111"}, {4, "101111"}, {12, "101110"},
               {2, "001110"},  {0, "000000"},  {8, "000000"},  {6, "000000"}, {10, "000000"}};
  for (const Case& c : cases) {
    KvEventCenter::Instance().SendEvent(ev::ShowBuffTip_0i, c.code);
    EXPECT_EQ(Shown(), c.after) << "code " << c.code;
  }
  KvEventCenter::Instance().SendEvent(ev::ShowBuffTip_0i, 3);
  buffs->CloseAllBuff();
  EXPECT_EQ(Shown(), "000000");
}

class GrowBlindBlock : public ::testing::Test, protected overlays::OverlaysScene {
 protected:
  GrowBlindBlock() {
    eng::Object* block = Block("GrowBlind");
    blind = block ? block->GetComponent<GrowBlind>() : nullptr;
  }
  int Visible() const {
    return static_cast<int>(std::count_if(blind->images.begin(), blind->images.end(),
                                          [](const auto& image) { return image->object().activeSelf(); }));
  }
  float Scale(std::size_t i) const { return blind->images[i]->transform().localScale().x; }
  GrowBlind* blind = nullptr;
};

TEST_F(GrowBlindBlock, ATickPopsTheBlotchesInOneAfterAnotherAndTheEndFadesAndHidesThem) {
  ASSERT_NE(blind, nullptr);
  ASSERT_GE(blind->images.size(), 3u);
  EXPECT_EQ(Visible(), 0);
  bool orders[2] = {false, false};
  for (int seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    engine.random().Seed(seed);
    KvEventCenter::Instance().SendEvent(ev::OpenGrowBlind);
    EXPECT_EQ(Visible(), 3);
    EXPECT_EQ(blind->images[0]->color, blind->colorStart);
    // 0.06 s in, the middle blotch, due at 0.1 s, is still at scale 0.
    engine.RunFrames(3, overlays::kFrame);
    // One end pops first, the middle one after 0.1 s, the other end last.
    const bool fromFirst = Scale(0) > 0;
    EXPECT_NE(fromFirst, Scale(2) > 0);
    orders[fromFirst] = true;
    EXPECT_EQ(Scale(1), 0);
    Seconds(0.8f);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Scale(i), 1) << i;
    KvEventCenter::Instance().SendEvent(ev::CloseGrowBlindWait);
    // The fade still runs after 0.4 s and is over after 0.7 s; the objects stay active until it
    // ends.
    Seconds(0.4f);
    EXPECT_EQ(Visible(), 3);
    EXPECT_LT(blind->images[0]->color.a, blind->colorStart.a);
    Seconds(0.3f);
    EXPECT_EQ(Visible(), 0);
    EXPECT_EQ(blind->images[1]->color, blind->colorEnd);
    EXPECT_FLOAT_EQ(Scale(1), 0);
  }
  EXPECT_TRUE(orders[0] && orders[1]) << "both orders come up";
}

TEST_F(GrowBlindBlock, ATickDuringTheFadeBringsTheBlotchesBack) {
  ASSERT_NE(blind, nullptr);
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::OpenGrowBlind);
  Seconds(0.8f);
  hub.SendEvent(ev::CloseGrowBlindWait);
  Seconds(0.55f);
  hub.SendEvent(ev::OpenGrowBlind);
  // Long enough for the old fade to have ended. A hide still pending from it would leave the
  // blotches switched off, faded or at scale 0.
  Seconds(1);
  EXPECT_EQ(Visible(), 3);
  EXPECT_EQ(blind->images[2]->color, blind->colorStart);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Scale(i), 1) << i;
}

}  // namespace
