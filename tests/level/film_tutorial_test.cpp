// The tutorial: its nine steps (each step's HUD and environment actions with
// their timed follow-ups), the move lesson, the triggers and the way out.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/light.h"
#include "engine/render/render_module.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"
#include "level/novice_boot.h"
#include "level/noviceguide_ui.h"
#include "level/teach_enemy.h"
#include "level/ui_novice_boot.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace {

// The environment: a light, the path, a blocker, two groups of two zombies,
// the buy effect, the door and nine step triggers 2 m apart along z.
constexpr const char* kEnvironment = R"({"components": [{"type": "NoviceBoot", "fields": {
    "lights": {"ref": "Light"}, "path1": {"ref": "Path"}, "zudang1": {"ref": "Block"}, "effect1": {"ref": "Effect"},
    "tieMen": {"ref": "Door"}, "shiTi": {"ref": "Body"}, "fogcolor1": [0.1, 0, 0],
    "enemyPoints": [{"ref": "G1/A/Z30051"}, {"ref": "G1/B/Z30051"}],
    "enemyPoints2": [{"ref": "G2/A/Z30051"}, {"ref": "G2/B/Z30051"}]}}],
  "children": [
    {"name": "Light", "components": [{"type": "Light", "fields": {"intensity": 1.5}}]},
    {"name": "Path", "active": false}, {"name": "Body", "active": false}, {"name": "Block"},
    {"name": "Effect"}, {"name": "Door", "transform": {"position": [0, 3, 50]}},
    {"name": "G1", "children": [{"name": "A", "children": [{"name": "Z30051", "components": [{"type": "TeachEnemy"}]}]},
                                {"name": "B", "children": [{"name": "Z30051", "components": [{"type": "TeachEnemy"}]}]}]},
    {"name": "G2", "children": [{"name": "A", "children": [{"name": "Z30051", "components": [{"type": "TeachEnemy"}]}]},
                                {"name": "B", "children": [{"name": "Z30051", "components": [{"type": "TeachEnemy"}]}]}]},
    {"name": "Steps", "children": [)";

// The JSON text above stops inside the children list of "Steps". The loop adds the step objects
// there, and the return closes what is still open. A change to the nesting in kEnvironment
// therefore needs the matching change in that closing text.
std::string Environment() {
  std::string env = kEnvironment;
  for (int i = 0; i < 9; ++i) {
    // A comma goes before every step except the first, which keeps the list valid JSON. Step i
    // stands at z = 100 + 4i with a box 1 deep, so step 0 covers z 99.5 to 100.5 and step 8 is
    // centred on z = 132.
    env += std::string(i ? "," : "") + R"({"name": "Step)" + std::to_string(i) +
           R"(", "transform": {"position": [0, 1, )" + std::to_string(100 + 4 * i) +
           R"(]}, "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 1], "isTrigger": true}},
              {"type": "NoviceBootRunCollider", "fields": {"indexFun": )" +
           std::to_string(i) + "}}]}";
  }
  // From the inside out, this closes the children of "Steps", the "Steps" object, the root's
  // children and the root.
  return env + "]}]}";
}

