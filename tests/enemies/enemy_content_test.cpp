// The built enemy content carries what the controllers look up: every
// monster row's template has the parts a spawn needs and exactly one
// controller, its animator the states and parameters the controller sets,
// every clip event a handler of that controller, its attack records and its
// parallel lists in step, and every sound it names a template. The enemy
// field loads with a navigation mesh that leads from the birth point around
// the crates to every born point.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/data/monster_records.h"
#include "app/shell/all_components.h"
#include "enemies/ai_enemy_a.h"
#include "enemies/ai_enemy_c.h"
#include "enemies/ai_enemy_e.h"
#include "enemies/enemy_base.h"
#include "enemies/enemy_effect.h"
#include "enemies/enemy_hp_manager.h"
#include "enemies/enemy_skill_a.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_module.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/character_controller.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"

namespace {

// One frame at 60 per second, used both as the step given to the engine and to turn seconds into
// frame counts.
constexpr float kFrame = 1.0f / 60;

// The rows of a source table, each a map from column to cell.
using Row = std::map<std::string, std::string>;
// The first line names the columns, and every later line becomes one map keyed by them. Cells
// beyond the header are dropped. Quotes have no meaning here, so a comma inside a cell would shift
// the cells after it. A file that cannot be opened gives no rows instead of an error.
std::vector<Row> Rows(const std::string& table) {
  std::ifstream in(std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "content/Configs" / (table + ".csv"));
  // std::getline yields nothing after a final separator, so "a,b," splits into two cells, not
  // three; the row loop below makes up for the missing one.
  auto split = [](const std::string& line, char by) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, by);) cells.push_back(cell);
    return cells;
  };
  std::string line;
  std::getline(in, line);
  // A UTF-8 byte order mark would otherwise become part of the first column's name, and at() with
  // the plain name would throw. The cast is needed because a signed char holding 0xEF compares as
  // a negative number.
  if (line.size() >= 3 && static_cast<unsigned char>(line[0]) == 0xEF) line.erase(0, 3);
  const std::vector<std::string> header = split(line, ',');
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = split(line, ',');
    Row row;
    // A line shorter than the header still gets every column, with "" for the absent cells, so
    // at() on a known column works for every row.
    for (std::size_t i = 0; i < header.size(); ++i) row[header[i]] = i < cells.size() ? cells[i] : "";
    rows.push_back(row);
  }
  return rows;
}
// An empty cell counts as 0. An unknown column throws from at(), and text that does not start with
// a number throws from stoi, so either ends the test with an exception.
int Int(const Row& row, const std::string& column) {
  const std::string& cell = row.at(column);
  return cell.empty() ? 0 : std::stoi(cell);
}
// The first variant carries no number: for "Attack", index 0 gives "Attack", 1 gives "Attack1" and
// 2 gives "Attack2".
std::string Variant(const std::string& base, int i) { return i == 0 ? base : base + std::to_string(i); }

// Builds an engine on the test assets for each test and fills its component registry in the
// constructor, before a test body loads templates or scenes or looks up a controller type by name.
class EnemyContent : public ::testing::Test {
 protected:
  EnemyContent() : engine(Config()) { RegisterAllComponents(engine.Module<eng::ComponentRegistry>()); }
  // Static because it runs in the constructor's initializer list to make the engine, when the
  // fixture is not yet complete.
  static eng::EngineConfig Config() {
    eng::EngineConfig config;
    config.assetsRoot = DUSKFRONT_TEST_ASSETS;
    return config;
  }
  eng::Engine engine;
};

// The registered type name of an enemy's controller.
std::string ControllerType(const AI_EnemyAbs& c) {
  // Each cast also accepts classes derived from the one it names. The result has to match the
  // registered name exactly, since the template test passes it to the registry to find the type's
  // operations.
  if (dynamic_cast<const AI_Enemy_A*>(&c)) return "AI_Enemy_A";
  if (dynamic_cast<const AI_Enemy_C*>(&c)) return "AI_Enemy_C";
  if (dynamic_cast<const AI_Enemy_E*>(&c)) return "AI_Enemy_E";
  // A controller of another kind ends here, and as no monster is expected to have this name, the
  // comparison in the template test fails.
  return "AI_EnemyAbs";
}

