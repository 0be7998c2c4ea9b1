// The ambient and 3D sound manager: where Init and InitDefModel put each
// source, what every "Eax_" event switches, the sound switch over `offOn`,
// the vending music's start and fades, rain fades, thunder claps, and the
// reports of bad input; and the fire ambience of EnvironmentSound.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/eax_manager.h"
#include "effects/effects_components.h"
#include "effects/environment_sound.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/auto_mat_manager.h"
#include "level/def_model_type.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"
#include "tools/sound_synth.h"

namespace scriptseaxtest {

// The tests build a small world of vending machines, tower points and a sleeping EaxManager, wake
// it, and then steer it through events on the shared event centre. Init and InitDefModel load the
// sound templates and place the sources, most of them under offOn, so switching that one object
// silences them together. Later events switch, move or fade these sources, and a test looks at
// them after a frame or more has passed. The templates are written to a temporary folder, so a
// test can remove or spoil one before InitAll reads it. The last test uses the same folder for the
// fires of EnvironmentSound.
constexpr float kFrame = 0.02f;
// Long enough for a one-shot to be seen playing after a frame, short enough to end within a test.
// The thunder test counts on this length.
constexpr float kClipSeconds = 0.5f;

// Looped templates sound on activation; one-shots wait to be played.
const char* const kLoops[] = {"Audio/Music/Mus_VendingMachine_pfb",
                              "Audio/SFX/Prefab/SFX_Battle_Supply_Unlocking_lp_pfb",
                              "Audio/SFX/Prefab/SFX_Battle_Crises_pfb",
                              "Audio/EAX/EAX_Weather_Rain_pfb",
                              "Audio/SFX/Prefab/SFX_Tower_Working_Loop_pfb",
                              "Audio/SFX/Prefab/SFX_Tower_Break_Loop_pfb",
                              "Audio/SFX/Prefab/SFX_RepicTower_01_pfb",
                              "Audio/SFX/Prefab/SFX_GetAmmo_pfb",
                              "Audio/EAX/EAX_Fire_Small_pfb",
                              "Audio/EAX/EAX_Fire_Middle_pfb",
                              "Audio/EAX/EAX_Fire_Large_pfb"};
const char* const kOneShots[] = {"Audio/SFX/Prefab/SFX_Battle_Supply_Unpack_pfb", "Audio/EAX/EAX_Weather_Thunder01_pfb",
                                 "Audio/EAX/EAX_Weather_Thunder02_pfb", "Audio/EAX/EAX_Weather_Thunder03_pfb",
                                 "Audio/SFX/Prefab/SFX_Tower_Attack_01_pfb"};

// The template's name is the part after the last slash, as in SFX_GetAmmo_pfb. One flag sets both
// loop and playOnAwake, so a looped source sounds as soon as it becomes active.
std::string SoundTemplate(const std::string& path, bool loop) {
  const std::string name = path.substr(path.rfind('/') + 1);
  return R"({"name": ")" + name + R"(", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "Audio/Test/Tone"},
      "loop": )" + (loop ? "true" : "false") + R"(, "playOnAwake": )" + (loop ? "true" : "false") + R"(, "spatialBlend": 1}}]})";
}

// Stricter than Active: an empty reference, a source under a switched-off parent and a source that
// is active but silent all give false.
bool Sounding(const eng::Ref<eng::AudioSource>& source) {
  return source && source->isActiveAndEnabled() && source->isPlaying();
}
// Looks at the whole chain of parents, so a source under a switched-off offOn counts as inactive
// even if its own object is on.
bool Active(const eng::Ref<eng::AudioSource>& source) { return source && source->object().activeInHierarchy(); }

