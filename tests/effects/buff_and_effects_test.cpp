// Timed buffs, the common effects shown and recycled by id, and the lighting
// system's death tint.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "effects/base_buff.h"
#include "effects/buff_book.h"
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
  // Rounds the age to the nearest second, so an act that falls at 0.99 or 1.01 through float
  // rounding is noted as act@1 either way.
  void OnBuffMakeEffect(BaseBuff& b) override { calls.push_back("act@" + std::to_string(static_cast<int>(b.age() + 0.5f))); }
};

class Buffs : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  // Only Poisoning gets a row here, so the tests can use Dizzy as a type without one.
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
    // The buff did not end within the allowed steps, 20 s by default. A result of -1 cannot be
    // mistaken for a step count.
    return -1;
  }
  Journal owner;
};

// The owner calls by the buff's age, for buffs of several lengths and periods
// ticked every 0.02 s until they report their end.
TEST_F(Buffs, ABuffActsAtOnceAndEveryChangeTimeUntilItsDuration) {
  struct Case {
    float time;
    float changeTime;
    int steps;
    std::vector<std::string> calls;
  };
  // A time of zero or less falls back to the row's 3 s, which is 150 steps of 0.02 s. An act due
  // exactly at the end still happens, hence act@3. With a ChangeTime of zero or less there is one
  // act at the start and one for each of the three updates.
  const Case cases[] = {
      {0, 1, 150, {"add", "act@0", "act@1", "act@2", "act@3"}},  // the row's MaxTime
      {-1, 1, 150, {"add", "act@0", "act@1", "act@2", "act@3"}},
      {3.5f, 1, 175, {"add", "act@0", "act@1", "act@2", "act@3"}},
      {1.5f, 1, 75, {"add", "act@0", "act@1"}},
      {0.06f, 0, 3, {"add", "act@0", "act@0", "act@0", "act@0"}},  // every tick
      {0.06f, -1, 3, {"add", "act@0", "act@0", "act@0", "act@0"}},
  };
  for (const Case& c : cases) {
    // The row is changed before the buff is built, because the constructor is what looks it up.
    DataCenter::Instance().buffDataDic[BuffType::Poisoning].ChangeTime = c.changeTime;
    Journal journal;
    BaseBuff buff(BuffType::Poisoning, c.time, journal);
    buff.Start();
    // RunOut stops when Update reports the end and does not call End, so no "remove" appears in
    // the expected calls.
    EXPECT_EQ(RunOut(buff), c.steps) << c.time << " / " << c.changeTime;
    EXPECT_EQ(journal.calls, c.calls) << c.time << " / " << c.changeTime;
  }
}

TEST_F(Buffs, AKilledBuffStopsActingAndEndsAtItsNextUpdate) {
  BaseBuff buff(BuffType::Poisoning, 0, owner);
  buff.Start();
  // 75 steps bring the age to 1.5 s, which is after the act at 1 s and before the one at 2 s.
  for (int i = 0; i < 75; ++i) ASSERT_FALSE(buff.Update(0.02f));
  buff.Kill();
  // Kill takes effect through the next Update, which returns true without another act. The owner
  // hears of the removal from End, not from Update.
  EXPECT_TRUE(buff.Update(0.02f));
  buff.End();
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"add", "act@0", "act@1", "remove"}));
}

TEST_F(Buffs, ATypeWithoutARowIsLoggedAndKeepsAnEmptyRowOfItsType) {
  eng::LogCapture log;
  // The lookup and its log line belong to the constructor, so the capture has to exist before the
  // buff does.
  BaseBuff buff(BuffType::Dizzy, 0, owner);
  EXPECT_EQ(log.Count("No buff"), 1u);
  EXPECT_FALSE(buff.HasRow());
  EXPECT_EQ(buff.MyData.Type, BuffType::Dizzy);
  EXPECT_TRUE(buff.MyData.StartEffectId.empty());
  buff.Start();
  // Without a row there is no duration to fall back on, so the buff acts once at its start and
  // ends at its first update.
  EXPECT_EQ(RunOut(buff), 1);
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"add", "act@0"}));
}

