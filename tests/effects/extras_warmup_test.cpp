// The warm-up effects, built and shown by hand as nothing in a level does
// yet: the aiming beam that ends at what it meets, and the flame with its
// fading loop and its closing sequence.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>

#include "effects/flamethrower_controller.h"
#include "effects/infrared.h"
#include "engine/base/log.h"
#include "tests/effects/extras_fixture.h"

namespace {

// Drives two warm-up effects by calling their show and hide methods directly and stepping the
// engine between the calls. The beam is assembled from plain objects, and its line is read back
// after a step to see where it starts and ends. The flame is spawned from a pooled JSON template,
// because its checks cover what spawning sets up, what OnShow starts and how ComeBack leads back
// to the pool. The timed checks bracket each change between two step counts instead of expecting
// an exact frame.
class ExtrasBeam : public extrastest::ExtrasScene {
 protected:
  ExtrasBeam() {
    eng::Object& o = engine.CreateObject("beam");
    beam = &o.AddComponent<Infrared>();
    line = &o.AddComponent<eng::LineRenderer>();
    // Starts disabled, so an enabled line later shows that OnShow switched it on.
    line->SetEnabled(false);
    eng::Object& a = engine.CreateObject("source");
    eng::Object& b = engine.CreateObject("far end");
    a.transform().SetParent(&o.transform(), false);
    b.transform().SetParent(&o.transform(), false);
    // This distance is the end expected whenever nothing that counts is hit.
    b.transform().SetLocalPosition({0, 0, 30});
    beam->line = *line;
    beam->aGo = a.transform();
    beam->bGo = b.transform();
  }

  Infrared* beam = nullptr;
  eng::LineRenderer* line = nullptr;
};

TEST_F(ExtrasBeam, TheBeamEndsAtAWallOrEnemyAheadAndOtherwiseAtItsFarEnd) {
  struct Case {
    const char* tag;  // nullptr: nothing ahead
    float endZ;
  };
  // The wall's centre is at z = 10 and its near face at 9, where the beam should stop. The T_Other
  // wall stands in the same place but is passed over, so the beam runs on to 30.
  for (const Case& c : {Case{"T_Collider", 9}, Case{"T_Enemy", 9}, Case{"T_ColliderMetal", 9}, Case{"T_Other", 30},
                        Case{nullptr, 30}}) {
    SCOPED_TRACE(c.tag ? c.tag : "nothing");
    eng::Object* wall = c.tag ? &Wall({0, 0, 10}, c.tag) : nullptr;
    beam->OnShow();
    EXPECT_TRUE(line->enabled());
    EXPECT_TRUE(beam->isStart);
    // The end points are read only after a step, once the shown beam has had a frame to place its
    // line.
    Steps(1);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), (eng::Vector3{0, 0, 0}));
    EXPECT_NEAR(line->GetPosition(1).z, c.endZ, 1e-3f);
    beam->OnUnSpawn();
    EXPECT_FALSE(line->enabled());
    EXPECT_FALSE(beam->isStart);
    // Removed at once, otherwise this wall would still block the beam in the next case.
    if (wall) engine.DestroyImmediate(*wall);
  }
}

TEST_F(ExtrasBeam, TheBeamFollowsItsSourceWhileShownAndStopsWhenHidden) {
  Wall({3, 0, 10});
  beam->OnShow();
  beam->aGo->SetPosition({3, 0, 0});
  Steps(1);
  EXPECT_EQ(line->GetPosition(0), (eng::Vector3{3, 0, 0}));
  EXPECT_NEAR(line->GetPosition(1).z, 9, 1e-3f);
  beam->OnUnSpawn();
  // The source moves after the beam is hidden; the line keeping its old start at x = 3 proves that
  // updates have stopped.
  beam->aGo->SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(line->GetPosition(0), (eng::Vector3{3, 0, 0}));
}

TEST_F(ExtrasBeam, ABeamWithoutItsLineIsOneErrorAndShowsNothing) {
  beam->line = {};
  eng::LogCapture log;
  beam->OnShow();
  // The second call checks that the missing line is reported once and not at every show.
  beam->OnShow();
  Steps(1);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("line", eng::LogLevel::Error));
  EXPECT_FALSE(beam->isStart);
}