// Only a direct parent counts, not a grandparent. A null on either side gives false, so an unset
// reference shows up as a failed expectation and not as a crash.
bool ChildOf(const eng::Object* child, const eng::Object* parent) {
  return child && parent && child->transform().parent() == &parent->transform();
}

// Launchers fire straight projectiles that are their own children.
void ExpectLauncher(const EnemySkillA* launcher, EnemyBulletType kind) {
  // A failed ASSERT leaves only this helper; the calling test is marked failed but carries on with
  // its remaining checks.
  ASSERT_NE(launcher, nullptr);
  ASSERT_FALSE(launcher->effects.empty());
  for (const auto& shot : launcher->effects) {
    ASSERT_TRUE(shot);
    EXPECT_TRUE(ChildOf(&shot->object(), &launcher->object()));
    EXPECT_EQ(shot->enemyBulletType, kind);
    EXPECT_TRUE(shot->effectA && shot->effectB);
    // The second B effect is required of penetrating shots alone, as the positive dic below is of
    // DaoDan shots.
    if (kind == EnemyBulletType::penetrate) {
      EXPECT_TRUE(shot->effectB2);
    }
    if (kind == EnemyBulletType::DaoDan) {
      EXPECT_GT(shot->dic, 0);
    }
  }
  // Lifetime times speed is the distance a shot can cover, and it must exceed 10: a time of 2 at
  // speed 6 covers 12 and passes, at speed 5 it covers exactly 10 and fails.
  EXPECT_GT(launcher->reclyTime * launcher->speed, 10) << "the projectiles fall short of the attack range";
}

}  // namespace