// The bookkeeping the role and the enemies share, on an owner that keeps its
// buffs the way they do.
struct Holder final : IBuffOwner {
  buffbook::List list, ending;
  buffbook::ByType byType;
  buffbook::StartEffects starts;
  std::vector<std::string> calls;
  eng::Transform* at = nullptr;  // where start effects show, when set
  // Runs when a buff is added, a repeat included. Start effects are shown only in the test that
  // sets a place for them.
  void OnAddBuff(BaseBuff& b) override {
    calls.push_back("add " + std::to_string(static_cast<int>(b.Type())));
    if (at) buffbook::ShowStart(starts, b, *at);
  }
  // Remove gets all three containers, so an ended buff leaves the list, the type index and the
  // start effects together.
  void OnRemoveBuff(BaseBuff& b) override {
    calls.push_back("remove " + std::to_string(static_cast<int>(b.Type())));
    buffbook::Remove(list, byType, starts, b);
  }
  void OnBuffMakeEffect(BaseBuff&) override {}
  void Add(BuffType type, float time = 0) { buffbook::Add(list, byType, std::make_shared<BaseBuff>(type, time, *this)); }
  void Tick(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest step count: 2.9 s gives 145 steps even if
    // the division comes out slightly below that.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) buffbook::Update(list, ending, 0.02f);
  }
};

TEST_F(Buffs, ARepeatTakesTheOldBuffsPlaceAndRestartsItsLifetime) {
  Holder holder;
  BuffData row;
  row.MaxTime = 2;
  row.ChangeTime = 1;
  DataCenter::Instance().buffDataDic[BuffType::SubSpeed] = row;
  holder.Add(BuffType::Poisoning);
  holder.Add(BuffType::SubSpeed);
  // After 2 s SubSpeed has run out, while Poisoning still has 1 s of its 3 left when the repeat
  // arrives.
  holder.Tick(2);
  // Holding the old buff keeps its memory in use, so the new one cannot get the same address and
  // make the comparison below meaningless.
  const std::shared_ptr<BaseBuff> first = holder.byType.at(BuffType::Poisoning);
  holder.Add(BuffType::Poisoning);
  EXPECT_NE(holder.byType.at(BuffType::Poisoning), first);
  ASSERT_EQ(holder.list.size(), 1u);  // SubSpeed ran out
  EXPECT_EQ(holder.list[0], holder.byType.at(BuffType::Poisoning));
  // By now 4.9 s have passed since the first Poisoning, far beyond its 3 s, but only 2.9 s since
  // the repeat. Another 0.2 s takes the repeat past its end.
  holder.Tick(2.9f);
  EXPECT_TRUE(holder.byType.contains(BuffType::Poisoning)) << "the repeat lasts from its own start";
  holder.Tick(0.2f);
  EXPECT_TRUE(holder.list.empty());
  EXPECT_TRUE(holder.byType.empty());
  const std::string poison = std::to_string(static_cast<int>(BuffType::Poisoning));
  const std::string slow = std::to_string(static_cast<int>(BuffType::SubSpeed));
  // Poisoning is added twice but removed once: replacing a buff tells the owner about the new one
  // without a removal for the old one.
  EXPECT_EQ(holder.calls,
            (std::vector<std::string>{"add " + poison, "add " + slow, "remove " + slow, "add " + poison, "remove " + poison}));
}

TEST_F(Buffs, ATypeWithoutARowIsNotAdded) {
  eng::LogCapture log;
  Holder holder;
  // Buffbook refuses the buff before the owner hears of it, so there is not even an "add" in the
  // calls.
  holder.Add(BuffType::Dizzy);
  EXPECT_EQ(log.Count("No buff"), 1u);
  EXPECT_TRUE(holder.list.empty());
  EXPECT_TRUE(holder.byType.empty());
  EXPECT_TRUE(holder.calls.empty());
}

