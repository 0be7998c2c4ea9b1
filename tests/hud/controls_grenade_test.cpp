// The grenade stick on its block: the dead zone, the throw at the marker
// and its 3 s lock, the cancel zone and its 0.5 s lock, the last grenade,
// a downed player in network play, the chooser closing the stick, the power
// by level, role, perk and film, and bad input (no marker template, a
// replayed throw with no thrower or no finite target).
#include <limits>
#include <memory>
#include <string>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/grenade_ui.h"
#include "hud/messag_info_params.h"
#include "tests/hud/controls_fixture.h"
#include "tests/support/asset_folder.h"

namespace controlstest {
namespace {

constexpr int kFinger = 2;

class ControlsGrenade : public ControlsScene {
 protected:
  // A constructor cannot use ASSERT, so a widget that is not found stays null here and the tests
  // check the pointer before they use it.
  ControlsGrenade() {
    block = Block("Tween_Shot_Run_Grenade");
    grenade = Find<GrenadeUI>(block, "GrenadeJoystick");
    // The text and the time are copied out of the message, so a test can read them after the event
    // is over. The lambda holds this fixture's address, so the event must not be sent once the
    // fixture is gone.
    KvEventCenter::Instance().AddListener(ev::ShowMessage_0o, [this](std::shared_ptr<MessagInfoParams> m) {
      message = m->txtId;
      messageTime = m->showTime;
    });
    if (grenade) {
      grenade->InitUI();
      grenade->Init();
    }
    // The count is set after InitUI and Init, and the first test then expects the label to read
    // "2".
    role->SetGrenadeNum(2);
    Steps(1);
  }
  eng::PointerDispatcher& pointers() { return engine.Module<eng::UiSystem>().pointers(); }
  eng::Vector2 Stick() { return CentreOf(grenade->object()); }
  bool StickOpen() const { return grenade->grenadeJoystick->enabled(); }
  // A finger pulls the stick by `pull` pixels and holds it a step.
  void Pull(eng::Vector2 pull) {
    pointers().Press(kFinger, Stick());
    pointers().Move(kFinger, Stick() + eng::Vector2{pull.x / 2, pull.y / 2});
    pointers().Move(kFinger, Stick() + pull);
    Steps(1);
  }