// Every sound template in a fresh assets folder, two vending machines,
// three tower points and the manager's object (asleep, with its offOn).
class ScriptsEax : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  // The order matters: the audio component and the templates must be in place before anything is
  // loaded, and the manager wakes last, once offOn is set.
  void SetUp() override {
    eng::RegisterAudioComponents(engine.Module<eng::ComponentRegistry>());
    // A constant quiet level is enough, as the tests look at playing state, time and volume and
    // not at the samples.
    synth::Sound tone{"Audio/Test/Tone", 8000, 1, std::vector<float>(synth::Frames(kClipSeconds, 8000), 0.1f)};
    assets.Write("Audio/Test/Tone.wav", synth::EncodeWav(tone));
    for (const char* path : kLoops) assets.Write(std::string(path) + ".prefab", SoundTemplate(path, true));
    for (const char* path : kOneShots) assets.Write(std::string(path) + ".prefab", SoundTemplate(path, false));
    engine.Module<eng::Resources>().SetRoot(assets.root());

    eng::Object& machines = engine.CreateObject("AutoMatManager");
    vending = &machines.AddComponent<AutoMatManager>();
    // The machines stand at different places, so a source put at the wrong one is noticed.
    for (float x : {10.0f, -20.0f}) vending->autoMats.emplace_back(&Point("AutoMat", {x, 0, 5}));
    eng::Object& defence = engine.CreateObject("DefModel");
    towers = &defence.AddComponent<DefModelType>();
    for (float z : {1.0f, 2.0f, 3.0f}) towers->towerPoint.emplace_back(&Point("TowerPoint", {0, 0, z}));

    root = &engine.CreateObject("Eax");
    // Asleep while it is put together, so the component does not wake before it has its offOn.
    root->SetActive(false);
    eng::Object& offOnObject = engine.CreateObject("offOn");
    offOnObject.transform().SetParent(&root->transform(), false);
    eax = &root->AddComponent<EaxManager>();
    eax->offOn = &offOnObject;
    root->SetActive(true);  // wakes: the listeners are live from here
  }

  eng::Transform& Point(const std::string& name, const eng::Vector3& at) {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    return o.transform();
  }
  // The usual start of a fight for these tests: the general and vending sources first, then those
  // of the towers. Calls to Init alone are used where towers play no part.
  void InitAll() {
    eax->Init("1", vending);
    eax->InitDefModel(*towers);
  }
  // Adding a half before the cast rounds to the nearest frame: 5.9 s becomes 295 frames of 0.02 s.
  void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  // Stands before the engine because the engine's configuration uses the folder's root, and it
  // outlives the engine for the same reason of order.
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  KvEventCenter& hub = KvEventCenter::Instance();
  AutoMatManager* vending = nullptr;
  DefModelType* towers = nullptr;
  eng::Object* root = nullptr;
  EaxManager* eax = nullptr;
};

TEST_F(ScriptsEax, InitPutsEverySourceInItsPlaceAndStateAndTheMusicStartsSixSecondsLater) {
  eng::LogCapture log;
  InitAll();
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
  const eng::Transform* offOn = &eax->offOn->transform();
  ASSERT_EQ(eax->autoShopAudios.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(eax->autoShopAudios[i]->transform().parent(), offOn);
    EXPECT_EQ(eax->autoShopAudios[i]->transform().position(), vending->autoMats[i]->position());
  }
  struct Expect {
    const char* what;
    const eng::Ref<eng::AudioSource>& source;
    bool active;
  };
  // The looped sources start inactive, since activating one makes it sound. The one-shots start
  // active but silent, since they need an explicit play.
  const Expect states[] = {{"supllyUnlock", eax->supllyUnlock, false}, {"supplyOpen", eax->supplyOpen, true},
                           {"hpLow", eax->hpLow, false},               {"rianSound", eax->rianSound, false},
                           {"lei1", eax->lei1, true},                  {"lei2", eax->lei2, true},
                           {"lei3", eax->lei3, true},                  {"towerRep", eax->towerRep, false},
                           {"getAmmo", eax->getAmmo, false},           {"leiDian", eax->leiDian, true}};
  for (const Expect& e : states) {
    ASSERT_TRUE(e.source) << e.what;
    EXPECT_EQ(Active(e.source), e.active) << e.what;
    EXPECT_FALSE(Sounding(e.source)) << e.what << " waits to be asked";
    // The lightning strike alone has no parent, which is what lets it be heard while offOn is
    // switched off.
    const bool underOffOn = e.source->transform().parent() == offOn;
    EXPECT_EQ(underOffOn, std::string(e.what) != "leiDian") << e.what;
  }
  EXPECT_EQ(eax->leiDian->transform().parent(), nullptr);
  // Rain begins at volume 0, so its first activation is silent and the fade can raise it from
  // there.
  EXPECT_FLOAT_EQ(eax->rianSound->volume(), 0);
  ASSERT_EQ(eax->towerWorking.size(), 3u);
  ASSERT_EQ(eax->towerBrokeing.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // A tower point has two sources in the same place, and exactly one of them should be active:
    // at the start the working one.
    EXPECT_TRUE(Sounding(eax->towerWorking[i])) << i;
    EXPECT_FALSE(Active(eax->towerBrokeing[i])) << i;
    EXPECT_EQ(eax->towerWorking[i]->transform().position(), towers->towerPoint[i]->position());
    EXPECT_EQ(eax->towerBrokeing[i]->transform().position(), towers->towerPoint[i]->position());
  }

  // Stops 0.1 s short of the six seconds and then goes 0.1 s past them, so the start is pinned
  // from both sides.
  Run(5.9f);
  EXPECT_FALSE(Active(eax->autoShopAudios[0]));
  Run(0.2f);
  for (const auto& music : eax->autoShopAudios) EXPECT_TRUE(Sounding(music));
}