class CommonEffects : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  // Spark and Smoke have working templates, Broken has JSON that is cut off, and Hollow has a row
  // but no file. The rows write their paths with backslashes although the files lie under forward
  // slashes, so the lookup has to accept both.
  CommonEffects() {
    assets.Write("Effect/Common/Spark.prefab", R"({"components": []})");
    assets.Write("Effect/Common/Smoke.prefab", R"({"components": []})");
    assets.Write("Effect/Common/Broken.prefab", R"({"components": [)");
    engine.Module<eng::Resources>().SetRoot(assets.root());
    EffectMgr& mgr = EffectMgr::Instance();
    mgr.Init();
    // The last value of a row is its lifetime in seconds: 0.1 s for Spark is 5 steps and 2 s for
    // Smoke is 100.
    mgr.InitCommonEftData({CommonEffect{"Spark", "Effect\\Common\\", "", 0.1f}, CommonEffect{"Smoke", "Effect\\Common\\", "", 2},
                           CommonEffect{"Hollow", "Effect\\Common\\", "", 1}, CommonEffect{"Broken", "Effect\\Common\\", "", 1}});
    Enter();
  }
  static void Enter() { KvEventCenter::Instance().SendEvent(ev::OnFightingSceneLoadOver); }
  static void Leave() { KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene); }
  static void Step(int n) {
    // Effect lifetimes advance with this physics tick. Buffs do not; they move only when a test
    // updates them.
    for (int i = 0; i < n; ++i) KvProcessor::Instance().TickPhysics(0.02f);
  }
  static EffectMgr& Mgr() { return EffectMgr::Instance(); }
  static const eng::Transform* ParentOf(const EftItem& item) { return item.EftGo->transform().parent(); }
  static std::string ParentName(const EftItem& item) {
    const eng::Transform* parent = ParentOf(item);
    return parent ? parent->object().name() : "";
  }

  testsupport::AssetFolder assets;
  eng::Engine engine;
  // Created from the engine, so it must stay declared after it: members are initialised in the
  // order of declaration.
  eng::Object& holder = engine.CreateObject("Holder");
};

TEST_F(CommonEffects, AnEffectIsShownAtItsParentAndRecycledWhenItsTimeIsUp) {
  holder.transform().SetPosition({3, 0, 0});
  auto item = Mgr().PlayCommonEft("Spark", holder.transform());
  ASSERT_TRUE(item && item->EftGo);
  EXPECT_EQ(item->Id, "Spark");
  EXPECT_EQ(ParentOf(*item), &holder.transform());
  EXPECT_EQ(item->EftGo->transform().position(), (eng::Vector3{3, 0, 0}));
  // Spark's 0.1 s is five steps, so it must still show after four and be gone after the fifth.
  Step(4);
  EXPECT_TRUE(item->EftGo->activeSelf());
  Step(1);
  EXPECT_FALSE(item->EftGo->activeSelf());
  EXPECT_EQ(ParentName(*item), "CachedEffectRoot");
  auto again = Mgr().PlayCommonEft("Spark", holder.transform());
  // Each play returns a new item, while the object behind it is reused. The higher generation
  // tells the new use from the old one.
  EXPECT_EQ(again->EftGo.get(), item->EftGo.get());
  EXPECT_GT(again->Generation, item->Generation);
  EXPECT_TRUE(again->EftGo->activeSelf());
}

TEST_F(CommonEffects, AnEffectAtAPositionStandsUnderTheInUseRoot) {
  auto item = Mgr().PlayCommonEft("Smoke", eng::Vector3{1, 2, 3});
  ASSERT_TRUE(item->EftGo);
  // With no parent given, the manager puts the instance under its own root for effects in use and
  // sets its position.
  EXPECT_EQ(ParentName(*item), "InUseEffectRoot");
  EXPECT_EQ(item->EftGo->transform().position(), (eng::Vector3{1, 2, 3}));
  EXPECT_TRUE(item->EftGo->activeInHierarchy());
}

// Two seconds of steps recycle a 2-s effect in every fight alike: one step
// callback per fight, however many fights came before.
TEST_F(CommonEffects, EveryFightRecyclesOnTimeWithFreshGenerations) {
  std::uint64_t last = 0;
  for (int fight = 0; fight < 3; ++fight) {
    if (fight > 0) {
      Leave();
      Enter();
    }
    auto item = Mgr().PlayCommonEft("Smoke", holder.transform());
    ASSERT_TRUE(item->EftGo) << fight;
    // Generations keep rising across fights, so an item kept from an earlier fight cannot match a
    // later one.
    EXPECT_GT(item->Generation, last) << fight;
    last = item->Generation;
    Step(99);
    EXPECT_TRUE(item->EftGo->activeSelf()) << fight;
    Step(1);
    EXPECT_FALSE(item->EftGo->activeSelf()) << fight;
  }
  // Were a second step callback added here, time would run twice as fast and the effect would be
  // gone after 50 steps instead of still showing after 99.
  Enter();  // a second enter without a leave keeps the pace
  auto item = Mgr().PlayCommonEft("Smoke", holder.transform());
  Step(99);
  EXPECT_TRUE(item->EftGo->activeSelf());
}

