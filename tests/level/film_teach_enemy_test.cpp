// The tutorial zombie: its 30 hit points, hurt reactions, harmless swings
// and its fall into the ground.
#include <gtest/gtest.h>

#include <string>

#include "app/data/data_center.h"
#include "app/shell/all_components.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "level/teach_enemy.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace {

// Runs the tutorial zombie in a small engine with an animator graph that holds only the states it
// needs, and follows its hit points, animation states and removal. The graph's timings matter to
// the tests: a hurt state lasts 0.5 s and an attack 1 s before returning to idle, while the two
// death states have no way out. Each test gets a zombie from Zombie, damages it through Hit and
// lets time pass with RunSeconds or single frames, since state changes show only after frames have
// run.
constexpr const char* kController = R"({
  "parameters": [{"name": "Move", "type": "Trigger"}, {"name": "Idle", "type": "Trigger"},
                 {"name": "Attack", "type": "Trigger"}, {"name": "Hurt", "type": "Trigger"},
                 {"name": "Hurt1", "type": "Trigger"}, {"name": "Dead", "type": "Trigger"},
                 {"name": "Dead1", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Zombie_Idle", "states": [
    {"name": "Zombie_Idle", "loop": true, "transitions": [{"to": "Zombie_Walk", "conditions": [{"parameter": "Move"}]}]},
    {"name": "Zombie_Walk", "loop": true, "transitions": [{"to": "Zombie_Idle", "conditions": [{"parameter": "Idle"}]}]},
    {"name": "Attack", "length": 1, "transitions": [{"to": "Zombie_Idle", "exitTime": 1}]},
    {"name": "Hurt", "length": 0.5, "transitions": [{"to": "Zombie_Idle", "exitTime": 1}]},
    {"name": "Hurt1", "length": 0.5, "transitions": [{"to": "Zombie_Idle", "exitTime": 1}]},
    {"name": "Dead", "length": 1}, {"name": "Dead1", "length": 1}],
   "anyState": [{"to": "Attack", "conditions": [{"parameter": "Attack"}], "canTransitionToSelf": false},
                {"to": "Hurt", "conditions": [{"parameter": "Hurt"}]}, {"to": "Hurt1", "conditions": [{"parameter": "Hurt1"}]},
                {"to": "Dead", "conditions": [{"parameter": "Dead"}]}, {"to": "Dead1", "conditions": [{"parameter": "Dead1"}]}]}]
})";

// Writes the controller and the prefab to a temporary asset folder, so the tests don't depend on
// the game's own zombie files.
class TutorialZombie : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  TutorialZombie() {
    engine.Module<eng::Resources>().SetRoot(assets.root());
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    engine.tagsAndLayers().AddTag("Player");
    assets.Write("Zombie.controller", kController);
    // Init binds the animator, character controller and agent found with the zombie, so the prefab
    // has to carry all three.
    assets.Write("Z30051.prefab", R"({"components": [{"type": "TeachEnemy"}, {"type": "Animator", "fields": {"controller": "Zombie"}},
        {"type": "CharacterController"}, {"type": "NavMeshAgent"}]})");
    MonsterArgs row;
    row.Name = "30051";
    // Differs from the 30 points the zombie starts with, which lets the Init test show that hp
    // comes from kHp and not from this row.
    row.Hp = 60;
    DataCenter::Instance().MonsterArgsDic["30051"] = row;
  }

  // Calls Init by hand, so a zombie is ready to take damage before the first frame runs.
  TeachEnemy& Zombie() {
    eng::Object& go = eng::Instantiate(*eng::LoadTemplate("Z30051"));
    TeachEnemy& zombie = *go.GetComponent<TeachEnemy>();
    zombie.Init();
    return zombie;
  }
  // Copied into a string of its own, so the result stays valid while later frames change the
  // state.
  std::string State(TeachEnemy& zombie) { return std::string(zombie.ani->GetCurrentStateName(0)); }
  void Hit(TeachEnemy& zombie, int damage) { zombie.DoDamage(damage, 0, nullptr, 0, 0, false, 0); }
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{{}, 0.02f}};
};

TEST_F(TutorialZombie, InitReadsItsRowFromItsName) {
  TeachEnemy& zombie = Zombie();
  EXPECT_EQ(zombie.monsterArgs.Name, "30051");
  EXPECT_EQ(zombie.hp, TeachEnemy::kHp);
  // The range is half open: 100 can occur, 200 can't.
  EXPECT_GE(zombie.soundDi, 100);
  EXPECT_LT(zombie.soundDi, 200);
  EXPECT_TRUE(zombie.nav && zombie.ani && zombie.chara);
}

