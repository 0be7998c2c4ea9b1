// The skill caster: when a cast opens its effect, when it reports, what its
// launch record holds, its cool-downs, its preparation effect, and casts
// that cannot run.
#include <gtest/gtest.h>

#include <vector>

#include "effects/beeline_effect.h"
#include "effects/skill_view.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "tests/effects/skills_fixture.h"

namespace {

// Runs whole casts of a SkillView on a real engine and checks the effect pool, the view's state,
// its launch record and the callback's results. The constructor configures one skill, "Shoot",
// with the effect "Bolt"; a test adjusts that configuration, builds a caster with Caster(), casts,
// and advances time with Steps() at 0.02 s a step. The results land in heard, which the casters of
// one test share, so tests that loop over cases clear it first.
class SkillsCaster : public skillstest::SkillsFixture {
 protected:
  SkillsCaster() {
    Effect("Bolt", "BeelineEffect");
    SkillCfg& s = Skill("Shoot", "Bolt");
    s.EftFlySpeed = 1;
    s.EftFlyTime = 10;  // the bolt stays in use for the whole test
    s.Cd = 1;
  }

  SkillView& Caster(const std::vector<std::string>& skills, KvCharacter* owner) {
    SkillView& view = engine.CreateObject("SkillView").AddComponent<SkillView>();
    view.Init(skills, owner);
    view.SetCallback([this](bool ok) { heard.push_back(ok); });
    return view;
  }

  KvCharacter& self = Character("self", {0, 0, 0}, CampType::Justice);
  std::vector<bool> heard;
};

TEST_F(SkillsCaster, ARandomCastWithAnEmptyListEndsAtOnceWithoutACallback) {
  SkillView& view = Caster({}, &self);
  view.CastSkill();
  EXPECT_FALSE(view.inCasting);
  Steps(5);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(pool().InUseCount("Bolt"), 0u);
}

TEST_F(SkillsCaster, TheEffectOpensAtItsStartTimeAndTheCallbackComesOneStepAfterTheCastTime) {
  struct Case {
    const char* what;
    float eftStartTime;
    float castTime;
    int openStep;
    int overStep;
  };
  // With a cast time of 0.1 s: open on step 1, five steps of casting, over on step 6, report on
  // step 7. With a start at 0.04 s and no cast time: open on step 2, over on 3, report on 4.
  const Case cases[] = {{"start at once", 0, 0.1f, 1, 7}, {"start after two steps", 0.04f, 0, 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataCenter::Instance().SkillCfgDic->at("Shoot").EftStartTime = c.eftStartTime;
    DataCenter::Instance().SkillCfgDic->at("Shoot").CastTime = c.castTime;
    heard.clear();
    SkillView& view = Caster({"Shoot"}, &self);
    // The first case's bolt flies for 10 s and is still in use during the second, so opening shows
    // as a rise above this count, not as a count of 1.
    const std::size_t before = pool().InUseCount("Bolt");
    view.CastSkill("Shoot");
    int opened = 0;
    int over = 0;
    for (int step = 1; step <= 10 && !over; ++step) {
      Steps(1);
      if (!opened && pool().InUseCount("Bolt") > before) opened = step;
      if (!heard.empty()) over = step;
    }
    EXPECT_EQ(opened, c.openStep);
    EXPECT_EQ(over, c.overStep);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_FALSE(view.inCasting);
  }
}

TEST_F(SkillsCaster, TheOwnersAnimationTriggerIsSetOnTheFirstStepOfACast) {
  eng::Animator& animator = self.object().AddComponent<eng::Animator>();
  animator.SetController(eng::AnimatorController::Parse(
      R"({"parameters": [{"name": "Cast", "type": "Trigger"}], "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})",
      "caster.controller"));
  self.MyAnim = &animator;
  DataCenter::Instance().SkillCfgDic->at("Shoot").AnimTrigger = "Cast";
  SkillView& view = Caster({"Shoot"}, &self);
  view.CastSkill("Shoot");
  EXPECT_FALSE(animator.GetBool("Cast"));
  Steps(1);
  EXPECT_TRUE(animator.GetBool("Cast"));
  EXPECT_TRUE(view.animCasted);
}

TEST_F(SkillsCaster, TheLaunchRecordCarriesTheCastersStatsAndAimsAtItsTarget) {
  SkillCfg& s = DataCenter::Instance().SkillCfgDic->at("Shoot");
  s.Power = 5;
  s.DamageType = 1;
  s.EftParam1 = 3;
  self.Attack = 7;
  self.SetCritRate(40);
  self.transform().SetEulerAngles({0, 90, 0});  // facing +x
  SkillView& view = Caster({"Shoot"}, &self);

  view.CastSkill("Shoot");
  ASSERT_TRUE(view.eftParams);
  // Bound once and read again after the second cast, which works only because the caster refills
  // the same record instead of making a new one.
  const EftParams& p = *view.eftParams;
  EXPECT_EQ(p.skillId, "Shoot");
  EXPECT_EQ(p.eftId, "Bolt");
  EXPECT_EQ(p.atkType, SkillEftAtkType::All);
  // The skill's 5 plus the caster's attack of 7.
  EXPECT_EQ(p.power, 12);
  EXPECT_EQ(p.Crit, 40);
  EXPECT_EQ(p.atkGuid, self.Guid);
  EXPECT_EQ(p.param1, 3);
  EXPECT_EQ(p.targetGuid, -1);
  EXPECT_NEAR(p.flyDir.x, 1, 1e-5) << "without a target: the caster's facing";

  KvCharacter& enemy = Character("enemy", {0, 0, -4}, CampType::Evil);
  self.SetAtkTarget(&enemy);
  // No step has run since the first cast, so this one falls inside the one-second cool-down, and
  // the record is refilled all the same.
  view.CastSkill("Shoot");
  EXPECT_EQ(p.targetGuid, enemy.Guid);
  EXPECT_NEAR(p.flyDir.z, -1, 1e-5);
}