TEST_F(CommonEffects, ALateRecycleOfAnItemTakenAgainLeavesTheNewHolderAlone) {
  auto first = Mgr().PlayCommonEft("Spark", holder.transform());
  Step(5);  // recycled by its timer
  Mgr().RecycleCommonEft(first);
  Mgr().RecycleCommonEft(first);  // queued once only
  auto second = Mgr().PlayCommonEft("Spark", holder.transform());
  // Had the instance been queued twice by the extra recycles, the second and third plays would
  // both get it. The third must therefore get another object.
  auto third = Mgr().PlayCommonEft("Spark", holder.transform());
  EXPECT_EQ(second->EftGo.get(), first->EftGo.get());
  EXPECT_NE(third->EftGo.get(), second->EftGo.get());
  Mgr().RecycleCommonEft(first);  // stale: its instance now shows for `second`
  EXPECT_TRUE(second->EftGo->activeSelf());
  EXPECT_EQ(ParentOf(*second), &holder.transform());
  EXPECT_EQ(Mgr().inUse().size(), 2u);
  Mgr().RecycleCommonEft(second);
  EXPECT_FALSE(second->EftGo->activeSelf());
  EXPECT_EQ(Mgr().inUse().size(), 1u);
}

TEST_F(CommonEffects, CachedInstancesAreReusedOldestFirstAndOnlyForTheirId) {
  auto a = Mgr().PlayCommonEft("Smoke", holder.transform());
  auto b = Mgr().PlayCommonEft("Smoke", holder.transform());
  // The order of return decides the order of reuse, so a's object has to come back before b's. The
  // Spark played in between must leave both in the cache.
  Mgr().RecycleCommonEft(a);
  Mgr().RecycleCommonEft(b);
  auto spark = Mgr().PlayCommonEft("Spark", holder.transform());
  EXPECT_NE(spark->EftGo.get(), a->EftGo.get());
  EXPECT_NE(spark->EftGo.get(), b->EftGo.get());
  EXPECT_EQ(Mgr().PlayCommonEft("Smoke", holder.transform())->EftGo.get(), a->EftGo.get());
  EXPECT_EQ(Mgr().PlayCommonEft("Smoke", holder.transform())->EftGo.get(), b->EftGo.get());
}

// Two holders of the same start effect: the first one's effect runs out on
// its timer and shows again on the second; the first buff's end must not
// hide it.
TEST_F(CommonEffects, ABuffOutlastingItsStartEffectLeavesTheNextHoldersEffectShown) {
  BuffData row;
  // The buff lasts 1 s but its Spark only 0.1 s, which leaves time for the effect to be recycled
  // and taken by another holder.
  row.MaxTime = 1;
  row.ChangeTime = 1;
  row.StartEffectId = "Spark";
  DataCenter::Instance().buffDataDic[BuffType::Poisoning] = row;
  eng::Object& other = engine.CreateObject("Other");
  Holder first, second;
  first.at = &holder.transform();
  second.at = &other.transform();
  first.Add(BuffType::Poisoning);
  const std::shared_ptr<EftItem> faded = first.starts.at(BuffType::Poisoning);
  // This advances the effects alone. The first buff stays at age zero until its own Tick below.
  Step(5);
  ASSERT_FALSE(faded->EftGo->activeSelf());
  second.Add(BuffType::Poisoning);
  const std::shared_ptr<EftItem> shown = second.starts.at(BuffType::Poisoning);
  EXPECT_EQ(shown->EftGo.get(), faded->EftGo.get());
  // The buff's end passes its old item on for recycling, but the instance now belongs to the
  // second holder and must stay visible under it.
  first.Tick(1);
  EXPECT_TRUE(first.list.empty());
  EXPECT_TRUE(first.starts.empty());
  EXPECT_TRUE(shown->EftGo->activeSelf());
  EXPECT_EQ(ParentOf(*shown), &other.transform());
}