// Bases are built in the order they are listed and before the members, so the singletons are fresh
// before the engine exists. Each test builds its HUD with Hud(), sets off a step or a lesson, and
// then lets frames run, because most results arrive through timed follow-ups.
class Tutorial : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  Tutorial() {
    // The asset folder becomes the resource root, so the paths written below are relative to it.
    // The component types are registered before Hud() makes the environment, whose template names
    // its components by type.
    engine.Module<eng::Resources>().SetRoot(assets.root());
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    engine.tagsAndLayers().AddTag("Player");
    assets.Write("Environment/NoviceBoot.prefab", Environment());
    assets.Write("Audio/SFX/Prefab/SFX_Battle_Hint_1000_pfb.prefab", R"({"components": [{"type": "AudioSource"}]})");
    assets.Write("Audio/EAX/EAX_Build_Door_pfb.prefab", R"({"components": [{"type": "AudioSource"}]})");
    MonsterArgs zombie;
    zombie.Name = "30051";
    zombie.Hp = 60;
    DataCenter::Instance().MonsterArgsDic["30051"] = zombie;
    // Each text is its own id, so a line shows which text it got.
    std::vector<LanguageCfg> rows;
    // The table holds the lesson lines plus "Title", the id that Hud() gives to both of its title
    // lines.
    for (const char* id : {"MoveTeach1", "MoveTeach2", "ShotTeach1", "ShotTeach2", "ShotTeach3", "RunTeach1",
                           "RunTeach2", "BuyTeach1", "GreandeTeach1", "CanTeach1", "CanTeach2", "LightTeach1",
                           "LightTeach2", "EndTeach1", "Title"}) {
      LanguageCfg row;
      row.Id = row.English = id;
      rows.push_back(row);
    }
    Language::Instance().Init(rows, eng::SystemLanguage::English);
  }

  eng::Ref<eng::Object> Go(const std::string& name, eng::Vector3 at = {}) {
    eng::Object& go = engine.CreateObject(name);
    go.transform().SetPosition(at);
    return eng::Ref<eng::Object>(&go);
  }
  eng::Ref<eng::Text> Line(const std::string& name) {
    return eng::Ref<eng::Text>(&Go(name)->AddComponent<eng::Text>());
  }

  // The HUD block with 13 controls (control i stands at x = 10 i) and the
  // environment it makes.
  UINoviceBoot& Hud() {
    // Every control, marker and line is assigned before Init, which hides the controls and makes
    // the environment. Init gets no level UI here, so the list filled by hand is the one used.
    // InitFindsTheLevelRootsControlsByPath covers the other way, where Init fills the list itself.
    eng::Object& go = engine.CreateObject("NoviceBootUI");
    UINoviceBoot& hud = go.AddComponent<UINoviceBoot>();
    hud.teachText1 = Line("TeachText1");
    hud.teachText2 = Line("TeachText2");
    // The markers are switched off here, so one that is found on later was lit by a lesson.
    for (eng::Ref<eng::Object>* green : {&hud.green1, &hud.green2, &hud.green3, &hud.green4, &hud.green5}) {
      *green = Go("Green");
      (*green)->SetActive(false);
    }
    for (int i = 0; i < 13; ++i) hud.hideUI.push_back(Go("Control" + std::to_string(i), {10.0f * i, 0, 0}));
    hud.levelName = Go("LevelName");
    hud.exitBtn = Go("ExitBtn");
    hud.texts = {Line("Title"), Line("Title")};
    // The raw pointer lets tests fire onMoveStart as a player's thumb would. Each call of Hud()
    // points it at the newest stick.
    stick = &Go("Stick")->AddComponent<eng::Joystick>();
    hud.moveJoy = eng::Ref<eng::Joystick>(stick);
    hud.Init(nullptr);
    return hud;
  }

  // Gives the indices of the controls whose own active flag is set. With control 5 and control 12
  // on, the result is {5, 12}.
  std::set<int> Shown(const UINoviceBoot& hud) const {
    std::set<int> shown;
    for (std::size_t i = 0; i < hud.hideUI.size(); ++i)
      if (hud.hideUI[i]->activeSelf()) shown.insert(static_cast<int>(i));
    return shown;
  }
  // Writes one digit for each lit marker, in order: only green2 on gives "2", and none on gives an
  // empty string.
  static std::string Markers(const UINoviceBoot& hud) {
    std::string on;
    int i = 1;
    for (const auto* green : {&hud.green1, &hud.green2, &hud.green3, &hud.green4, &hud.green5}) {
      if ((*green)->activeSelf()) on += std::to_string(i);
      ++i;
    }
    return on;
  }
  // An empty group gives false for either value of active, so enemy references that failed to load
  // cannot pass as hidden or shown. A group with one zombie up and one down also gives false both
  // ways.
  static bool AllActive(const std::vector<eng::Ref<TeachEnemy>>& group, bool active) {
    for (const auto& z : group)
      if (z->object().activeSelf() != active) return false;
    return !group.empty();
  }

  // Looks the trigger up below the environment that Init made, so Init must have run. The index
  // must be 0 to 8, the steps the template holds.
  NoviceBootRunCollider& Step(const UINoviceBoot& hud, int index) {
    eng::Transform* step = hud.noviceBoot->transform().Find("Steps/Step" + std::to_string(index));
    return *step->object().GetComponent<NoviceBootRunCollider>();
  }
  // The player starts at z = -50, far from the first step at z = 100, so creating it sets nothing
  // off. Tests either pass the collider straight to OnTriggerEnter or move it into a box and let
  // physics report the contact.
  eng::Collider& Player() {
    eng::Object& go = engine.CreateObject("Player");
    go.SetTag("Player");
    go.transform().SetPosition({0, 1, -50});
    return go.AddComponent<eng::CapsuleCollider>();
  }

  // Turns seconds into frames of 0.02 s. Adding 0.5 before the cast rounds to the nearest frame,
  // so a quotient that lands just under a whole number loses none: 1.5 s is 75 frames and 2.6 s is
  // 130.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  // Members are destroyed in reverse order, so the folder outlives the engine that reads from it.
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{{}, 0.02f}};
  eng::Joystick* stick = nullptr;
};