// Takes each monster row through the path of a spawn: load the template, instantiate it, check its
// parts against the row, hand it the row's values and destroy it. An ASSERT ends the test at that
// row, so it guards what later lines dereference; an EXPECT lets the remaining checks report too.
TEST_F(EnemyContent, EveryMonsterRowHasACompleteTemplateWithOneController) {
  const std::vector<Row> monsters = Rows("Monsters");
  // Without this, an unreadable or empty table would let the loop run zero times and the test
  // pass.
  ASSERT_FALSE(monsters.empty());
  std::set<std::string> audioIds;
  for (const Row& a : Rows("Audios")) audioIds.insert(a.at("Id"));
  // The kinds that are not AI_Enemy_A.
  const std::map<std::string, std::string> otherControllers = {{"40017", "AI_Enemy_C"}, {"40015", "AI_Enemy_E"}};
  const eng::ComponentRegistry& registry = engine.Module<eng::ComponentRegistry>();

  // Opened before the loop so that whatever loading, waking, spawning and destroying log for any
  // row reaches the counts at the end.
  eng::LogCapture log;
  for (const Row& row : monsters) {
    const std::string name = row.at("Name");
    SCOPED_TRACE(name);
    // The spawner's pool path, with its backslashes.
    auto tmpl = eng::LoadTemplate("Enemy\\Prefabs\\" + name);
    ASSERT_TRUE(tmpl);
    eng::Object& enemy = eng::Instantiate(*tmpl);
    EXPECT_TRUE(enemy.CompareTag("T_Enemy"));
    EXPECT_EQ(enemy.layer(), engine.tagsAndLayers().NameToLayer("L_Enemy"));
    EXPECT_NE(enemy.GetComponent<eng::CharacterController>(), nullptr);
    EXPECT_NE(enemy.GetComponent<eng::NavMeshAgent>(), nullptr);
    const EnemyBase* base = enemy.GetComponent<EnemyBase>();
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->hitPos);
    EXPECT_TRUE(base->EnemyPoint);
    // Asking for the base class collects controllers of every derived kind, so a template with two
    // different ones fails as well.
    const std::vector<AI_EnemyAbs*> controllers = enemy.GetComponents<AI_EnemyAbs>();
    ASSERT_EQ(controllers.size(), 1u);
    const AI_EnemyAbs& brain = *controllers[0];
    const std::string type = ControllerType(brain);
    const auto other = otherControllers.find(name);
    EXPECT_EQ(type, other == otherControllers.end() ? "AI_Enemy_A" : other->second);
    EXPECT_TRUE(brain.deadEffect) << "the dead effect is made when the enemy wakes";

    // The animator: the states and parameters its controller sets.
    eng::Animator* animator = enemy.GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    // An empty or zero count still means one variant. A row with AttackTypeNumber 3 needs
    // "Attack", "Attack1" and "Attack2"; one with 0 needs just "Attack".
    const int attacks = std::max(1, Int(row, "AttackTypeNumber"));
    const int deads = std::max(1, Int(row, "DeadTypeNumber"));
    const int hurts = std::max(1, Int(row, "RepelTypeNumber"));
    // Every animator must have the "Show" and "Hide" triggers, while the states of those names are
    // demanded below only of rows with IsHide 1.
    std::vector<std::string> states = {"Idle", "Move"}, triggers = {"Show", "Hide"};
    for (auto [base, count] : {std::pair<const char*, int>{"Attack", attacks}, {"Dead", deads}, {"Hurt", hurts}}) {
      for (int i = 0; i < count; ++i) {
        states.push_back(Variant(base, i));
        triggers.push_back(Variant(base, i));
      }
    }
    if (Int(row, "IsHide") == 1) {
      states.push_back("Show");
      states.push_back("Hide");
    }
    for (const std::string& s : states) EXPECT_TRUE(animator->HasState(s, 0)) << "state " << s;
    for (const std::string& t : triggers) EXPECT_TRUE(animator->HasParameter(t)) << "trigger " << t;
    for (const char* b : {"Move", "IsDead", "IsJinCi"}) EXPECT_TRUE(animator->HasParameter(b)) << "bool " << b;

    // Every clip event reaches the controller, with an attack it has.
    auto controller = engine.Module<eng::AnimatorModule>().LoadController("Enemy/Animator/" + name);
    ASSERT_TRUE(controller);
    const eng::ComponentTypeInfo* info = registry.Find(type);
    ASSERT_NE(info, nullptr);
    // Handlers whose integer parameter is used as an index into enemyskills. A new handler of that
    // sort has to be added here, or its index goes unchecked.
    static const std::set<std::string> indexed = {"Attack",         "ReayEffect", "CloseReayEffect", "CloseAttackEffect",
                                                  "PlayReadySound", "LongAttack", "Attack1",         "Attack2"};
    for (const auto& layer : controller->layers()) {
      for (const auto& state : layer.states) {
        for (const auto& event : state.events) {
          EXPECT_TRUE(info->FindOperation(event.handler)) << state.name << " calls " << event.handler;
          if (indexed.count(event.handler)) {
            // The cast turns a negative parameter into a huge value, so one comparison covers both
            // ends: with three records, 2 passes while 3 and -1 fail.
            EXPECT_LT(static_cast<std::size_t>(event.intParameter), brain.enemyskills.size())
                << state.name << " calls " << event.handler << " with " << event.intParameter;
          }
        }
      }
    }

    // The attack records, and the sounds they and the row name.
    const bool selfBoom = Int(row, "IsSelfBoom") == 1;
    // A self-exploding kind needs at least three records however few attacks it has: one attack
    // still requires 3, and five attacks require 5.
    EXPECT_GE(brain.enemyskills.size(), static_cast<std::size_t>(selfBoom ? std::max(attacks, 3) : attacks));
    std::vector<std::string> sounds;
    for (const char* column : {"VoxAudios", "HurtAudios"}) {
      // The cell holds ids joined by '#', so "a#b" adds two sounds and an empty cell adds none.
      std::stringstream ids(row.at(column));
      for (std::string id; std::getline(ids, id, '#');) sounds.push_back(id);
    }
    for (const EnemySkillArgs& skill : brain.enemyskills) {
      EXPECT_TRUE(skill.skillPos);
      EXPECT_GT(skill.dic, 0);
      for (const std::string& id : {skill.readyAttackAudio, skill.boomAudio}) {
        // A record may leave either sound out, so empty ids are skipped and not reported as
        // missing.
        if (!id.empty()) sounds.push_back(id);
      }
    }
    for (const std::string& id : sounds) {
      // A sound needs both its table row and its prefab. Neither check stops the loop, so one run
      // lists every missing sound of the monster.
      EXPECT_TRUE(audioIds.count(id)) << id << " has no Audios row";
      EXPECT_TRUE(eng::LoadTemplate("Audio/SFX/Prefab/" + id)) << id;
    }

    // What each kind's own fields name.
    if (const auto* a = dynamic_cast<const AI_Enemy_A*>(&brain)) {
      if (selfBoom) {
        EXPECT_TRUE(a->readyEffect && a->readyUIEffect && a->bommEffect && a->smr);
      }
      if (name == "50010" || name == "51010") {
        // The position list sets the length the other venom lists must match, because entry i of
        // each belongs to the same ball.
        const std::size_t venom = a->EffectDuYe01Pos_50001.size();
        EXPECT_GT(venom, 0u);
        EXPECT_EQ(a->EffectDuYe01_50001.size(), venom);
        EXPECT_EQ(a->EffectDuYe02_50001.size(), venom);
        EXPECT_EQ(a->EffectDuYeEndPos.size(), venom);
        EXPECT_EQ(a->timeOrSpeed.size(), venom);
        // A length mismatch above does not stop the test, so the loop stays within the shorter of
        // the two lists it indexes.
        for (std::size_t i = 0; i < std::min(venom, a->EffectDuYe01_50001.size()); ++i) {
          EXPECT_TRUE(ChildOf(a->EffectDuYe01_50001[i].get(), a->EffectDuYe01Pos_50001[i].get())) << "venom ball " << i;
        }
        EXPECT_TRUE(a->startPos);
        EXPECT_EQ(a->EffectJinCi_50001.size(), 3u);
        EXPECT_EQ(a->EffectJinCiUI_50001.size(), a->EffectJinCi_50001.size());
        EXPECT_GE(a->chuansongEffectA.size(), 2u);
        EXPECT_GE(a->chuansongEffectB.size(), 2u);
        EXPECT_GE(a->enemyskills.size(), 3u);
      }
      if (name == "40009") ExpectLauncher(a->effect2.get(), EnemyBulletType::common);
      if (name == "40012") ExpectLauncher(a->effect2.get(), EnemyBulletType::DaoDan);
    }
    if (const auto* c = dynamic_cast<const AI_Enemy_C*>(&brain)) {
      EXPECT_TRUE(c->isCurve);
      EXPECT_TRUE(c->startPos && c->readyEffect);
      EXPECT_EQ(c->effectA.size(), 3u);
      EXPECT_EQ(c->effectAPos.size(), c->effectA.size());
      EXPECT_EQ(c->effectB.size(), c->effectA.size());
      // Bounded by the shorter list for the same reason as the venom loop: the size checks above
      // do not end the test.
      for (std::size_t i = 0; i < std::min(c->effectA.size(), c->effectAPos.size()); ++i) {
        EXPECT_TRUE(ChildOf(c->effectA[i].get(), c->effectAPos[i].get())) << "ball " << i;
      }
    }
    if (const auto* e = dynamic_cast<const AI_Enemy_E*>(&brain)) {
      EXPECT_TRUE(e->effect1 && e->effect1Boom);
      ExpectLauncher(e->effect2.get(), EnemyBulletType::penetrate);
    }
    // The ranged kinds attack from afar.
    if (name == "40009" || name == "40012" || name == "40015" || name == "40017") {
      EXPECT_GE(std::stof(row.at("AttackRange")), 9) << "a ranged kind with a melee range";
    }
    // The spawner's hand-out takes the template.
    MonsterArgs args;
    args.Name = name;
    args.Hp = Int(row, "Hp");
    args.MoveSpeed = std::stof(row.at("MoveSpeed"));
    args.AngleSpeed = std::stof(row.at("AngleSpeed"));
    args.AttackRange = std::stof(row.at("AttackRange"));
    args.IsHide = Int(row, "IsHide");
    args.IsSelfBoom = Int(row, "IsSelfBoom");
    // These are the counts already raised to at least 1, not the raw cells, so the spawn sees the
    // same number of variants as was checked on the animator.
    args.AttackTypeNumber = attacks;
    args.DeadTypeNumber = deads;
    args.RepelTypeNumber = hurts;
    enemy.GetComponent<EnemyBase>()->OnSpawn(std::any(args));
    EXPECT_TRUE(enemy.activeSelf()) << "the spawn was refused";
    EXPECT_TRUE(base->IsLife());
    eng::Destroy(enemy);
  }
  // Completes the pending destructions first, so that anything logged while the enemies are torn
  // down is included in the two counts below.
  engine.FlushDestroyed();
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 0u);
}

