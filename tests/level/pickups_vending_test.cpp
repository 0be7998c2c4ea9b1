// Vending machines: the spots chosen, the shared light, the local player's
// trigger, and the buy button's cool-down.
#include <gtest/gtest.h>

#include <set>

#include "app/data/language.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "level/auto_mat.h"
#include "level/auto_mat_buy_button.h"
#include "level/auto_mat_manager.h"
#include "level/time_system_ui.h"
#include "tests/level/pickups_fixture.h"

namespace pickupstest {
namespace {

// What the placer forwards to the level root.
class SpyAutoMatManager : public AutoMatManager {
 public:
  // Records the machine instead of showing a button, so a test can see which machine asked and how
  // often, with no level root present.
  void ShowBuyButton(eng::Object* machine) override { shown.push_back(machine); }
  void CloseBuyButton() override { ++closed; }
  std::vector<eng::Object*> shown;
  int closed = 0;
};

// Provides a machine template and a placer with any number of spots. The mode, level and network
// flags that a test needs must be set before Placer, which runs Init and creates the machines.
class PickupsVending : public PickupLevel {
 protected:
  PickupsVending() {
    assets.Write("Prop/Materials/Light.mat", R"({"shader": "Standard", "color": [1, 1, 1, 1]})");
    // The references name children of the template: the light's renderer holds the material that
    // is tweened, and endColor is the dark end of that tween. Teach carries the text for the film
    // mission.
    assets.Write("Prop/Prefabs/AutoMat.prefab", R"({"components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [3, 2, 3]}},
        {"type": "AutoMat", "fields": {"lightGo": {"ref": "Light"}, "endColor": [0.1, 0.2, 0.3, 1],
                                        "teachText": {"ref": "Teach"}}}],
      "children": [
        {"name": "Light", "components": [{"type": "MeshRenderer", "fields": {"primitive": 0, "material": "Prop/Materials/Light"}}]},
        {"name": "Teach", "components": [{"type": "TextMesh"}]}]})");
  }

  SpyAutoMatManager& Placer(int spots, bool isFilm = false) {
    eng::Object& go = engine.CreateObject("AutoMatManager");
    SpyAutoMatManager& placer = go.AddComponent<SpyAutoMatManager>();
    placer.isFilm = isFilm;
    for (int i = 0; i < spots; ++i) {
      eng::Object& spot = engine.CreateObject("Spot" + std::to_string(i));
      spot.transform().SetPosition({50.0f * static_cast<float>(i), 0, 0});
      placer.points.emplace_back(&spot);
    }
    // The spots must be in points before Init, which chooses among them and puts a machine on each
    // chosen one.
    placer.Init(nullptr);
    return placer;
  }
};

// In single play at most six spots are used: ten give 6, four give 4. A network or film level uses
// all ten. Spot zero comes first in each case.
TEST_F(PickupsVending, PlacesSixAtMostWithSpotZeroAndEverySpotInNetworkOrFilm) {
  struct Case {
    const char* what;
    int spots;
    bool network, film;
    std::size_t machines;
  };
  for (const Case& c : {Case{"ten spots", 10, false, false, 6}, Case{"four spots", 4, false, false, 4},
                        Case{"one spot", 1, false, false, 1}, Case{"network", 10, true, false, 10},
                        Case{"film", 10, false, true, 10}}) {
    // Set directly, since a case needs just the flag and the next one must be able to clear it
    // again.
    FightingNetworking::Instance().isUnet = c.network;
    SpyAutoMatManager& placer = Placer(c.spots, c.film);
    ASSERT_EQ(placer.randomPoints.size(), c.machines) << c.what;
    EXPECT_EQ(placer.GetAutoMats().size(), c.machines) << c.what;
    EXPECT_EQ(placer.randomPoints.front(), placer.points.front()) << c.what;
    // A set drops repeats, so a spot chosen twice would make it smaller than the number of
    // machines.
    std::set<eng::Object*> distinct;
    for (const auto& spot : placer.randomPoints) distinct.insert(spot.get());
    EXPECT_EQ(distinct.size(), c.machines) << c.what;
    for (std::size_t i = 0; i < c.machines; ++i) {
      // Machine i is a child of chosen spot i; the two lists have to stay in step.
      EXPECT_EQ(placer.GetAutoMats()[i]->parent(), &placer.randomPoints[i]->transform()) << c.what;
      EXPECT_TRUE(placer.GetAutoMats()[i]->object().activeSelf()) << c.what;
    }
  }
}