// Hud() has already run Init, so everything checked here is its direct result, with no frame run
// in between. The enemies have their hp although their objects are still inactive.
TEST_F(Tutorial, InitHidesTheControlsAndSetsTheEnvironmentUp) {
  UINoviceBoot& hud = Hud();
  ASSERT_TRUE(hud.noviceBoot);
  NoviceBoot& boot = *hud.noviceBoot;
  EXPECT_TRUE(Shown(hud).empty());
  EXPECT_FALSE(hud.levelName->activeSelf());
  EXPECT_FALSE(hud.exitBtn->activeSelf());
  EXPECT_TRUE(hud.texts[0]->object().activeSelf());
  EXPECT_FALSE(hud.texts[1]->object().activeSelf());
  EXPECT_EQ(hud.texts[0]->text, "Title");
  // Because AllActive refuses an empty group, this also shows that the template's enemy references
  // were resolved.
  EXPECT_TRUE(AllActive(boot.enemyPoints, false));
  EXPECT_TRUE(AllActive(boot.enemyPoints2, false));
  EXPECT_EQ(boot.enemyPoints[0]->hp, TeachEnemy::kHp);
  EXPECT_FALSE(boot.zudang1->activeSelf());
  EXPECT_FALSE(boot.effect1->activeSelf());
  EXPECT_TRUE(hud.musicOnClick);
}