TEST_F(ScriptsEax, EachSwitchingEventTurnsItsSourceOnOrOff) {
  InitAll();
  eng::Transform& crate = Point("Crate", {4, 5, 6});
  struct Case {
    const char* event;
    std::function<void()> send;
    std::function<const eng::Ref<eng::AudioSource>&()> source;
    bool sounding;
    bool movedToCrate;
  };
  // Held as a Ref because SendEvent passes on the type it is given, and the listeners of the
  // events ending in 0Tr take a Ref to a transform.
  const eng::Ref<eng::Transform> at = &crate;
  // The rows run in order on one manager, so a closing event meets the source its opening event
  // has just turned on. Rows with an empty send check the second effect of the event before them:
  // breaking tower 1 stops its working loop and starts its broken one.
  const Case cases[] = {
      {"Eax_UnlockSpully_0Tr", [&] { hub.SendEvent(ev::Eax_UnlockSpully_0Tr, at); }, [&]() -> auto& { return eax->supllyUnlock; }, true, true},
      {"Eax_CloseUnlockSupply", [&] { hub.SendEvent(ev::Eax_CloseUnlockSupply); }, [&]() -> auto& { return eax->supllyUnlock; }, false, false},
      {"Eax_OpenSupplySound_0Tr", [&] { hub.SendEvent(ev::Eax_OpenSupplySound_0Tr, at); }, [&]() -> auto& { return eax->supplyOpen; }, true, true},
      {"Eax_OpenHpLowSound", [&] { hub.SendEvent(ev::Eax_OpenHpLowSound); }, [&]() -> auto& { return eax->hpLow; }, true, false},
      {"Eax_CloseHpLowSound", [&] { hub.SendEvent(ev::Eax_CloseHpLowSound); }, [&]() -> auto& { return eax->hpLow; }, false, false},
      {"Eax_OpenRepTowar_0Tr", [&] { hub.SendEvent(ev::Eax_OpenRepTowar_0Tr, at); }, [&]() -> auto& { return eax->towerRep; }, true, true},
      {"Eax_CloseRepTower", [&] { hub.SendEvent(ev::Eax_CloseRepTower); }, [&]() -> auto& { return eax->towerRep; }, false, false},
      {"EvtId_Eax_OpenGetAmmoSound_0Tr", [&] { hub.SendEvent(ev::EvtId_Eax_OpenGetAmmoSound_0Tr, at); }, [&]() -> auto& { return eax->getAmmo; }, true, true},
      {"Eax_CloseGetAmmoSound", [&] { hub.SendEvent(ev::Eax_CloseGetAmmoSound); }, [&]() -> auto& { return eax->getAmmo; }, false, false},
      {"Eax_TowerBroke_0i (working)", [&] { hub.SendEvent(ev::Eax_TowerBroke_0i, 1); }, [&]() -> auto& { return eax->towerWorking[1]; }, false, false},
      {"Eax_TowerBroke_0i (broken)", [] {}, [&]() -> auto& { return eax->towerBrokeing[1]; }, true, false},
      {"Eax_TowerOk_0i (working)", [&] { hub.SendEvent(ev::Eax_TowerOk_0i_Blank, 1); }, [&]() -> auto& { return eax->towerWorking[1]; }, true, false},
      {"Eax_TowerOk_0i (broken)", [] {}, [&]() -> auto& { return eax->towerBrokeing[1]; }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    c.send();
    // One frame is enough to see a sound start or stop, and shorter than the clip, so a one-shot
    // is still playing when it is checked.
    Run(kFrame);
    EXPECT_EQ(Sounding(c.source()), c.sounding);
    if (c.movedToCrate) {
      EXPECT_EQ(c.source()->transform().position(), crate.position());
    }
  }
  EXPECT_TRUE(Sounding(eax->towerWorking[0]) && Sounding(eax->towerWorking[2])) << "the other towers are untouched";
}

TEST_F(ScriptsEax, TheSoundSwitchSilencesEverythingButTheLightningStrike) {
  InitAll();
  // Lets the six seconds pass, so the vending music is really playing when the switch comes.
  Run(6.1f);
  // Puts a loop and a clap under way before the switch, so that turning off is tested on sounding
  // sources and not just on idle ones.
  hub.SendEvent(ev::Eax_OpenHpLowSound);
  hub.SendEvent(ev::Eax_SanDian);
  hub.SendEvent(ev::Eax_CloseEaxSound);
  hub.SendEvent(ev::Eax_GodKill_0V3, eng::Vector3{7, 0, 7});
  eng::LogCapture log;
  // Repeated because the clap is picked at random; the supply sound then covers a one-shot that is
  // played by name.
  for (int flash = 0; flash < 3; ++flash) hub.SendEvent(ev::Eax_SanDian);
  hub.SendEvent(ev::Eax_OpenSupplySound_0Tr, eng::Ref<eng::Transform>(&eax->transform()));
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 0u) << "switched-off one-shots are not asked to play";
  Run(0.1f);
  for (const auto* source : {&eax->hpLow, &eax->lei1, &eax->lei2, &eax->lei3, &eax->supplyOpen,
                             &eax->autoShopAudios[0], &eax->towerWorking[0]}) {
    EXPECT_FALSE(Sounding(*source));
  }
  EXPECT_TRUE(Sounding(eax->leiDian));
  EXPECT_EQ(eax->leiDian->transform().position(), (eng::Vector3{7, 0, 7}));
  // The low-health source was never closed itself, it merely lost its active parent. When offOn
  // returns it becomes active again and starts through playOnAwake.
  hub.SendEvent(ev::Eax_OpenEaxSound);
  Run(kFrame);
  EXPECT_TRUE(Sounding(eax->hpLow)) << "the loops come back with the switch";
  EXPECT_TRUE(Sounding(eax->autoShopAudios[0]));
}