// Each row's animator goes where the controller's triggers and bools send
// it and comes back: every attack and hurt ends in Idle, every death holds
// until a new spawn clears "IsDead", an ambusher hides and shows itself, a
// boss raising spikes holds "JinCi".
TEST_F(EnemyContent, EveryAnimatorAnswersTheControllersParameters) {
  for (const Row& row : Rows("Monsters")) {
    const std::string name = row.at("Name");
    SCOPED_TRACE(name);
    eng::Object& o = engine.CreateObject("Animated" + name);
    eng::Animator& animator = o.AddComponent<eng::Animator>();
    animator.SetController("Enemy/Animator/" + name);
    // Rounds to the nearest whole frame: 1.1 s becomes 66 frames and 2 s becomes 120. Plain
    // truncation could turn a quotient just under 1 into no frame at all.
    auto seconds = [&](float s) { engine.RunFrames(static_cast<int>(s / kFrame + 0.5f), kFrame); };
    auto state = [&] { return std::string(animator.GetCurrentStateName(0)); };
    // An ambusher starts hidden, unlike the other kinds. The "Show" clip must end by itself in
    // "Idle" within the 1.3 s, whereas "Hide" is only checked on the frame after its trigger.
    if (Int(row, "IsHide") == 1) {
      EXPECT_EQ(state(), "Hide");
      animator.SetTrigger("Show");
      seconds(kFrame);
      EXPECT_EQ(state(), "Show");
      seconds(1.3f);
      EXPECT_EQ(state(), "Idle");
      animator.SetTrigger("Hide");
      seconds(kFrame);
      EXPECT_EQ(state(), "Hide");
      // Puts the ambusher straight into "Idle", so the checks below begin from the same state for
      // every kind.
      animator.Play("Idle", 0);
    }
    EXPECT_EQ(state(), "Idle");
    // "Move" stays true throughout the pose loop, which is why a finished attack or hurt is
    // expected back in "Move" and not in "Idle".
    animator.SetBool("Move", true);
    seconds(kFrame);
    EXPECT_EQ(state(), "Move");
    struct Pose {
      const char* base;
      const char* column;
    };
    for (const Pose& pose : {Pose{"Attack", "AttackTypeNumber"}, Pose{"Hurt", "RepelTypeNumber"}}) {
      for (int i = 0; i < std::max(1, Int(row, pose.column)); ++i) {
        animator.SetTrigger(Variant(pose.base, i));
        seconds(kFrame);
        EXPECT_EQ(state(), Variant(pose.base, i));
        // Sets the longest a pose may take: with the frame after the trigger, the animator has 67
        // frames to play the clip and be back in "Move".
        seconds(1.1f);
        EXPECT_EQ(state(), "Move") << Variant(pose.base, i) << " did not end";
      }
    }
    animator.SetBool("Move", false);
    if (name == "50010" || name == "51010") {
      // "JinCi" is driven by a bool and not a trigger, so the state is left by clearing the bool,
      // here within a single frame.
      animator.SetBool("IsJinCi", true);
      seconds(kFrame);
      EXPECT_EQ(state(), "JinCi");
      animator.SetBool("IsJinCi", false);
      seconds(kFrame);
      EXPECT_EQ(state(), "Idle");
    }
    for (int i = 0; i < std::max(1, Int(row, "DeadTypeNumber")); ++i) {
      // "IsDead" is set before the trigger and kept for 2 s, so still being in the death state
      // shows that it does not end by itself. Clearing it must lead to "Idle" within a frame, from
      // where the next variant starts.
      animator.SetBool("IsDead", true);
      animator.SetTrigger(Variant("Dead", i));
      seconds(2);
      EXPECT_EQ(state(), Variant("Dead", i));
      animator.SetBool("IsDead", false);
      seconds(kFrame);
      EXPECT_EQ(state(), "Idle");
    }
    // Removes this row's animator so that the frames run for later rows do not keep playing it.
    eng::Destroy(o);
  }
}