// Runs steps 0 to 7, each with its own HUD and environment, and checks the state after the last
// follow-up. Step 8 ends the tutorial and is covered by
// ExitRecordsTheTutorialAndGivesGoldOnlyToAnEmptyPurse.
TEST_F(Tutorial, EachStepRunsItsLessonAndItsFollowUps) {
  struct Case {
    int index;
    std::set<int> controls;  // revealed HUD controls once every follow-up ran
    const char* markers;     // green markers left on
    const char* line1;
    const char* line2;
  };
  // Row 1 reads: step 1 ends with controls 6, 8 and 11 revealed, marker 4 lit, "RunTeach2" on the
  // first line and the second line empty. Row 7 keeps "Before" on its first line, which means that
  // step 7 never writes there but does clear the second.
  const Case cases[] = {
      {0, {5, 12}, "", "ShotTeach3", ""},   {1, {6, 8, 11}, "4", "RunTeach2", ""},
      {2, {}, "", "", "BuyTeach1"},         {3, {4}, "", "", ""},
      {4, {9}, "", "CanTeach2", ""},        {5, {7}, "", "LightTeach2", ""},
      {6, {}, "", "EndTeach1", ""},         {7, {}, "", "Before", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    eng::LogCapture log;
    // The render settings are not part of the HUD or the environment, so they are reset for each
    // case. The fog and ambient values checked for step 5 must then have been written in that same
    // case.
    eng::Render().settings() = {};
    UINoviceBoot& hud = Hud();
    NoviceBoot& boot = *hud.noviceBoot;
    // Both lines start with a text that no lesson uses. An empty line afterwards was cleared by
    // the step, while "Before" was left alone.
    hud.teachText1->SetText("Before");
    hud.teachText2->SetText("Before");
    // The trigger method is called directly, so this table depends on the step's actions and not
    // on physics contacts.
    Step(hud, c.index).OnTriggerEnter(Player());
    EXPECT_EQ(log.Count("Tutorial step " + std::to_string(c.index)), 1u);
    // 12 s is 600 frames, enough for the slowest chain of follow-ups to finish.
    RunSeconds(12);
    EXPECT_EQ(Shown(hud), c.controls);
    EXPECT_EQ(Markers(hud), c.markers);
    EXPECT_EQ(hud.teachText1->text, c.line1);
    EXPECT_EQ(hud.teachText2->text, c.line2);
    // The environment's part.
    EXPECT_EQ(AllActive(boot.enemyPoints, true), c.index == 0);
    // The zombies come in two waves: step 0 wakes the first group and step 3 the second.
    EXPECT_EQ(AllActive(boot.enemyPoints2, true), c.index == 3);
    EXPECT_EQ(boot.effect1->activeSelf(), c.index == 2);
    EXPECT_EQ(boot.lights->intensity, c.index == 5 ? 0.0f : 1.5f);
    EXPECT_EQ(boot.isStartChange, c.index == 5);
    if (c.index == 5) {
      const eng::RenderSettings& s = eng::Render().settings();
      EXPECT_EQ(s.fogStartDistance, 25);
      EXPECT_EQ(s.fogEndDistance, 40);
      EXPECT_EQ(s.ambientLight, (eng::Color{0, 0, 0, 1}));
      // The template gives fogcolor1 only three numbers, and the colour arrives with alpha 1.
      EXPECT_EQ(s.fogColor, (eng::Color{0.1f, 0, 0, 1}));
    }
    // The door stands at y = 3 in the template, and step 6 lifts it by 3.5 to 6.5.
    EXPECT_FLOAT_EQ(boot.tieMen->transform().position().y, c.index == 6 ? 6.5f : 3.0f);
    // The environment and the HUD are separate objects, so both are destroyed. This happens at
    // once, before the next case builds its own.
    engine.DestroyImmediate(boot.object());
    engine.DestroyImmediate(hud.object());
  }
}

// Samples the lesson in the middle of each half, where the step table sees only the end. At 1.5 s
// the first line and marker 2 are up. At 1.5 + 2.6 = 4.1 s the second half has woken the zombies
// and moved on to marker 3 and the second line.
TEST_F(Tutorial, ShootingLessonTimesItsHalvesAndPutsTheMarkerOnTheControl) {
  UINoviceBoot& hud = Hud();
  Step(hud, 0).OnTriggerEnter(Player());
  RunSeconds(1.5f);
  EXPECT_EQ(hud.teachText1->text, "ShotTeach1");
  EXPECT_EQ(Markers(hud), "2");
  // Markers are created at x = 0 and control 5 stands at 10 * 5 = 50, so this value shows that the
  // marker was moved onto the control.
  EXPECT_FLOAT_EQ(hud.green2->transform().position().x, 50) << "over control 5";
  EXPECT_TRUE(AllActive(hud.noviceBoot->enemyPoints, false));
  RunSeconds(2.6f);  // the second half began at 3 s and typed its line in 1 s
  EXPECT_TRUE(AllActive(hud.noviceBoot->enemyPoints, true));
  EXPECT_EQ(Markers(hud), "3");
  EXPECT_EQ(hud.teachText1->text, "");
  EXPECT_EQ(hud.teachText2->text, "ShotTeach2");
}

// Here physics reports the contacts. Objects are placed inside the box of step 0, and 0.1 s, or
// five frames, passes after each move so that the contact can be noticed.
TEST_F(Tutorial, TriggersFireOnceForThePlayerAndRefuseUnknownSteps) {
  UINoviceBoot& hud = Hud();
  eng::LogCapture log;
  // A passer-by that is not the player sets nothing off.
  eng::Object& stranger = engine.CreateObject("Stranger");
  stranger.transform().SetPosition({0, 1, 100});
  stranger.AddComponent<eng::CapsuleCollider>();
  RunSeconds(0.1f);
  EXPECT_FALSE(log.Contains("Tutorial step"));
  eng::Collider& player = Player();
  // The player enters, leaves and enters again. The step is logged once, because the first entry
  // switches its box off.
  player.transform().SetPosition({0, 1, 100});
  RunSeconds(0.1f);
  player.transform().SetPosition({0, 1, -50});
  RunSeconds(0.1f);
  player.transform().SetPosition({0, 1, 100});
  RunSeconds(0.1f);
  EXPECT_EQ(log.Count("Tutorial step 0"), 1u);
  EXPECT_FALSE(Step(hud, 0).box->enabled());

  // -1 and 9 lie just outside the valid range 0 to 8, and 42 lies far outside it.
  for (int bad : {-1, 9, 42}) {
    SCOPED_TRACE(bad);
    log.Clear();
    NoviceBootRunCollider& step = Step(hud, 1);
    eng::Object& copy = engine.CreateObject("Bad");
    // Nothing here assigns trigger.box, so the component must pick up the collider of its own
    // object. That is why the collider is added first.
    copy.AddComponent<eng::BoxCollider>().SetIsTrigger(true);
    NoviceBootRunCollider& trigger = copy.AddComponent<NoviceBootRunCollider>();
    // The trigger borrows the environment from a working step, which leaves the bad index as the
    // only thing to refuse.
    trigger.novi = step.novi;
    trigger.indexFun = bad;
    trigger.OnTriggerEnter(player);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("indexFun " + std::to_string(bad) + " is not a step 0 to 8"));
    EXPECT_FALSE(trigger.box->enabled());
    EXPECT_FALSE(log.Contains("Tutorial step"));
  }
}