TEST_F(ScriptsEax, ThunderNeverRestartsAPlayingClapButPlaysAnotherAlongside) {
  InitAll();
  // A fixed seed makes the picks, and so the result, the same in each run.
  engine.random().Seed(3);
  const eng::Ref<eng::AudioSource>* claps[] = {&eax->lei1, &eax->lei2, &eax->lei3};
  int mostAtOnce = 0;
  for (int flash = 0; flash < 9; ++flash) {
    float before[3];
    // Notes each clap's playing time, with -1 for a silent one, to tell a clap that has just
    // started from one that was already going.
    for (int i = 0; i < 3; ++i) before[i] = Sounding(*claps[i]) ? (*claps[i])->time() : -1;
    hub.SendEvent(ev::Eax_SanDian);
    int started = 0, atOnce = 0;
    for (int i = 0; i < 3; ++i) {
      if (!Sounding(*claps[i])) continue;
      ++atOnce;
      if (before[i] < 0) {
        ++started;
      } else {
        // No frame passes between the note and this check, so the time of a clap that was left
        // alone is exactly the same, while a restart would set it back.
        EXPECT_FLOAT_EQ((*claps[i])->time(), before[i]) << "clap " << i << " restarted";
      }
    }
    // A flash may start one clap or none, but not two.
    EXPECT_LE(started, 1);
    mostAtOnce = std::max(mostAtOnce, atOnce);
    // Nine steps of 0.04 s make 0.36 s, less than a clap's 0.5 s, so a clap started by an early
    // flash is still sounding at the last one.
    Run(0.04f);  // the claps last 0.5 s: later flashes meet playing ones
  }
  EXPECT_GE(mostAtOnce, 2);
}

