// The skill-effect pool and the effects that ride on a character: reuse
// order, bad ids, the end of a fight, and the hit and death looks.
#include <gtest/gtest.h>

#include <set>

#include "effects/skill_riding_effects.h"
#include "engine/base/log.h"
#include "tests/effects/skills_fixture.h"

namespace {

// Follows pooled effect instances through their life: taken with GetObject(), opened on a
// character, then returned by RecycleObject() or by the look itself when its time is over. "Spark"
// serves the tests of the pool alone; RidingLooks() adds "Splash" and "Cloud" for those that open
// looks, and must run before either is asked for, because the pool needs both a configuration and
// a template. Idle instances and those in use are kept apart under their id, and the end of a
// fight clears both.
class SkillsPool : public skillstest::SkillsFixture {
 protected:
  SkillsPool() { Effect("Spark", "DeathEffect"); }

  // A hit look with `variants` children, and a death look.
  void RidingLooks(int variants) {
    std::string children;
    // Joins the child entries with commas: 2 variants give V0 and V1, and 0 leave an empty list.
    for (int i = 0; i < variants; ++i) children += (i ? ", " : "") + std::string(R"({"name": "V)") + std::to_string(i) + R"("})";
    assets.Write("Effect/Skill/Splash.prefab", R"({"components": [{"type": "OnHitEffect"}], "children": [)" + children + "]}");
    assets.Write("Effect/Skill/Cloud.prefab", R"({"components": [{"type": "DeathEffect"}]})");
    for (const char* id : {"Splash", "Cloud"}) {
      EffectCfg cfg;
      cfg.Id = id;
      cfg.Path = "Effect/Skill/";
      DataCenter::Instance().effectCfgDic->insert_or_assign(id, cfg);
    }
  }
};

TEST_F(SkillsPool, IdleInstancesAreTakenOldestFirstAndARepeatedReturnIsNotQueuedTwice) {
  eng::Object* a = pool().GetObject("Spark");
  eng::Object* b = pool().GetObject("Spark");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(pool().InUseCount("Spark"), 2u);

  pool().RecycleObject("Spark", *a);
  pool().RecycleObject("Spark", *b);
  // Already idle. Queued again, it would come out a second time, and c below would be the a that
  // is in use.
  pool().RecycleObject("Spark", *a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool().IdleCount("Spark"), 2u);
  EXPECT_EQ(pool().InUseCount("Spark"), 0u);

  EXPECT_EQ(pool().GetObject("Spark"), a);
  EXPECT_EQ(pool().GetObject("Spark"), b);
  eng::Object* c = pool().GetObject("Spark");
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
}

TEST_F(SkillsPool, AnIdWithoutConfigurationOrTemplateGivesNoInstance) {
  // Configured, but no template is written for it, so this id fails one stage later than
  // "Missing".
  EffectCfg orphan;
  orphan.Id = "Orphan";
  orphan.Path = "Effect/Skill/";
  DataCenter::Instance().effectCfgDic->insert_or_assign("Orphan", orphan);
  eng::LogCapture log;
  EXPECT_EQ(pool().GetObject("Missing"), nullptr);
  EXPECT_EQ(log.Count("-------Effect id with Missing is not register!"), 1u);
  EXPECT_EQ(log.Count("-------No Effect with id :Missing"), 1u);
  EXPECT_EQ(pool().GetObject("Orphan"), nullptr);
  EXPECT_EQ(log.Count("effect Orphan has no template at \"Effect/Skill/Orphan\""), 1u);
  EXPECT_EQ(pool().InUseCount("Missing"), 0u);
  EXPECT_TRUE(pool().eftStore.empty());
}

TEST_F(SkillsPool, TheEndOfAFightForgetsTemplatesAndInstancesWithoutDestroyingThem) {
  eng::Object* a = pool().GetObject("Spark");
  eng::Ref<eng::Object> b(pool().GetObject("Spark"));
  pool().RecycleObject("Spark", *a);
  eng::Ref<eng::Object> idle(a);
  KvEventCenter::Instance().SendEvent(ev::EndFighting);
  EXPECT_TRUE(pool().eftStore.empty());
  EXPECT_TRUE(pool().cacheDic.empty());
  EXPECT_TRUE(pool().inuseDic.empty());
  // One frame gives any destruction put off to a later point the chance to happen before the
  // references are read.
  Steps(1);
  EXPECT_TRUE(idle && b) << "instances go with their scene";
  // Both old instances still exist, so a different address does mean a new instance.
  EXPECT_NE(pool().GetObject("Spark"), a) << "a fresh instance from a fresh template";
}

TEST_F(SkillsPool, AHitLookShowsExactlyOneOfItsVariantsEachTimeItIsOpened) {
  RidingLooks(3);
  KvCharacter& c = Character("c", {4, 0, 0}, CampType::Evil);
  std::set<int> picked;
  for (int round = 0; round < 20; ++round) {
    eng::Object* go = pool().GetObject("Splash");
    ASSERT_NE(go, nullptr);
    OnHitEffect& hit = *go->GetComponent<OnHitEffect>();
    // The same instance comes back each round, so opening must also switch off the variant left
    // showing from the round before.
    hit.Open("Splash", c.transform(), 0.04f);
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
      if (hit.subEfts[static_cast<std::size_t>(i)]->activeSelf()) {
        ++shown;
        picked.insert(i);
      }
    }
    EXPECT_EQ(shown, 1);
    pool().RecycleObject("Splash", *go);
  }
  EXPECT_EQ(picked.size(), 3u) << "each variant comes up in 20 draws";
}

TEST_F(SkillsPool, RidingLooksFollowTheCharacterAndGoBackToThePoolWhenTheirTimeIsOut) {
  RidingLooks(0);
  KvCharacter& c = Character("c", {4, 0, 0}, CampType::Evil);
  // Attaching with the world size kept would leave a local scale of 0.5; the expected 1 lets the
  // look grow with its character.
  c.transform().SetLocalScale(2);
  for (const char* id : {"Splash", "Cloud"}) {
    SCOPED_TRACE(id);
    eng::Object* go = pool().GetObject(id);
    ASSERT_NE(go, nullptr);
    // "Splash" holds an OnHitEffect, found here as a DeathEffect, so one loop covers both looks.
    // Their 0.06 s are 3 steps.
    go->GetComponent<DeathEffect>()->Open(id, c.transform(), 0.06f);
    EXPECT_EQ(go->transform().parent(), &c.transform());
    EXPECT_EQ(go->transform().position(), (eng::Vector3{4, 0, 0}));
    EXPECT_EQ(go->transform().localScale(), (eng::Vector3{1, 1, 1}));
    EXPECT_EQ(StepsUntilPooled(*go->GetComponent<DeathEffect>(), 10), 3);
    EXPECT_EQ(go->transform().parent(), nullptr);
    EXPECT_EQ(pool().IdleCount(id), 1u);
  }
}

}  // namespace