TEST_F(PickupsVending, BossChallengeMakesTheMachinesButHidesThem) {
  // Must precede Placer, because the mode is read while the machines are made. They exist but are
  // inactive, so code that walks GetAutoMats still finds all three.
  DataCenter::Instance().m_GameArgs.Mode = GameMode::BossChallenge;
  SpyAutoMatManager& placer = Placer(3);
  ASSERT_EQ(placer.GetAutoMats().size(), 3u);
  for (const auto& machine : placer.GetAutoMats()) EXPECT_FALSE(machine->object().activeSelf());
}

TEST_F(PickupsVending, APlacerWithoutSpotsLogsOneError) {
  eng::LogCapture log;
  // Having no spots is reported once and leaves an empty list. Switching the lights afterwards has
  // to work on that empty list as well.
  SpyAutoMatManager& placer = Placer(0);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(placer.GetAutoMats().empty());
  placer.OpenAllAmLight();  // nothing to light, nothing to break
}

TEST_F(PickupsVending, OneLightTweenDarkensAndLightsEveryMachine) {
  int open = 0, close = 0;
  KvEventCenter::Instance().AddListener(ev::Eax_OpenAutoMatSound, [&] { ++open; });
  KvEventCenter::Instance().AddListener(ev::Eax_CloseAutoMatSound, [&] { ++close; });
  SpyAutoMatManager& placer = Placer(3);
  // Reads the colour through each machine's own renderer. One tween can serve all three because
  // they share the material, so a machine with a separate copy would keep its old colour and show
  // up here.
  const auto Colour = [&](std::size_t i) {
    return placer.machines[i]->lightGo->GetComponent<eng::Renderer>()->sharedMaterial()->GetColor("_RimColor");
  };
  placer.CloseAllAmLight();
  // Long enough for the fade to finish. Blue then stands at 0.3, the third number of the
  // template's endColor, and returns to 1 after opening.
  RunSeconds(1.1f);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(Colour(i).b, 0.3f, 1e-4f);
  placer.OpenAllAmLight();
  RunSeconds(1.1f);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(Colour(i).b, 1.0f, 1e-4f);
  // The sound belongs to the switch and not to the machine: three machines still give one sound
  // each way.
  EXPECT_EQ(open, 1);
  EXPECT_EQ(close, 1);
}

TEST_F(PickupsVending, OnlyTheLocalPlayerShowsTheButton) {
  SpyAutoMatManager& placer = Placer(1);
  AutoMat& machine = *placer.machines.front();
  eng::Collider& mine = *Player({0, 0, 1000}, 1).object().GetComponent<eng::Collider>();
  eng::Collider& mate = *Player({0, 0, 2000}, 2).object().GetComponent<eng::Collider>();
  Network(true);
  // Makes the first role this machine's own player. The other role passes through the same trigger
  // but must neither open the button nor close one the local player is using.
  FightingNetworking::Instance().MainRole = &mine.object();
  machine.OnTriggerEnter(mate);
  machine.OnTriggerExit(mate);
  EXPECT_TRUE(placer.shown.empty());
  EXPECT_EQ(placer.closed, 0);
  machine.OnTriggerEnter(mine);
  machine.OnTriggerExit(mine);
  // The entry hands over the machine itself, so the level root knows which one the button is for.
  EXPECT_EQ(placer.shown, std::vector<eng::Object*>{&machine.object()});
  EXPECT_EQ(placer.closed, 1);
}

TEST_F(PickupsVending, TheTeachingTextShowsInTheFirstFilmMissionOnly) {
  for (const char* level : {"F10011", "1001"}) {
    // Set before Placer, because the machines settle whether to show the text as they are created.
    DataCenter::Instance().m_UserArgs.levelXmlName = level;
    SpyAutoMatManager& placer = Placer(2);
    for (const auto& machine : placer.machines) {
      ASSERT_TRUE(machine->teachText);
      // The text object is active in "F10011" alone of the two levels, and its wording then comes
      // from the language entry, not from the template.
      const bool teach = std::string(level) == "F10011";
      EXPECT_EQ(machine->teachText->object().activeSelf(), teach) << level;
      if (teach) {
        EXPECT_EQ(machine->teachText->text, Language::Instance().GetText("FilmAsk"));
      }
    }
  }
}