// Loads the scene, then asks the navigation mesh for a path from the player's birth point to every
// point of every born point. Each path must be complete, and at least one must be clearly longer
// than the straight line.
TEST_F(EnemyContent, TheFieldLeadsFromTheBirthPointAroundTheCratesToEveryBornPoint) {
  eng::LogCapture log;
  ASSERT_TRUE(eng::Scenes().LoadScene("EnemyField"));
  // The scene's name, log and singleton are read only after one frame, so errors from the objects'
  // first update count as well as those from loading.
  engine.RunFrame(kFrame);
  ASSERT_EQ(eng::Scenes().activeSceneName(), "EnemyField");
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 0u);
  EXPECT_TRUE(EnemyHpManager::s_Singleton);

  const eng::Object* birth = engine.FindWithTag("T_PlayerBirthPoint");
  ASSERT_NE(birth, nullptr);
  const EnemyFactoryManager* factory = engine.FindObjectOfType<EnemyFactoryManager>();
  ASSERT_NE(factory, nullptr);
  ASSERT_GE(factory->enemyBormPoint.size(), 3u);
  eng::NavigationWorld& nav = eng::Navigation();
  // Kept across all born points: a single detour is enough, since many points may well lie in
  // plain sight of the birth point.
  bool wentAround = false;
  for (const auto& born : factory->enemyBormPoint) {
    ASSERT_TRUE(born);
    SCOPED_TRACE(born->object().name());
    ASSERT_FALSE(born->ponits.empty());
    for (const auto& point : born->ponits) {
      ASSERT_TRUE(point);
      const eng::Vector3 from = birth->transform().position(), to = point->transform().position();
      const float straight = eng::Distance(from, to);
      // Bounds the straight-line distance, not the walked one: a point 11 away is too close and
      // one 22 away too far, whatever the path between looks like.
      EXPECT_GE(straight, 12);
      EXPECT_LE(straight, 21);
      eng::NavMeshPath path;
      ASSERT_TRUE(nav.CalculatePath(from, to, path));
      // Checked apart from the return value, because only a complete status says that the path
      // gets all the way to the point.
      EXPECT_EQ(path.status, eng::NavMeshPathStatus::Complete);
      float length = 0;
      // Adds up the legs between neighbouring corners. Starting at 1 gives one leg fewer than
      // corners, and a path with no corners adds nothing.
      for (std::size_t i = 1; i < path.corners.size(); ++i) length += eng::Distance(path.corners[i - 1], path.corners[i]);
      // The half-unit margin keeps small deviations from passing as a detour: over a straight 15,
      // a path of 15.3 does not count and one of 15.6 does.
      if (length > straight + 0.5f) wentAround = true;
    }
  }
  EXPECT_TRUE(wentAround) << "no path had to go around a crate";
}

// Every fight scene lends health bars to its enemies.
TEST_F(EnemyContent, EveryFightSceneHasAnEnemyHpManager) {
  // Written out by hand, so a new fight scene is covered only once its name is added here.
  const std::vector<std::string> scenes = {"1001", "1000", "1002", "1003", "1004",
                                           "1005", "Net1004", "Net2004", "2001"};
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    // All scenes load one after another into the same engine. The first that fails to load or
    // become active ends the test, while a missing manager is reported and the loop goes on.
    ASSERT_TRUE(eng::Scenes().LoadScene(scene));
    engine.RunFrame(kFrame);
    ASSERT_EQ(eng::Scenes().activeSceneName(), scene);
    EXPECT_TRUE(EnemyHpManager::s_Singleton);
  }
}