  eng::Object* block = nullptr;
  GrenadeUI* grenade = nullptr;
  std::string message;
  float messageTime = 0;
};

TEST_F(ControlsGrenade, APullAimsFifteenMetresAheadAndTheReleaseThrowsAndLocksThreeSeconds) {
  ASSERT_TRUE(grenade && grenade->aimUI);
  role->transform().SetPosition({1, 0, 2});
  EXPECT_TRUE(StickOpen());
  EXPECT_EQ(grenade->grenadeNumber->text, "2");
  Pull({0, 150});
  EXPECT_TRUE(grenade->aiming());
  EXPECT_TRUE(grenade->aimUI->activeSelf());
  EXPECT_TRUE(grenade->NoGrende->activeSelf()) << "the cancel zone shows while aiming";
  // The role stands at (1, 0, 2) and the pull is straight up, so the marker belongs at z = 2 + 15
  // = 17 with x still 1.
  const eng::Vector3 marker = grenade->aimUI->transform().position();
  EXPECT_NEAR(marker.z, 17, 1e-3f);
  EXPECT_NEAR(marker.x, 1, 1e-3f);
  pointers().Release(kFinger, Stick() + eng::Vector2{0, 150});
  EXPECT_FALSE(grenade->aiming());
  EXPECT_EQ(role->GrenadeNum(), 1);
  EXPECT_FALSE(grenade->aimUI->activeSelf());
  EXPECT_FALSE(StickOpen());
  // At 50 steps a second the lock ends at step 150. The checks stand at 148 and 151 steps, which
  // leaves a little room on both sides for the frame in which the timer runs out.
  Steps(148);
  EXPECT_FALSE(StickOpen()) << "3 s are 150 steps";
  Steps(3);
  EXPECT_TRUE(StickOpen());
}

TEST_F(ControlsGrenade, AStickPulledBackStillAimsAheadAndOneInItsDeadZoneNeverAims) {
  ASSERT_TRUE(grenade);
  Pull({0, -200});
  // The pull points down, yet the marker is at +15 and not at -15.
  EXPECT_NEAR(grenade->aimUI->transform().position().z, 15, 1e-3f);
  grenade->CloseJoyStick();
  EXPECT_FALSE(grenade->aiming()) << "the chooser opening closes an aiming stick";
  EXPECT_FALSE(StickOpen());
  // The finger was still down when the stick closed. Its late release must not throw, so both
  // grenades are still there.
  pointers().Release(kFinger, Stick());
  EXPECT_EQ(role->GrenadeNum(), 2);
  grenade->OpenJoyStaick();
  EXPECT_TRUE(StickOpen());
  // Aim is called directly with a tiny vector, about 0.14 long, which is within the dead zone.
  // UseGrende then finds nothing aimed and spends nothing.
  grenade->Aim({0.1f, -0.1f});
  EXPECT_FALSE(grenade->aiming());
  grenade->UseGrende();
  EXPECT_EQ(role->GrenadeNum(), 2);
}

TEST_F(ControlsGrenade, ReleasingOverTheCancelZoneCancelsAndLocksHalfASecond) {
  ASSERT_TRUE(grenade && grenade->NoGrende);
  Pull({0, 100});
  // The zone's centre is taken after the pull, while the zone is shown. The centre lies inside the
  // zone at both sizes, so growing from 70 to 150 does not move it off the finger.
  const eng::Vector2 zone = CentreOf(*grenade->NoGrende);
  auto* zoneRect = grenade->NoGrende->GetComponent<eng::RectTransform>();
  EXPECT_EQ(zoneRect->sizeDelta, (eng::Vector2{70, 70}));
  pointers().Move(kFinger, zone);
  EXPECT_TRUE(grenade->isCancel);
  EXPECT_EQ(zoneRect->sizeDelta, (eng::Vector2{150, 150})) << "the armed zone grows and turns red";
  EXPECT_EQ(grenade->FanWei->color, (eng::Color{1, 0.19215687f, 0.19215687f, 1}));
  EXPECT_TRUE(grenade->aimB->activeSelf());
  EXPECT_FALSE(grenade->aimA->activeSelf());
  pointers().Release(kFinger, zone);
  EXPECT_EQ(message, "CancelThrow");
  EXPECT_FLOAT_EQ(messageTime, 0.8f);
  EXPECT_EQ(role->GrenadeNum(), 2);
  EXPECT_FALSE(StickOpen());
  // Half a second is 25 steps, so 26 are just past the lock. The cancel flag has to be down again
  // by then, or the next throw would be cancelled too.
  Steps(26);
  EXPECT_TRUE(StickOpen());
  EXPECT_FALSE(grenade->isCancel);
}

TEST_F(ControlsGrenade, TheLastGrenadeClosesTheStickForGood) {
  ASSERT_TRUE(grenade);
  role->SetGrenadeNum(1);
  Pull({0, 150});
  // The finger lifts at the stick's centre with no move back there first, and the throw still
  // counts.
  pointers().Release(kFinger, Stick());
  EXPECT_EQ(grenade->grenadeNumber->text, "0");
  EXPECT_EQ(grenade->grenadeNumber->color, grenade->customRed);
  EXPECT_TRUE(grenade->gruy->activeSelf());
  // 200 steps are 4 s, well past the 3 s lock, so what keeps the stick closed here is the count of
  // 0. Setting the count to 1 is enough to open it again.
  Steps(200);
  EXPECT_FALSE(StickOpen()) << "the cool-down's end does not open an empty stick";
  role->SetGrenadeNum(1);
  EXPECT_TRUE(StickOpen());
}

TEST_F(ControlsGrenade, ADownedPlayerInNetworkPlayAlwaysCancels) {
  ASSERT_TRUE(grenade);
  FightingNetworking::Instance().isUnet = true;
  role->netDie = true;
  Pull({0, 150});
  pointers().Release(kFinger, Stick());
  EXPECT_EQ(message, "CancelThrow");
  EXPECT_EQ(role->GrenadeNum(), 2);
  // The flag lives in a singleton, so it is put back by hand. The checks above are EXPECTs, which
  // do not leave the test, so this line is reached even when one of them fails.
  FightingNetworking::Instance().isUnet = false;
}

TEST_F(ControlsGrenade, ThePowerFollowsTheLevelTheRoleThePerkAndTheFilm) {
  ASSERT_TRUE(grenade);
  // The powers are spelled out because the two roles do not differ by a fixed factor: on level
  // 1001 C10011 has 225 against 150 at first, but 350 against 250 after LV1.
  struct {
    const char* level;
    const char* role;
    int init, lv1, lv2, lv3;
  } cases[] = {
      {"1001", "C10001", 150, 250, 400, 800},     {"1001", "C10011", 225, 350, 550, 1050},
      {"1002", "C10001", 300, 400, 600, 1200},    {"1004", "C10011", 700, 1000, 1200, 2500},
      {"Net2004", "C10001", 300, 500, 700, 2000}, {"5001", "C10011", 1000, 1000, 1000, 1000},
      {"B1001", "C10001", 200, 200, 200, 200},  // a boss challenge keeps 200
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " " + c.role);
    DataCenter::Instance().m_UserArgs.levelXmlName = c.level;
    DataCenter::Instance().m_UserArgs.currectRole = c.role;
    // Init leaves the power alone for B1001, so it must start from 200 in each row. Without this
    // line that row would begin with the 1000 left by level 5001.
    grenade->prower = 200;
    grenade->Init();
    EXPECT_EQ(grenade->prower, c.init);
    grenade->LV1();
    EXPECT_EQ(grenade->prower, c.lv1);
    grenade->LV2();
    EXPECT_EQ(grenade->prower, c.lv2);
    grenade->LV3();
    EXPECT_EQ(grenade->prower, c.lv3);
  }
  // The power is not reset between these rows, so LVFilm must set it itself. Neighbouring rows
  // expect different powers, so a call that changed nothing would show. The level name is still
  // B1001 from the loop above.
  struct {
    int film;
    const char* role;
    int power;
  } films[] = {{1, "C10001", 300},   {5, "C10011", 450},  {6, "C10001", 400},  {15, "C10011", 750},
               {20, "C10001", 800},  {25, "C10011", 1500}, {30, "C10001", 1000}, {31, "C10001", 2000},
               {0, "C10011", 2300}};
  for (const auto& f : films) {
    SCOPED_TRACE(f.film);
    DataCenter::Instance().m_UserArgs.currectRole = f.role;
    grenade->LVFilm(f.film);
    EXPECT_EQ(grenade->prower, f.power);
  }
}

TEST_F(ControlsGrenade, AReplayedThrowWithNoThrowerOrNoFiniteTargetIsLoggedAndIgnored) {
  ASSERT_TRUE(grenade);
  eng::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each of the two events has one fault: the first has a finite target but no thrower, the second
  // a real thrower but a target whose x is not a number. So each message is tied to its own check.
  KvEventCenter::Instance().SendEvent(ev::net_InstGrenade, eng::Ref<eng::Object>(), eng::Vector3{0, 0, 0}, 300);
  KvEventCenter::Instance().SendEvent(ev::net_InstGrenade, eng::Ref<eng::Object>(&role->object()),
                                      eng::Vector3{nan, 0, 0}, 300);
  Steps(2);
  EXPECT_TRUE(log.Contains("a replayed throw with no thrower is ignored", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("a replayed throw with a target that is not a finite point is ignored"));
}

// Without the marker's template (or the grenade's) the stick stays usable:
// the throw goes where the marker would have stood.
TEST(ControlsGrenadeBareAssets, WithoutTheMarkerTemplateTheStickLogsOnceAndStillThrows) {
  // Locals are destroyed in reverse order, so the engine goes before the asset folder and the
  // singletons' guard, which both have to outlive it.
  testsupport::FreshSingletons fresh;
  testsupport::AssetFolder assets;
  eng::EngineConfig config;
  config.assetsRoot = assets.root().string();
  eng::Engine engine(config);
  RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
  RoleBase& role = engine.CreateObject("C10001").AddComponent<RoleBase>();
  engine.CreateObject("UILevel").AddComponent<UILevel>().TheMainPlayer = eng::Ref<RoleBase>(&role);
  eng::Object& bare = engine.CreateObject("GrenadeJoystick");
  bare.AddComponent<eng::Joystick>();
  GrenadeUI& stick = bare.AddComponent<GrenadeUI>();
  eng::LogCapture log;
  stick.InitUI();
  EXPECT_TRUE(log.Contains("GrenadeUI: no aim marker template \"Textures/UI/Prefabs/GrenadeAimUI\"",
                           eng::LogLevel::Error));
  role.SetGrenadeNum(2);
  // No pointer is involved here: the stick is told its count and then taken through touch, move,
  // aim and throw by direct calls, in the order a finger would cause them.
  stick.eh_SetNumber(2);
  stick.OnTouchStart();
  stick.OnMoveStart();
  stick.Aim({0, 1});
  EXPECT_TRUE(stick.aiming());
  stick.UseGrende();
  EXPECT_EQ(role.GrenadeNum(), 1);
  EXPECT_FALSE(stick.aiming());
}

}  // namespace
}  // namespace controlstest