// ShowExit starts the lesson, and a stick move counts only from then on. After that move the first
// line and marker 1 go away. Then the second line, the path and the body appear, all within 1.1 +
// 1.6 = 2.7 s.
TEST_F(Tutorial, MoveLessonWaitsForAMoveAfterTheIntro) {
  UINoviceBoot& hud = Hud();
  stick->onMoveStart.Invoke();
  RunSeconds(2);
  EXPECT_FALSE(hud.noviceBoot->path1->activeSelf()) << "a move before the lesson does not count";
  hud.ShowExit(nullptr);
  EXPECT_TRUE(hud.levelName->activeSelf());
  EXPECT_TRUE(hud.exitBtn->activeSelf());
  EXPECT_EQ(Markers(hud), "1");
  RunSeconds(1.2f);
  EXPECT_EQ(hud.teachText1->text, "MoveTeach1");
  // The stick fires twice, as it can when a player lets go and pushes again. The lesson still ends
  // once, and it leaves no listener behind on the stick.
  stick->onMoveStart.Invoke();
  stick->onMoveStart.Invoke();
  RunSeconds(1.1f);
  EXPECT_EQ(hud.teachText1->text, "");
  EXPECT_EQ(Markers(hud), "");
  RunSeconds(1.6f);
  EXPECT_EQ(hud.teachText2->text, "MoveTeach2");
  EXPECT_TRUE(hud.noviceBoot->path1->activeSelf());
  EXPECT_TRUE(hud.noviceBoot->shiTi->activeSelf());
  EXPECT_EQ(stick->onMoveStart.listenerCount(), 0u);
}

// Key movement never fires the joystick event, so the lesson must also end when the role's
// moveType shows walking. InitRole gives the HUD the role to watch.
TEST_F(Tutorial, MoveLessonEndsOnAWalkWithKeysToo) {
  UINoviceBoot& hud = Hud();
  eng::Object& body = engine.CreateObject("Role");
  RoleBase& role = body.AddComponent<RoleBase>();
  hud.InitRole(&role);
  role.moveType = 1;  // walking before the lesson: does not count
  RunSeconds(2);
  EXPECT_FALSE(hud.noviceBoot->path1->activeSelf());
  hud.ShowExit(nullptr);
  // The role stands still again before the intro, so the walk that ends the lesson is a new one.
  role.moveType = 0;
  RunSeconds(1.2f);
  EXPECT_EQ(Markers(hud), "1");
  role.moveType = 1;  // W held: the stick never moves
  // 2.8 s covers in one stretch the 2.7 s that the stick test waits after its move.
  RunSeconds(2.8f);
  EXPECT_EQ(Markers(hud), "");
  EXPECT_EQ(hud.teachText2->text, "MoveTeach2");
  EXPECT_TRUE(hud.noviceBoot->path1->activeSelf());
  // The stick listener is gone even though the stick never fired.
  EXPECT_EQ(stick->onMoveStart.listenerCount(), 0u);
}