// Wires up the buy button by hand with a clock beside it. Init is left to the tests, because it
// derives the cool-down from the clock's minuteDay, which has to be set first.
class PickupsBuyButton : public PickupLevel {
 protected:
  PickupsBuyButton() {
    clock = &engine.CreateObject("Clock").AddComponent<TimeSystemUI>();
    eng::Object& root = engine.CreateObject("AutoMatBuyButton");
    eng::Object& btn = engine.CreateObject("buyBtn");
    btn.transform().SetParent(&root.transform(), false);
    eng::Object& cd = engine.CreateObject("cdImage");
    cd.transform().SetParent(&btn.transform(), false);
    button = &root.AddComponent<AutoMatBuyButton>();
    button->buyBtn = &btn.AddComponent<eng::Button>();
    button->cdImage = &cd.AddComponent<eng::Image>();
    button->timeSystemUI = clock;
  }
  TimeSystemUI* clock = nullptr;
  AutoMatBuyButton* button = nullptr;
};

// minuteDay 20 (a game hour of 50 s): half a day is 600 s, less 30 s a perk.
TEST_F(PickupsBuyButton, CoolDownIsHalfAGameDayLessThePerks) {
  clock->minuteDay = 20;
  button->Init();
  EXPECT_FLOAT_EQ(button->CdTime, 600);
  EXPECT_FALSE(button->cdImage->object().activeSelf());
  // Each perk takes its 30 s off the stored CdTime, so the calls add up: 600 - 30 - 30 is 540, and
  // the third gives 510. Calling Init again would start from the clock once more.
  button->LV1();
  button->LV2();
  EXPECT_FLOAT_EQ(button->CdTime, 540);
  button->LV3();
  EXPECT_FLOAT_EQ(button->CdTime, 510);
}

TEST_F(PickupsBuyButton, RunsTheFillDownAndUnlocksTheButton) {
  // Half a day is minuteDay * 60 / 2 seconds, so 1/30 of a minute gives 1 s.
  clock->minuteDay = 1.0f / 30.0f;  // a cool-down of 1 s
  button->Init();
  // Locks the button and starts with a full image, which then empties in step with the time left.
  button->CDStart();
  EXPECT_FALSE(button->buyBtn->interactable);
  EXPECT_TRUE(button->cdImage->object().activeSelf());
  EXPECT_FLOAT_EQ(button->cdImage->fillAmount, 1);
  button->Close();  // walking away does not stop it
  RunSeconds(0.5f);
  // Half of the 1 s has passed. The tolerance of 0.03 is a little more than the 0.02 that one
  // frame takes off the fill.
  EXPECT_NEAR(button->cdImage->fillAmount, 0.5f, 0.03f);
  EXPECT_TRUE(button->isCD);
  RunSeconds(0.6f);
  EXPECT_FALSE(button->isCD);
  EXPECT_TRUE(button->buyBtn->interactable);
  EXPECT_FALSE(button->cdImage->object().activeSelf());
  // Close had hidden the button, so it must be shown again; null stands for no particular machine
  // here.
  button->Show(nullptr);
  EXPECT_TRUE(button->buyBtn->object().activeSelf());
}

TEST_F(PickupsBuyButton, DefenceWaitsForTheWaveControllerAndPerksBelowZeroEndAtOnce) {
  // This level makes Init set isDef. The cool-down then does not end by time: 2 s, twice its
  // length, leave it running until CDEnd is called from outside.
  DataCenter::Instance().m_UserArgs.levelXmlName = "2001";
  clock->minuteDay = 1.0f / 30.0f;
  button->Init();
  EXPECT_TRUE(button->isDef);
  button->CDStart();
  RunSeconds(2);
  EXPECT_TRUE(button->isCD);
  button->CDEnd();
  EXPECT_FALSE(button->isCD);

  DataCenter::Instance().m_UserArgs.levelXmlName = "1001";
  // Init has to run again to read the new level and give up the defence behaviour.
  button->Init();
  // 1 s less 30 s leaves -29. A cool-down at or below zero must end within the next few frames
  // rather than run on or lock the button for good.
  button->LV1();
  button->CDStart();
  RunSeconds(0.05f);
  EXPECT_FALSE(button->isCD);
}

}  // namespace
}  // namespace pickupstest