constexpr const char* kLoop = "SFX_Flame_Loop_pfb";

// Effect B is active in the template on purpose, so that a spawn hiding it can be seen. Passing
// "null" as the argument leaves hideGo unset. The sound name is written out inside the JSON and
// has to stay equal to kLoop.
std::string Flame(const char* hideGo = R"({"ref": "H"})") {
  return std::string(R"({"active": false,
  "children": [{"name": "A", "active": false}, {"name": "B", "active": true}, {"name": "H", "active": false}],
  "components": [{"type": "FlamethrowerController", "fields": {"effectA": {"ref": "A"}, "effectB": {"ref": "B"},
                  "time": 0.5, "weaponName": "Flamethrower", "audioPath": "SFX_Flame_Loop_pfb", "hideGo": )") +
         hideGo + "}}]}";
}

class ExtrasFlame : public extrastest::ExtrasScene {
 protected:
  ExtrasFlame() { Sound(kLoop); }

  // Writes the complete template again on every call, so a test that needs a different one has to
  // spawn its copy itself.
  FlamethrowerController& Take() {
    Template("FlamethrowerPrewarmEffect", Flame());
    eng::Ref<eng::Object> copy = Pool("FlamethrowerPrewarmEffect")->Spawn();
    EXPECT_TRUE(copy);
    return *copy->GetComponent<FlamethrowerController>();
  }
  // Counts only direct children that carry an AudioSource, which is where the flame attaches its
  // loop.
  static int Sources(const FlamethrowerController& flame) {
    int n = 0;
    for (int i = 0; i < flame.transform().childCount(); ++i) {
      n += flame.transform().GetChild(i).object().GetComponent<eng::AudioSource>() != nullptr;
    }
    return n;
  }
};

TEST_F(ExtrasFlame, TheLoopIsMadeOnceForEachCopyAndStartsSilent) {
  FlamethrowerController& flame = Take();
  ASSERT_TRUE(flame.m_Audio);
  eng::AudioSource* first = flame.m_Audio.get();
  EXPECT_TRUE(first->loop());
  EXPECT_FLOAT_EQ(first->volume(), 0);
  EXPECT_EQ(first->transform().parent(), &flame.transform());
  // Sends the copy through its pool and out again. A loop made anew on the second spawn would
  // change the pointer or raise the count of sources to 2.
  PoolBase::Instance().SubUnSpawn("FlamethrowerPrewarmEffect", eng::Ref<eng::Object>(&flame.object()));
  Pool("FlamethrowerPrewarmEffect")->Spawn();
  EXPECT_EQ(flame.m_Audio.get(), first);
  EXPECT_EQ(Sources(flame), 1);
}

TEST_F(ExtrasFlame, ASpawnHidesTheBurstAndShowsHideGoOnceWarm) {
  FlamethrowerController& flame = Take();
  EXPECT_FALSE(flame.effectB->activeSelf());
  // The template's time is 0.5 s: at 0.02 s a step, 23 steps make 0.46 s and 27 make 0.54 s.
  Steps(23);
  EXPECT_FALSE(flame.hideGo->activeSelf());
  Steps(4);
  EXPECT_TRUE(flame.hideGo->activeSelf());
}

TEST_F(ExtrasFlame, ShowingPlaysTheLoopAndFadesItInOverASecondOnlyWithSoundOn) {
  for (int option : {1, 0}) {
    SCOPED_TRACE(option);
    DataCenter::Instance().m_UserArgs.OptionSound = option;
    FlamethrowerController& flame = Take();
    flame.OnShow();
    EXPECT_TRUE(flame.effectA->activeSelf());
    // About half a second into the one-second fade. The bounds below are wide because only a
    // volume on its way up matters; after 55 steps, 1.1 s, it must be exactly 1.
    Steps(25);
    EXPECT_EQ(flame.m_Audio->isPlaying(), option != 0);
    const float half = flame.m_Audio->volume();
    Steps(30);
    if (option != 0) {
      EXPECT_GT(half, 0.2f);
      EXPECT_LT(half, 0.95f);
      EXPECT_FLOAT_EQ(flame.m_Audio->volume(), 1);
    } else {
      EXPECT_FLOAT_EQ(flame.m_Audio->volume(), 0);
    }
    // Drops this flame so that the pass with sound off begins with a new, silent copy.
    PoolBase::Instance().RemoveAll();
  }
}

TEST_F(ExtrasFlame, ComingBackFadesTheLoopOutAndRunsTheClosingSequenceBackToThePool) {
  FlamethrowerController& flame = Take();
  flame.OnShow();
  Steps(60);  // warm, loud and with hideGo shown
  ASSERT_TRUE(flame.hideGo->activeSelf());
  flame.ComeBack();
  // The clock is read right after ComeBack, so the elapsed times below count from the start of the
  // closing sequence.
  const float closed = eng::Time::time();
  EXPECT_TRUE(flame.isRecly);
  struct Moment {
    int steps;  // from the last moment
    bool a, b, h, out;
  };
  // The rows add up to 1, 14, 17, 39, 42, 64 and 67 steps. At 0.02 s each, effect A goes out
  // between 0.28 and 0.34 s, hideGo between 0.78 and 0.84 s, and the whole flame between 1.28 and
  // 1.34 s.
  for (const Moment& m : {Moment{1, true, true, true, true}, Moment{13, true, true, true, true},
                          Moment{3, false, true, true, true}, Moment{22, false, true, true, true},
                          Moment{3, false, true, false, true}, Moment{22, false, true, false, true},
                          Moment{3, false, false, false, false}}) {
    Steps(m.steps);
    const float elapsed = eng::Time::time() - closed;
    SCOPED_TRACE(testing::Message() << elapsed << " s after coming back");
    EXPECT_EQ(flame.object().activeSelf(), m.out);
    // Once the flame is back in the pool the row's other flags are not compared; the lines after
    // the loop check the effects instead.
    if (!m.out) continue;
    EXPECT_EQ(flame.effectA->activeSelf(), m.a);
    EXPECT_EQ(flame.effectB->activeSelf(), m.b);
    EXPECT_EQ(flame.hideGo->activeSelf(), m.h);
    // Only the row at 1.28 s gets here, after the fade-out is over and while the flame is still
    // active.
    if (elapsed > 1.05f) {
      EXPECT_FLOAT_EQ(flame.m_Audio->volume(), 0);
      EXPECT_FALSE(flame.m_Audio->isPlaying());
    }
  }
  EXPECT_FALSE(flame.effectB->activeSelf());
  EXPECT_FALSE(flame.effectA->activeSelf());
  EXPECT_TRUE(Pool("FlamethrowerPrewarmEffect")->Contains(eng::Ref<eng::Object>(&flame.object())));
}

TEST_F(ExtrasFlame, AFlameWithoutAPieceIsOneErrorNamingItAndGoesBackAtOnce) {
  Template("FlamethrowerPrewarmEffect", Flame("null"));
  eng::LogCapture log;
  // The missing piece is found during the spawn: the copy comes back already inactive and pooled,
  // without a step in between.
  eng::Ref<eng::Object> copy = Pool("FlamethrowerPrewarmEffect")->Spawn();
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("FlamethrowerPrewarmEffect", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("hideGo", eng::LogLevel::Error));
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(Pool("FlamethrowerPrewarmEffect")->Contains(copy));
}

TEST_F(ExtrasFlame, AFlameWithoutItsLoopIsOneErrorAndStillBurns) {
  // Has to happen before Take, since the loop is made when the copy is spawned. The capture opens
  // before Take for the same reason.
  std::filesystem::remove(assets.root() / "Audio/SFX/Prefab/SFX_Flame_Loop_pfb.prefab");
  eng::LogCapture log;
  FlamethrowerController& flame = Take();
  flame.OnShow();
  flame.ComeBack();
  // 70 steps, 1.4 s, outlast the closing sequence, so the flame must get back to its pool without
  // a loop to fade.
  Steps(70);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(kLoop, eng::LogLevel::Error));
  EXPECT_FALSE(flame.m_Audio);
  EXPECT_FALSE(flame.object().activeSelf());
}

}  // namespace