TEST_F(CommonEffects, AnEffectWhoseParentWasDestroyedIsForgottenWhenItsTimeIsUp) {
  eng::Object& doomed = engine.CreateObject("Doomed");
  auto item = Mgr().PlayCommonEft("Spark", doomed.transform());
  // The effect's object is a child of the destroyed one and goes with it, so the item's reference
  // becomes empty while the item itself is still listed as in use.
  engine.DestroyImmediate(doomed);
  ASSERT_FALSE(item->EftGo);
  Mgr().RecycleCommonEft(item);
  Step(5);
  EXPECT_TRUE(Mgr().inUse().empty());
  // A destroyed instance must not reach the cache, or this play would be handed an empty
  // reference.
  auto fresh = Mgr().PlayCommonEft("Spark", holder.transform());
  EXPECT_TRUE(fresh->EftGo);
}

// A missing row or template: one error naming it, an empty item that
// recycling ignores, nothing shown.
TEST_F(CommonEffects, AnUnknownOrBrokenEffectIsLoggedOnceAndGivesAnEmptyItem) {
  struct Case {
    const char* id;
    const char* error;
  };
  const Case cases[] = {
      {"Nothing", "no common effect \"Nothing\""},
      {"Hollow", "\"Hollow\" has no template at Effect\\Common\\Hollow"},
      {"Broken", "\"Broken\" has a broken template"},
  };
  for (const Case& c : cases) {
    eng::LogCapture log;
    // Both plays must give an empty item that still carries the requested id, yet only the first
    // may log.
    for (int i = 0; i < 2; ++i) {
      auto item = Mgr().PlayCommonEft(c.id, holder.transform());
      ASSERT_TRUE(item) << c.id;
      EXPECT_FALSE(item->EftGo) << c.id;
      EXPECT_EQ(item->Id, c.id);
      Mgr().RecycleCommonEft(item);
    }
    EXPECT_EQ(log.Count(c.error), 1u) << c.id;
  }
  EXPECT_TRUE(Mgr().inUse().empty());
  EXPECT_EQ(holder.transform().childCount(), 0);
  Mgr().RecycleCommonEft(nullptr);
  // Runs 1.2 s, beyond the 1 s lifetime of the Hollow and Broken rows, so a timer wrongly started
  // for an empty item would come due here.
  Step(60);
}

TEST_F(CommonEffects, ARepeatedIdKeepsItsFirstRow) {
  eng::LogCapture log;
  // The constructor has already loaded a Spark row. The single log line shows that rows are
  // compared within one call and not with the table from before.
  Mgr().InitCommonEftData({CommonEffect{"Spark", "Effect\\Common\\", "", 1}, CommonEffect{"Spark", "Elsewhere\\", "", 9}});
  EXPECT_EQ(log.Count("\"Spark\" has more than one row"), 1u);
  EXPECT_EQ(Mgr().commonEftCfgDic.at("Spark").Path, "Effect\\Common\\");
}

class DeathTint : public ::testing::Test {
 protected:
  static eng::Color Ambient() { return eng::Render().settings().ambientLight; }

  eng::Engine engine;
  TimeLightSystem& light = engine.CreateObject("Light").AddComponent<TimeLightSystem>();
};

TEST_F(DeathTint, TheAmbientColourTurnsToTheDeathColourAndBack) {
  const eng::Color living{0.3f, 0.4f, 0.5f, 1};
  // Set before the first DeadRed, since this is the colour a later Revive has to return to.
  eng::Render().settings().ambientLight = living;
  light.deadRedColor = {0.6f, 0, 0, 1};
  ASSERT_EQ(TimeLightSystem::Find(), &light);
  light.DeadRed();
  // Twelve frames of 0.02 s make 0.24 s, enough for the colour to finish its change in either
  // direction.
  engine.RunFrames(12, 0.02f);
  EXPECT_EQ(Ambient(), light.deadRedColor);
  // A repeated DeadRed must not store the red now on show as the living colour, or Revive would
  // turn back to red.
  light.DeadRed();  // the last of a team going down
  engine.RunFrames(12, 0.02f);
  light.Revive();
  // The state lasts until the colour has turned back, so it still holds straight after Revive and
  // clears only once the frames have run.
  EXPECT_TRUE(light.IsDeadRed());
  engine.RunFrames(12, 0.02f);
  EXPECT_EQ(Ambient(), living);
  EXPECT_FALSE(light.IsDeadRed());
}

TEST_F(DeathTint, AReviveWithoutADeathChangesNothing) {
  const eng::Color before = Ambient();
  // No living colour has been stored at this point, so Revive must not start a change towards one.
  light.Revive();
  engine.RunFrames(12, 0.02f);
  EXPECT_EQ(Ambient(), before);
}

}  // namespace