TEST_F(SkillsCaster, TwoCastsReuseOneLaunchRecordThatOpenEffectsShare) {
  Effect("Ball", "BeelineEffect");
  Skill("Throw", "Ball").EftFlyTime = 10;
  SkillView& view = Caster({"Shoot", "Throw"}, &self);
  view.CastSkill("Shoot");
  Steps(1);
  const std::shared_ptr<EftParams> first = view.eftParams;
  ASSERT_EQ(pool().inuseDic.at("Bolt").size(), 1u);
  const auto* bolt = pool().inuseDic.at("Bolt").front()->GetComponent<BeelineEffect>();

  // The bolt is still flying. The record changes inside this call, before any step, so what an
  // open effect must keep from its own launch cannot be read from the record later.
  view.CastSkill("Throw");
  EXPECT_EQ(view.eftParams, first);
  EXPECT_EQ(first->eftId, "Ball");
  EXPECT_EQ(bolt->myParams, first) << "the bolt in flight reads the new cast's values";
}

TEST_F(SkillsCaster, ASkillIsReadyFromTheStartAndAgainOnceItsCoolDownHasRun) {
  SkillView& view = Caster({"Shoot"}, &self);
  EXPECT_TRUE(view.CanCastSkill("Shoot"));
  EXPECT_FALSE(view.CanCastSkill("Unknown"));
  view.CastSkill("Shoot");
  EXPECT_FALSE(view.CanCastSkill("Shoot"));
  Steps(49);
  EXPECT_FALSE(view.CanCastSkill("Shoot"));
  Steps(1);
  EXPECT_TRUE(view.CanCastSkill("Shoot")) << "at exactly one cool-down";
}

TEST_F(SkillsCaster, ThePreparationEffectShowsAtTheOwnerAtItsStartTimeForItsRecycleTime) {
  Effect("Glow", "DeathEffect").RecycleTime = 0.1f;
  SkillCfg& s = DataCenter::Instance().SkillCfgDic->at("Shoot");
  s.PrepEftId = "Glow";
  s.PrepEftStartTime = 0.04f;
  // Keeps the cast running through the eight steps watched, so the effect's return comes from its
  // own time and not from the end of the cast.
  s.CastTime = 1;
  self.transform().SetPosition({2, 0, 3});
  self.transform().SetEulerAngles({0, 90, 0});
  SkillView& view = Caster({"Shoot"}, &self);
  view.CastSkill("Shoot");

  std::vector<int> shown;
  for (int step = 1; step <= 8; ++step) {
    Steps(1);
    if (pool().InUseCount("Glow") == 1) shown.push_back(step);
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5})) << "shown at 0.04 s, back after 0.1 s of showing";
  ASSERT_EQ(pool().IdleCount("Glow"), 1u);
  const eng::Object& glow = *pool().cacheDic.at("Glow").front();
  EXPECT_EQ(glow.transform().position(), (eng::Vector3{2, 0, 3}));
  EXPECT_NEAR(glow.transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(SkillsCaster, ACastThatCannotRunEndsFailedOnTheNextStep) {
  struct Case {
    const char* what;
    const char* listed;
    const char* cast;
    bool withOwner;
    const char* logged;
  };
  // "Other" is neither listed nor configured, and the message expected is the one about the list.
  // The third case finds no character because self.MySkillAction is not set to this caster.
  const Case cases[] = {{"an unconfigured skill", "Nope", "Nope", true, "skill \"Nope\" is not configured"},
                        {"a skill not in the list", "Shoot", "Other", true, "skill \"Other\" is not one of its skills"},
                        {"no casting character", "Shoot", "Shoot", false, "no character casts skill \"Shoot\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heard.clear();
    eng::LogCapture log;
    SkillView& view = Caster({c.listed}, c.withOwner ? &self : nullptr);
    view.CastSkill(c.cast);
    EXPECT_TRUE(view.inCasting);
    Steps(1);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(log.Count(c.logged), 1u);
  }
}

TEST_F(SkillsCaster, ACallbackThatCastsAgainStartsTheNextCast) {
  SkillView& view = Caster({"Shoot"}, &self);
  int overs = 0;
  // Replaces the callback that Caster() set. The counter lets only the first report start another
  // cast; without it each report would start one more.
  view.SetCallback([&](bool) {
    if (++overs == 1) view.CastSkill("Shoot");
  });
  view.CastSkill("Shoot");
  Steps(3);  // open, over, report (cast time 0)
  EXPECT_EQ(overs, 1);
  // The new cast begins inside the report of the old one, so the caster must not reset its casting
  // state after calling back, or it would wipe out the new cast.
  EXPECT_TRUE(view.inCasting) << "the second cast runs";
  Steps(3);
  EXPECT_EQ(overs, 2);
  EXPECT_FALSE(view.inCasting);
}

TEST_F(SkillsCaster, WithoutAnOwnerGivenTheCasterFindsTheCharacterWhoseCasterItIs) {
  SkillView& view = Caster({"Shoot"}, nullptr);
  // Set after Init has run, so the owner is looked up at the cast, not when the caster is set up.
  self.MySkillAction = &view;
  view.CastSkill("Shoot");
  EXPECT_EQ(view.owner.get(), &self);
  ASSERT_TRUE(view.eftParams);
  EXPECT_EQ(view.eftParams->atkGuid, self.Guid);
}

}  // namespace
