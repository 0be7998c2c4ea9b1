// Timed buffs, the common effects shown and recycled by id, and the lighting
// system's death tint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "effects/base_buff.h"
#include "effects/effect_mgr.h"
#include "effects/time_light_system.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/render_module.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_processor.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace {

// Writes down the owner calls with the buff's age.
struct Journal final : IBuffOwner {
  std::vector<std::string> calls;
  void OnAddBuff(BaseBuff&) override { calls.push_back("add"); }
  void OnRemoveBuff(BaseBuff&) override { calls.push_back("remove"); }
  void OnBuffMakeEffect(BaseBuff& b) override { calls.push_back("act@" + std::to_string(static_cast<int>(b.age() + 0.5f))); }
};

class Buffs : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  Buffs() {
    BuffData row;
    row.Type = BuffType::Poisoning;
    row.MaxTime = 3;
    row.ChangeTime = 1;
    DataCenter::Instance().buffDataDic[BuffType::Poisoning] = row;
  }
  // Steps of 0.02 s until the buff reports its end; the number of steps taken.
  static int RunOut(BaseBuff& buff, int most = 1000) {
    for (int step = 1; step <= most; ++step) {
      if (buff.Update(0.02f)) return step;
    }
    return -1;
  }
  Journal owner;
};

TEST_F(Buffs, ABuffActsAtOnceAndEveryChangeTimeUntilItsDuration) {
  struct Case {
    float time;
    int steps;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {0, 150, {"add", "act@0", "act@1", "act@2", "act@3"}},   // the row's MaxTime
      {-1, 150, {"add", "act@0", "act@1", "act@2", "act@3"}},
      {1.5f, 75, {"add", "act@0", "act@1"}},
  };
  for (const Case& c : cases) {
    Journal journal;
    BaseBuff buff(BuffType::Poisoning, c.time, journal);
    buff.Start();
    EXPECT_EQ(RunOut(buff), c.steps) << c.time;
    EXPECT_EQ(journal.calls, c.calls) << c.time;
  }
}

TEST_F(Buffs, AKilledBuffStopsActingAndEndsAtItsNextUpdate) {
  BaseBuff buff(BuffType::Poisoning, 0, owner);
  buff.Start();
  buff.Kill();
  EXPECT_TRUE(buff.Update(0.02f));
  buff.End();
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"add", "act@0", "remove"}));
}

TEST_F(Buffs, ATypeWithoutARowIsLoggedAndKeepsAnEmptyRowOfItsType) {
  eng::LogCapture log;
  BaseBuff buff(BuffType::Dizzy, 0, owner);
  EXPECT_EQ(log.Count("No buff"), 1u);
  EXPECT_EQ(buff.MyData.Type, BuffType::Dizzy);
  EXPECT_TRUE(buff.MyData.StartEffectId.empty());
  buff.Start();
  EXPECT_EQ(RunOut(buff), 1);
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"add", "act@0"}));
}

class CommonEffects : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  CommonEffects() {
    assets.Write("Effect/Common/Spark.prefab", R"({"components": []})");
    engine.Module<eng::Resources>().SetRoot(assets.root());
    EffectMgr& mgr = EffectMgr::Instance();
    mgr.Init();
    mgr.commonEftCfgDic["Spark"] = CommonEffect{"Spark", "Effect\\Common\\", "", 0.1f};
    mgr.commonEftCfgDic["Hollow"] = CommonEffect{"Hollow", "Effect\\Common\\", "", 1};
    KvEventCenter::Instance().SendEvent(ev::OnFightingSceneLoadOver);
  }
  static void Step(int n) {
    for (int i = 0; i < n; ++i) KvProcessor::Instance().TickPhysics(0.02f);
  }

  testsupport::AssetFolder assets;
  eng::Engine engine;
  eng::Object& holder = engine.CreateObject("Holder");
};

TEST_F(CommonEffects, AnEffectIsShownAtItsParentAndRecycledWhenItsTimeIsUp) {
  holder.transform().SetPosition({3, 0, 0});
  auto item = EffectMgr::Instance().PlayCommonEft("Spark", holder.transform());
  ASSERT_TRUE(item && item->EftGo);
  EXPECT_EQ(item->Id, "Spark");
  EXPECT_EQ(item->EftGo->transform().parent(), &holder.transform());
  EXPECT_EQ(item->EftGo->transform().position(), (eng::Vector3{3, 0, 0}));
  Step(4);
  EXPECT_TRUE(item->EftGo->activeSelf());
  Step(1);
  EXPECT_FALSE(item->EftGo->activeSelf());
  EXPECT_EQ(item->EftGo->transform().parent(), nullptr);
  auto again = EffectMgr::Instance().PlayCommonEft("Spark", holder.transform());
  EXPECT_EQ(again->EftGo.get(), item->EftGo.get());
  EXPECT_TRUE(again->EftGo->activeSelf());
}

TEST_F(CommonEffects, ARecycledEffectIsQueuedOnceAndASecondFightKeepsTheSamePace) {
  KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene);
  KvEventCenter::Instance().SendEvent(ev::OnFightingSceneLoadOver);
  auto item = EffectMgr::Instance().PlayCommonEft("Spark", holder.transform());
  Step(4);
  EXPECT_TRUE(item->EftGo->activeSelf());
  EffectMgr::Instance().RecycleCommonEft(item);
  EffectMgr::Instance().RecycleCommonEft(item);
  auto first = EffectMgr::Instance().PlayCommonEft("Spark", holder.transform());
  auto second = EffectMgr::Instance().PlayCommonEft("Spark", holder.transform());
  EXPECT_NE(first->EftGo.get(), second->EftGo.get());
}

TEST_F(CommonEffects, AnIdWithoutARowOrTemplateIsLoggedAndGivesNothing) {
  eng::LogCapture log;
  EXPECT_FALSE(EffectMgr::Instance().PlayCommonEft("Nothing", holder.transform()));
  EXPECT_TRUE(log.Contains("no common effect \"Nothing\""));
  EXPECT_FALSE(EffectMgr::Instance().PlayCommonEft("Hollow", holder.transform()));
  EXPECT_TRUE(log.Contains("\"Hollow\" has no template"));
  EffectMgr::Instance().RecycleCommonEft(nullptr);
  Step(60);
}

class DeathTint : public ::testing::Test {
 protected:
  static eng::Color Ambient() { return eng::Render().settings().ambientLight; }

  eng::Engine engine;
  TimeLightSystem& light = engine.CreateObject("Light").AddComponent<TimeLightSystem>();
};

TEST_F(DeathTint, TheAmbientColourTurnsToTheDeathColourAndBack) {
  const eng::Color living{0.3f, 0.4f, 0.5f, 1};
  eng::Render().settings().ambientLight = living;
  light.deadRedColor = {0.6f, 0, 0, 1};
  ASSERT_EQ(TimeLightSystem::Find(), &light);
  light.DeadRed();
  engine.RunFrames(12, 0.02f);
  EXPECT_EQ(Ambient(), light.deadRedColor);
  light.DeadRed();  // the last of a team going down
  engine.RunFrames(12, 0.02f);
  light.Revive();
  EXPECT_TRUE(light.IsDeadRed());
  engine.RunFrames(12, 0.02f);
  EXPECT_EQ(Ambient(), living);
  EXPECT_FALSE(light.IsDeadRed());
}

TEST_F(DeathTint, AReviveWithoutADeathChangesNothing) {
  const eng::Color before = Ambient();
  light.Revive();
  engine.RunFrames(12, 0.02f);
  EXPECT_EQ(Ambient(), before);
}

}  // namespace
