/*
 * An enemy's looks are shown, hidden and sent home here, along with the animator states that mark
 * its entrance and death. EnemyLooks assembles an enemy by hand; its lists EffectS and
 * EffectStartTrans run in parallel, so a look's place in the first picks its home in the second.
 * SharedDeadEffect instead instantiates enemies from prefab text it writes to an asset folder,
 * because the shared dead effect is attached while an enemy is being made. Closing a look takes
 * effect later, so those tests let time run before they check.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/ai_enemy_c.h"
#include "enemies/enemies_components.h"
#include "engine/base/log.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "tests/enemies/enemy_brain_fixture.h"
#include "tests/support/asset_folder.h"

namespace lookstest {
namespace {

// An enemy at (0, 0, 5) with one attack whose wind-up and attack looks are
// its children, and a home pose for each of them.
class EnemyLooks : public braintest::Hunt {
 protected:
  // The reference has to be bound in the initialiser list. The base fixture is complete by then,
  // and Child below needs ai as the parent.
  EnemyLooks() : ai(EnemyOf<braintest::Brain>({0, 0, 5})) {
    EnemySkillArgs skill;
    skill.readyEffect = &Child("Ready", {0, 1, 1});
    skill.effect = &Child("Swing", {0, 1, 2});
    ai.enemyskills = {skill};
    // The homes go in the same order as EffectS below: index 0 for the wind-up, 1 for the swing.
    // Both lie at local (1, 2, 0), which is (1, 2, 5) in the world, turned by 45 degrees, so a
    // look that went home differs clearly from one that was only reattached.
    for (const char* name : {"ReadyHome", "SwingHome"}) {
      eng::Object& home = Child(name, {1, 2, 0});
      home.transform().SetLocalEulerAngles({0, 45, 0});
      ai.EffectStartTrans.emplace_back(&home.transform());
    }
    ai.EffectS = {skill.readyEffect, skill.effect};
  }
  // The pose is given relative to the enemy, so it holds wherever the enemy stands.
  eng::Object& Child(const std::string& name, const eng::Vector3& local) {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetParent(&ai.transform(), false);
    o.transform().SetLocalPosition(local);
    return o;
  }
  eng::Object& Ready() const { return *ai.enemyskills[0].readyEffect; }
  eng::Object& Swing() const { return *ai.enemyskills[0].effect; }

  braintest::Brain& ai;
};

TEST_F(EnemyLooks, TheWindUpShowsAndLeavesTheEnemyOnlyWhenAskedTo) {
  for (const bool parentForNull : {false, true}) {
    SCOPED_TRACE(parentForNull);
    // The round before left the look showing, so both its visibility and its parent are reset
    // first.
    Ready().SetActive(false);
    Ready().transform().SetParent(&ai.transform(), false);
    ai.EffectParentForNull = parentForNull;
    ai.ReayEffect(0);
    EXPECT_TRUE(Ready().activeSelf());
    EXPECT_EQ(Ready().transform().parent(), parentForNull ? nullptr : &ai.transform());
    // Moving the enemy by 3 tells the two cases apart: an attached look goes from x 0 to 3, a
    // detached one remains at 0.
    ai.transform().SetPosition({3, 0, 5});
    EXPECT_NEAR(Ready().transform().position().x, parentForNull ? 0 : 3, 1e-4f) << "a detached look stays put";
    ai.transform().SetPosition({0, 0, 5});
  }
}

// Half a second after its clip closes it, a look hides and goes back under
// the enemy to its home pose; one without a home stays where it was.
TEST_F(EnemyLooks, AClosedLookGoesHomeHalfASecondLater) {
  struct Case {
    const char* handler;
    bool listed;
  };
  for (const Case k : {Case{"CloseReayEffect", true}, Case{"CloseAttackEffect", true},
                       Case{"CloseAttackEffect", false}}) {
    SCOPED_TRACE(testing::Message() << k.handler << (k.listed ? " with a home" : " without"));
    const bool ready = std::string(k.handler) == "CloseReayEffect";
    eng::Object& look = ready ? Ready() : Swing();
    // With only the wind-up listed, the swing has no index and therefore no home. The list is not
    // restored afterwards, so this case has to come last.
    if (!k.listed) ai.EffectS = {ai.enemyskills[0].readyEffect};
    look.transform().SetParent(nullptr, true);
    // Detached and far from its home, the look must both change parent and, if listed, move.
    look.transform().SetPositionAndRotation({9, 0, 9}, eng::kIdentity);
    look.SetActive(true);
    ready ? ai.CloseReayEffect(0) : ai.CloseAttackEffect(0);
    // The checks at 0.4 s and 0.6 s bracket the half second: nothing may change before it, and
    // everything must have changed after it.
    RunSeconds(0.4f);
    EXPECT_TRUE(look.activeSelf());
    EXPECT_EQ(look.transform().parent(), nullptr);
    RunSeconds(0.2f);
    EXPECT_FALSE(look.activeSelf());
    EXPECT_EQ(look.transform().parent(), &ai.transform());
    const eng::Vector3 home = ai.EffectStartTrans[ready ? 0 : 1]->position();
    EXPECT_NEAR(eng::Distance(home, {1, 2, 5}), 0, 0.01f);
    // A look without a home keeps its world position (9, 0, 9) even though the enemy is its parent
    // again.
    EXPECT_NEAR(eng::Distance(look.transform().position(), k.listed ? home : eng::Vector3{9, 0, 9}), 0, 1e-4f);
    EXPECT_NEAR(look.transform().eulerAngles().y, k.listed ? 45 : 0, 1e-3f);
  }
}

// Template faults: a home list shorter than the looks' list, or an attack
// the template lacks: one error naming the enemy and the list; the look
// still hides and comes back under the enemy.
TEST_F(EnemyLooks, TemplateFaultsAreOneErrorAndTheLookStillHides) {
  // One home is left for two looks, so the swing's index 1 lies past the end of the home list.
  ai.EffectStartTrans.pop_back();
  Swing().transform().SetParent(nullptr, true);
  eng::LogCapture log;
  ai.CloseAttackEffect(0);
  RunSeconds(0.6f);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("EffectStartTrans", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains(ai.object().name(), eng::LogLevel::Error));
  EXPECT_FALSE(Swing().activeSelf());
  EXPECT_EQ(Swing().transform().parent(), &ai.transform());

  // Clearing restarts the count. There is one attack, so 3 lies past the list and -1 before it;
  // each of the three calls logs one error, and the time run afterwards must add none.
  log.Clear();
  ai.ReayEffect(3);
  ai.CloseReayEffect(3);
  ai.CloseAttackEffect(-1);
  RunSeconds(0.6f);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 3u);
  EXPECT_TRUE(log.Contains("enemyskills", eng::LogLevel::Error));
}

TEST_F(EnemyLooks, EyesAndTheAnimatorsEntranceAndDeathStates) {
  ai.eyeEffect = &Child("Eyes", {});
  ai.CloseEyeEffect();
  EXPECT_FALSE(ai.eyeEffect->activeSelf());
  ai.OpenEyeEffect();
  EXPECT_TRUE(ai.eyeEffect->activeSelf());
  // Nothing is checked after these two calls; they only have to cope with a null look.
  ai.eyeEffect = nullptr;
  ai.OpenEyeEffect();  // a template without eyes
  ai.CloseEyeEffect();

  ai.myAnim->SetController(eng::AnimatorController::Parse(R"({"layers": [{"name": "Base", "defaultState": "Idle",
      "states": [{"name": "Idle"}, {"name": "Show"}, {"name": "Dead"}, {"name": "Dead1"}, {"name": "Dead2"}]}]})",
                                                          "looks"));
  struct Case {
    const char* state;
    bool show, dead;
  };
  // Dead1 does not count as dead, although Dead and Dead2 do, so matching on the start of the name
  // would be wrong.
  for (const Case k : {Case{"Idle", false, false}, Case{"Show", true, false}, Case{"Dead", false, true},
                       Case{"Dead1", false, false}, Case{"Dead2", false, true}}) {
    SCOPED_TRACE(k.state);
    ai.myAnim->Play(k.state, 0);
    EXPECT_EQ(ai.isShowAnimator(), k.show);
    EXPECT_EQ(ai.isDeadAniatmor(), k.dead);
  }
}

// Enemies made from their templates: one that brings no dead effect takes
// a copy of the shared one under it, hidden until its body goes; one that
// brings its own keeps it.
class SharedDeadEffect : public braintest::Hunt {
 protected:
  SharedDeadEffect() {
    // The component types must be registered before a prefab naming AI_Enemy_C is instantiated.
    // Effect/DeadEffect is left unwritten here, so each test decides whether the shared effect
    // exists.
    RegisterEnemiesComponents(engine.Module<eng::ComponentRegistry>());
    engine.Module<eng::Resources>().SetRoot(assets.root());
    assets.Write("Enemies/Plain.prefab", R"({"components": [{"type": "AI_Enemy_C"}]})");
    assets.Write("Enemies/Own.prefab", R"({"components": [{"type": "AI_Enemy_C",
        "fields": {"deadEffect": {"ref": "Smoke"}}}], "children": [{"name": "Smoke"}]})");
  }
  AI_EnemyAbs& Make(const char* path) {
    auto tmpl = eng::LoadTemplate(path);
    EXPECT_TRUE(tmpl);
    // Asking for the base type lets the tests use the common members whichever enemy type the
    // prefab names.
    return *eng::Instantiate(*tmpl).GetComponent<AI_EnemyAbs>();
  }
  testsupport::AssetFolder assets;
};

TEST_F(SharedDeadEffect, AnEnemyWithoutItsOwnTakesACopyOfTheSharedOne) {
  // It has to be written before the first enemy is made, since that is when the copy is taken.
  assets.Write("Effect/DeadEffect.prefab", R"({"children": [{"name": "Puff"}]})");
  AI_EnemyAbs& plain = Make("Enemies/Plain");
  ASSERT_TRUE(plain.deadEffect);
  EXPECT_EQ(plain.deadEffect->name(), "DeadEffect(Clone)");
  EXPECT_EQ(plain.deadEffect->transform().parent(), &plain.transform());
  plain.InitController(row);
  EXPECT_FALSE(plain.deadEffect->activeSelf());
  plain.Deading();
  EXPECT_TRUE(plain.deadEffect->activeSelf());

  AI_EnemyAbs& own = Make("Enemies/Own");
  ASSERT_TRUE(own.deadEffect);
  EXPECT_EQ(own.deadEffect->name(), "Smoke");
  // Smoke is the only child, so no shared copy was added beside it.
  EXPECT_EQ(own.transform().childCount(), 1);
}

TEST_F(SharedDeadEffect, AMissingSharedOneIsOneWarningAndNoEffect) {
  eng::LogCapture log;
  AI_EnemyAbs& first = Make("Enemies/Plain");
  AI_EnemyAbs& second = Make("Enemies/Plain");
  // A third enemy, made by the fixture instead of from a prefab, must not repeat the warning
  // either.
  EnemyOf<braintest::Brain>({3, 0, 0}, "30002(Clone)");
  EXPECT_FALSE(first.deadEffect);
  EXPECT_FALSE(second.deadEffect);
  EXPECT_EQ(log.Count("Effect/DeadEffect"), 1u);
  EXPECT_TRUE(log.Contains("Effect/DeadEffect", eng::LogLevel::Warning));
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
  // An enemy with no dead effect must still get through its set-up, its death and the time after
  // it.
  first.InitController(row);
  first.Deading();
  RunSeconds(4.1f);
}

}  // namespace
}  // namespace lookstest