TEST_F(TutorialZombie, ThirtyPointsOfDamageKillIt) {
  struct Case {
    const char* what;
    std::vector<int> hits;
    bool dead;
    int hp;
  };
  // Hit points aren't clamped, so one hit of 50 leaves 30 - 50 = -20. Once the zombie is dead,
  // hits are ignored: 30, 10, 10 ends at 0 and not at -20.
  const Case cases[] = {
      {"two of ten", {10, 10}, false, 10},
      {"three of ten", {10, 10, 10}, true, 0},
      {"one of thirty", {30}, true, 0},
      {"one of fifty", {50}, true, -20},
      {"hits after death count nothing", {30, 10, 10}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TeachEnemy& zombie = Zombie();
    for (int damage : c.hits) {
      Hit(zombie, damage);
      RunSeconds(0.6f);  // past any hurt reaction
    }
    EXPECT_EQ(zombie.isDead, c.dead);
    EXPECT_EQ(zombie.hp, c.hp);
    // Death switches off both the character controller and the agent, so the body neither blocks
    // the way nor walks on.
    EXPECT_EQ(zombie.chara->enabled(), !c.dead);
    EXPECT_EQ(zombie.nav->enabled(), !c.dead);
    engine.DestroyImmediate(zombie.object());
  }
}

TEST_F(TutorialZombie, AHitDuringAHurtReactionLowersHpWithoutANewReaction) {
  TeachEnemy& zombie = Zombie();
  Hit(zombie, 5);
  RunSeconds(0.1f);
  const std::string hurt = State(zombie);
  // Either of the two reactions may be chosen, so the test accepts both.
  ASSERT_TRUE(hurt == "Hurt" || hurt == "Hurt1") << hurt;
  Hit(zombie, 5);
  EXPECT_EQ(zombie.hp, 20);
  // No frame has run since the second hit, so a trigger set by it would still be pending and
  // visible here.
  EXPECT_FALSE(zombie.ani->GetBool("Hurt") || zombie.ani->GetBool("Hurt1"));
  // Outlasts the 0.5 s reaction, after which a new hit may set off another one.
  RunSeconds(0.6f);
  EXPECT_EQ(State(zombie), "Zombie_Idle");
  Hit(zombie, 5);
  EXPECT_TRUE(zombie.ani->GetBool("Hurt") || zombie.ani->GetBool("Hurt1"));
}

TEST_F(TutorialZombie, BesideThePlayerItSwingsEveryTwoAndAHalfSeconds) {
  eng::Object& player = engine.CreateObject("Player");
  player.SetTag("Player");
  player.transform().SetPosition({1.5f, 0, 0});
  TeachEnemy& zombie = Zombie();
  int swings = 0;
  bool inSwing = false;
  for (int step = 0; step < 300; ++step) {  // 6 s
    engine.RunFrame(0.02f);
    const bool now = State(zombie) == "Attack";
    // Counts only the frame on which a swing begins; otherwise each of the roughly 50 frames of a
    // one-second attack would add one.
    swings += now && !inSwing;
    inSwing = now;
  }
  // At 2.5 s apart, swings at about 2.5 s and 5 s fit into the 6 s; a third would have to wait
  // until 7.5 s.
  EXPECT_EQ(swings, 2);
  EXPECT_EQ(zombie.target.get(), &player);
  EXPECT_FALSE(zombie.isDead);
}

TEST_F(TutorialZombie, DeadItSinksAndIsRemoved) {
  TeachEnemy& zombie = Zombie();
  zombie.transform().SetPosition({0, 0, 0});
  // This reference turns false when the object is destroyed, so the end of the test can ask
  // whether the body is gone without touching the zombie itself.
  eng::Ref<eng::Object> body(&zombie.object());
  Hit(zombie, 30);
  RunSeconds(0.1f);
  const std::string dead = State(zombie);
  EXPECT_TRUE(dead == "Dead" || dead == "Dead1") << dead;
  // Now 0.9 s after the hit, the body still lies at ground height. At 3.1 s it has sunk by 1.5 m
  // but still exists, and by 4.2 s it has been removed.
  RunSeconds(0.8f);
  EXPECT_FLOAT_EQ(body->transform().position().y, 0);
  RunSeconds(2.2f);
  ASSERT_TRUE(body);
  EXPECT_FLOAT_EQ(body->transform().position().y, -1.5f);
  RunSeconds(1.1f);
  EXPECT_FALSE(body);
}

}  // namespace