TEST_F(ScriptsEax, AVendingCloseSilencesTheMachinesAfterItsFadeEvenWhenReopenedMeanwhile) {
  InitAll();
  Run(6.1f);
  hub.SendEvent(ev::Eax_CloseAutoMatSound);
  // Halfway through the fade of about a second, the volume must lie strictly between its ends.
  Run(0.5f);
  EXPECT_LT(eax->autoShopAudios[0]->volume(), 1);
  EXPECT_GT(eax->autoShopAudios[0]->volume(), 0);
  // Reopening now does not call off the close: 0.8 s after the close the music still sounds, and
  // at 1.1 s the machines are switched off all the same.
  hub.SendEvent(ev::Eax_OpenAutoMatSound);
  Run(0.3f);
  EXPECT_TRUE(Sounding(eax->autoShopAudios[1]));
  Run(0.3f);
  for (const auto& music : eax->autoShopAudios) EXPECT_FALSE(Active(music));
  // An open sent after the close has run its course does work, and 1.1 s later the volume is back
  // at 1.
  hub.SendEvent(ev::Eax_OpenAutoMatSound);
  Run(1.1f);
  for (const auto& music : eax->autoShopAudios) {
    EXPECT_TRUE(Sounding(music));
    EXPECT_FLOAT_EQ(music->volume(), 1);
  }
}