// Step 8 finishes the tutorial, and a direct ExitNoviceBoot call then finishes it again. From an
// empty purse the first finish gives 1000, and the second finds the purse filled and adds nothing,
// so the result is 1000 and not 2000.
TEST_F(Tutorial, ExitRecordsTheTutorialAndGivesGoldOnlyToAnEmptyPurse) {
  struct Case {
    int purse, after;
  };
  for (const Case c : {Case{0, 1000}, Case{500, 500}}) {
    SCOPED_TRACE(c.purse);
    RecorderCenter& store = RecorderCenter::Instance();
    // The recorder keeps its values from one case to the next, so the purse is emptied before the
    // case's own amount is added.
    store.SubGold(store.GetGold());
    store.AddGold(c.purse);
    store.SetInt("IsFristGame", 0);
    // Starting from 9 shows that the finish sets these counts to 4 instead of adding to them.
    store.SetInt("30001Num", 9);
    std::vector<int> scenes;
    KvEventCenter::Instance().AddListener(ev::ChangeScene_0i, [&scenes](int s) { scenes.push_back(s); });
    UINoviceBoot& hud = Hud();
    Step(hud, 8).OnTriggerEnter(Player());
    hud.ExitNoviceBoot();  // a second finish sets the same records again
    EXPECT_EQ(store.GetGold(), c.after);
    EXPECT_EQ(store.GetInt("IsFristGame", 0), 1);
    EXPECT_EQ(store.GetInt("Ach_FinshTeach", 0), 1);
    for (const char* key : {"30001Num", "30007Num", "30004Num"}) EXPECT_EQ(store.GetInt(key, 0), 4) << key;
    // Both finishes ask for scene 3, which gives two entries.
    EXPECT_EQ(scenes, (std::vector<int>{3, 3}));
    // The listener holds a reference to scenes, which ends with this pass of the loop. It must be
    // dropped here, or the next case would write into a dead vector.
    KvEventCenter::Instance().ResetToFresh();
  }
}

// Builds only part of a level UI: the shot button and the move stick exist, and the grenade stick
// does not. Init(&ui) must find what is there by its path below the root.
TEST_F(Tutorial, InitFindsTheLevelRootsControlsByPath) {
  eng::Object& root = engine.CreateObject("UILevel_IphoneX");
  UILevel& ui = root.AddComponent<UILevel>();
  eng::Object& group = engine.CreateObject("Tween_Shot_Run_Grenade");
  group.transform().SetParent(&root.transform(), false);
  eng::Object& shot = engine.CreateObject("ShotButton");
  shot.transform().SetParent(&group.transform(), false);
  eng::Object& move = engine.CreateObject("MoveJoystick");
  move.transform().SetParent(&root.transform(), false);
  eng::Joystick& joystick = move.AddComponent<eng::Joystick>();

  eng::LogCapture log;
  eng::Object& go = engine.CreateObject("NoviceBootUI");
  UINoviceBoot& hud = go.AddComponent<UINoviceBoot>();
  hud.Init(&ui);
  // The list has one slot for each path, found or not. The missing grenade control leaves slot 4
  // empty, so the shot button keeps index 5, and the lessons address controls by index.
  ASSERT_EQ(hud.hideUI.size(), UINoviceBoot::HideUIPaths().size());
  EXPECT_EQ(hud.hideUI[5].get(), &shot);
  EXPECT_FALSE(shot.activeSelf());
  EXPECT_FALSE(hud.hideUI[4]);
  EXPECT_EQ(hud.moveJoy.get(), &joystick);
  EXPECT_TRUE(log.Contains("Tween_Shot_Run_Grenade/GrenadeJoystick", eng::LogLevel::Warning));
}

// Finishing from the guide view sets the first-game flag, copies the language from the user
// arguments into the recorder and asks for scene 3 once.
TEST_F(Tutorial, GuideViewFinishesWithTheLanguageKeptAndHandlesNoEvents) {
  DataCenter::Instance().m_UserArgs.language = "English";
  RecorderCenter::Instance().SetInt("IsFristGame", 0);
  std::vector<int> scenes;
  KvEventCenter::Instance().AddListener(ev::ChangeScene_0i, [&scenes](int s) { scenes.push_back(s); });
  NoviceguideUI& view = engine.CreateObject("UI_Noviceguide").AddComponent<NoviceguideUI>();
  EXPECT_EQ(view.Name(), "UI_Noviceguide");
  eng::LogCapture log;
  // An event sent to this view is answered with an error in the log that names the event, and the
  // view can still finish afterwards.
  view.HandleEvent("AnyEvent", {});
  EXPECT_TRUE(log.Contains("\"AnyEvent\" is not implemented", eng::LogLevel::Error));
  view.FinshNoviceguide();
  EXPECT_EQ(RecorderCenter::Instance().GetInt("IsFristGame", 0), 1);
  EXPECT_EQ(RecorderCenter::Instance().GetString("Language", ""), "English");
  EXPECT_EQ(scenes, std::vector<int>{3});
}

}  // namespace