TEST_F(ScriptsEax, WithoutMachinesThereIsNoVendingSourceAndItsEventsDoNothing) {
  // Covers both ways of having no machines: an empty list and, in the second call, no manager at
  // all.
  vending->autoMats.clear();
  eng::LogCapture log;
  eax->Init("1", vending);
  eax->Init("1", nullptr);
  hub.SendEvent(ev::Eax_OpenAutoMatSound);
  hub.SendEvent(ev::Eax_CloseAutoMatSound);
  // Goes past the delayed start at six seconds, which must cope with having nothing to start.
  Run(7);
  EXPECT_TRUE(eax->autoShopAudios.empty());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

TEST_F(ScriptsEax, RainFadesInAndOutWithAnInQuartEaseAndIsSwitchedOffAfterItsEnd) {
  InitAll();
  hub.SendEvent(ev::Eax_StartRain_0f, 2.0f);
  // Half of the 2 s fade. An in-quart ease takes the fourth power, and 0.5 to the fourth is
  // 0.0625.
  Run(1);
  EXPECT_TRUE(Sounding(eax->rianSound));
  EXPECT_NEAR(eax->rianSound->volume(), 0.0625f, 0.02f) << "half the time, a sixteenth of the way";
  Run(1.1f);
  EXPECT_FLOAT_EQ(eax->rianSound->volume(), 1);
  hub.SendEvent(ev::Eax_EndRain_0f, 1.0f);
  Run(0.5f);
  // The same curve downwards: after half of 1 s, the volume has lost a sixteenth and stands at 1 -
  // 0.0625.
  EXPECT_NEAR(eax->rianSound->volume(), 0.9375f, 0.03f);
  // A new rain during the fade-out keeps sounding.
  hub.SendEvent(ev::Eax_StartRain_0f, 0.2f);
  // The old fade-out had 0.5 s left, so this second runs past its end. If its switching-off were
  // still pending, the new rain would be cut here.
  Run(1);
  EXPECT_TRUE(Sounding(eax->rianSound));
  EXPECT_FLOAT_EQ(eax->rianSound->volume(), 1);
  hub.SendEvent(ev::Eax_EndRain_0f, 0.3f);
  // With no new rain in between, the end of the 0.3 s fade does switch the source off.
  Run(0.4f);
  EXPECT_FALSE(Active(eax->rianSound));
  EXPECT_FLOAT_EQ(eax->rianSound->volume(), 0);
}

TEST_F(ScriptsEax, BadInputIsReportedOnceAndChangesNothing) {
  InitAll();
  eng::LogCapture log;
  // The two values just outside the valid range of 0 to 2. Two events for each of the two give the
  // four reports counted below.
  for (int index : {-1, 3}) {
    hub.SendEvent(ev::Eax_TowerBroke_0i, index);
    hub.SendEvent(ev::Eax_TowerOk_0i_Blank, index);
  }
  EXPECT_EQ(log.Count("outside the 3 towers"), 4u);
  // The last valid index still works after the refused ones.
  hub.SendEvent(ev::Eax_TowerBroke_0i, 2);
  // Events are matched by their exact name, so this one reaches nobody and tower 2 stays broken.
  // The constant used above has a trailing blank in its text, which must be kept.
  hub.SendEvent<int>("Eax_TowerOk_0i", 2);  // without the blank: no listener has that name
  Run(kFrame);
  EXPECT_FALSE(Sounding(eax->towerWorking[2]));
  EXPECT_TRUE(Sounding(eax->towerBrokeing[2]));
  for (int i : {0, 1}) EXPECT_TRUE(Sounding(eax->towerWorking[static_cast<std::size_t>(i)]));
  // An empty reference gives no place for the sound, so the event is reported by name and its
  // source stays off.
  hub.SendEvent(ev::Eax_UnlockSpully_0Tr, eng::Ref<eng::Transform>());
  Run(kFrame);
  EXPECT_FALSE(Active(eax->supllyUnlock));
  EXPECT_TRUE(log.Contains("Eax_UnlockSpully_0Tr", eng::LogLevel::Error));
}

TEST_F(ScriptsEax, AMissingSoundTemplateIsNamedOnceAndOnlyItsSourceIsLeftOut) {
  // The files have to go before InitAll, which is when the templates are read.
  std::filesystem::remove(assets.root() / "Audio/Music/Mus_VendingMachine_pfb.prefab");
  std::filesystem::remove(assets.root() / "Audio/SFX/Prefab/SFX_Battle_Crises_pfb.prefab");
  // A different failure from a missing file: this template loads, but there is no audio source in
  // it.
  assets.Write("Audio/EAX/EAX_Weather_Thunder02_pfb.prefab", R"({"name": "EAX_Weather_Thunder02_pfb"})");
  eng::LogCapture log;
  InitAll();
  // One report each for the vending music, the low-health loop and the second clap.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 3u);
  EXPECT_EQ(log.Count("Mus_VendingMachine_pfb"), 1u) << "one report for both machines";
  EXPECT_EQ(log.Count("SFX_Battle_Crises_pfb"), 1u);
  EXPECT_TRUE(log.Contains("EAX_Weather_Thunder02_pfb\" has no audio source"));
  EXPECT_TRUE(eax->autoShopAudios.empty());
  EXPECT_FALSE(eax->hpLow);
  EXPECT_FALSE(eax->lei2);
  EXPECT_TRUE(eax->lei1 && eax->lei3 && eax->supllyUnlock && eax->rianSound && eax->leiDian);
  // Events for sources that were left out must pass quietly. Six flashes give the random pick
  // several chances to fall on the missing clap.
  hub.SendEvent(ev::Eax_OpenHpLowSound);
  for (int i = 0; i < 6; ++i) hub.SendEvent(ev::Eax_SanDian);
  Run(kFrame);
}

// The listeners are live from the moment the manager wakes, before Init has made a source, so each
// handler must cope with empty references and lists.
TEST_F(ScriptsEax, EventsBeforeInitFindNoSources) {
  eng::Transform& crate = Point("Crate", {1, 1, 1});
  const eng::Ref<eng::Transform> at = &crate;
  hub.SendEvent(ev::Eax_OpenEaxSound);
  hub.SendEvent(ev::Eax_CloseEaxSound);
  hub.SendEvent(ev::Eax_OpenAutoMatSound);
  hub.SendEvent(ev::Eax_CloseAutoMatSound);
  hub.SendEvent(ev::Eax_UnlockSpully_0Tr, at);
  hub.SendEvent(ev::Eax_CloseUnlockSupply);
  hub.SendEvent(ev::Eax_OpenSupplySound_0Tr, at);
  hub.SendEvent(ev::Eax_OpenHpLowSound);
  hub.SendEvent(ev::Eax_CloseHpLowSound);
  hub.SendEvent(ev::Eax_StartRain_0f, 1.0f);
  hub.SendEvent(ev::Eax_EndRain_0f, 1.0f);
  hub.SendEvent(ev::Eax_SanDian);
  hub.SendEvent(ev::Eax_GodKill_0V3, eng::Vector3{});
  hub.SendEvent(ev::Eax_OpenRepTowar_0Tr, at);
  hub.SendEvent(ev::Eax_CloseRepTower);
  hub.SendEvent(ev::EvtId_Eax_OpenGetAmmoSound_0Tr, at);
  hub.SendEvent(ev::Eax_CloseGetAmmoSound);
  Run(2);
  // None of the events may make a source of its own accord; that is left to Init.
  EXPECT_EQ(eax->offOn->transform().childCount(), 0);
  // Once the manager is gone its listeners are too.
  engine.Destroy(*root);
  // Lets the destruction finish before the event is sent again. A listener left behind would then
  // call into a manager that no longer exists.
  Run(kFrame);
  hub.SendEvent(ev::Eax_SanDian);
}

TEST_F(ScriptsEax, FireAnchorsEachGetTheirSizeOfFireAndAMissingSizeIsNamedOnce) {
  // Removed before Init loads the fires; two anchors ask for this size, so it would show a report
  // made per anchor.
  std::filesystem::remove(assets.root() / "Audio/EAX/EAX_Fire_Large_pfb.prefab");
  eng::Object& holder = engine.CreateObject("EvnSound");
  auto& fires = holder.AddComponent<EnvironmentSound>();
  std::vector<eng::Object*> anchors;
  for (int i = 0; i < 5; ++i) {
    anchors.push_back(&Point("Fire" + std::to_string(i), {static_cast<float>(i), 0, 0}).object());
  }
  fires.smallFire = {anchors[0], anchors[1]};
  fires.middleFire = {anchors[2]};
  fires.largeFire = {anchors[3], anchors[4]};
  eng::LogCapture log;
  // Takes the three lists as filled above and hangs one source under each anchor whose template
  // could be loaded.
  fires.Init();
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_EQ(log.Count("EAX_Fire_Large_pfb"), 1u);
  // One entry per anchor in the order they were made: two small, one middle, and two large ones
  // that get nothing.
  const char* expected[] = {"EAX_Fire_Small_pfb", "EAX_Fire_Small_pfb", "EAX_Fire_Middle_pfb", nullptr, nullptr};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    if (!expected[i]) {
      EXPECT_EQ(anchors[static_cast<std::size_t>(i)]->transform().childCount(), 0);
      continue;
    }
    ASSERT_EQ(anchors[static_cast<std::size_t>(i)]->transform().childCount(), 1);
    eng::Transform& fire = anchors[static_cast<std::size_t>(i)]->transform().GetChild(0);
    // Compares the base name, which is the template's name without what copying may add to it.
    EXPECT_EQ(fire.object().baseName(), expected[i]);
    // The source sits exactly on its anchor, so the sound comes from where the fire is.
    EXPECT_EQ(fire.localPosition(), (eng::Vector3{0, 0, 0}));
    // Fires are looped templates, so they sound as soon as they are made and need no event.
    EXPECT_TRUE(Sounding(fire.object().GetComponent<eng::AudioSource>()));
  }
}

}  // namespace scriptseaxtest
