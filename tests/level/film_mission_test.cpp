// Story missions: how each objective type counts, spawns and wins, the
// crate ring, the results countdown and the stall guard.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "tests/level/film_fixture.h"

namespace filmtest {
namespace {

using FilmMission = FilmLevel;

// Plays each objective type from its first spawns to its win, using the spy film's counters in
// place of enemies and audio. Kills and hours arrive as events, while crate opening, the results
// countdown and the stall guard advance with simulated frames. A win shows as isFinsh together
// with one sound, and the sound's index tells which path led to it. Tests that loop over cases
// destroy the film after each one, because every film would answer the same global events.
TEST_F(FilmMission, ObjectiveLineAndCounterFollowTheType) {
  struct Case {
    int type, number, time;
    const char* line;
    const char* counter;
    bool block1, block2, block5;
  };
  // The counter's meaning changes with the type: type 1 starts at the wave size and counts down,
  // type 2 shows opened out of needed, and the rest start at 0.
  const Case cases[] = {
      {1, 0, 0, "Goal: Kill every zombie", "10", true, false, false},
      {2, 3, 0, "Goal: Open 3 crates", "0/3", false, true, false},
      {3, 20, 0, "Goal: Kill 20 zombies", "0", false, false, true},
      {4, 0, 5, "Goal: Hold out 5 hours", "0", false, false, true},
      {5, 0, 0, "Goal: Reach the exit", "0", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SpyFilm& film = Mission(c.type, 10, 4, c.number, c.time);
    EXPECT_EQ(film.targetText->text, c.line);
    EXPECT_EQ(film.numberText->text, c.counter);
    EXPECT_EQ(film.filmType1->activeSelf(), c.block1);
    EXPECT_EQ(film.filmType2->activeSelf(), c.block2);
    EXPECT_EQ(film.filmType5->activeSelf(), c.block5);
    EXPECT_FALSE(film.isFinsh);
    engine.DestroyImmediate(film.object());
  }
}

TEST_F(FilmMission, WaveOfTenFourAtOnceCountsDownAndTheTenthKillWins) {
  SpyFilm& film = Mission(1, 10, 4);
  film.StartUpdateEnemy();
  // The start is limited by the number allowed at once, not by the wave of ten. Kills 1 to 6 each
  // bring a replacement; by then all ten have been spawned, so kills 7 to 10 bring none.
  EXPECT_EQ(film.spawns, 4);
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(film.isFinsh);
    Kill();
    EXPECT_EQ(film.numberText->text, std::to_string(10 - k));
  }
  EXPECT_EQ(film.spawns, 10) << "four at the start and six replacements";
  EXPECT_TRUE(film.isFinsh);
  // In these tests index 36 marks a win by kills, 37 a win by crates and 38 the quick path taken
  // by the hour target and the goal.
  EXPECT_EQ(film.SoundCount(36), 1);
  // One death too many (an extra enemy the guard made) wins nothing more.
  Kill();
  EXPECT_EQ(film.SoundCount(36), 1);
}

TEST_F(FilmMission, KillTargetWinsOnceAndKillsKeepCountingAndSpawning) {
  SpyFilm& film = Mission(3, 0, 5, 20);
  film.StartUpdateEnemy();
  Kill(19);
  EXPECT_FALSE(film.isFinsh);
  Kill();
  EXPECT_TRUE(film.isFinsh);
  Kill(5);
  EXPECT_EQ(film.SoundCount(36), 1);
  EXPECT_EQ(film.numberText->text, "25");
  // With a kill target there is no wave to use up: five at the start plus one for each of the 25
  // kills, including the five after the win.
  EXPECT_EQ(film.spawns, 5 + 25);
}

TEST_F(FilmMission, HourTargetWinsAtOnceThroughTheQuickPath) {
  SpyFilm& film = Mission(4, 0, 3, 0, 5);
  film.StartUpdateEnemy();
  // Each event carries the hour reached, and the target of 5 is met by the event for hour 5, not
  // by the time simulated in between.
  for (int hour = 1; hour <= 4; ++hour) KvEventCenter::Instance().SendEvent(ev::UpdateTime_0i, hour);
  EXPECT_FALSE(film.isFinsh);
  KvEventCenter::Instance().SendEvent(ev::UpdateTime_0i, 5);
  EXPECT_TRUE(film.isFinsh);
  EXPECT_EQ(film.SoundCount(38), 1);
  EXPECT_EQ(film.SoundCount(36), 0);
}

TEST_F(FilmMission, CrateRingResetsWhenLeftAndTheThirdCrateWins) {
  SpyFilm& film = Mission(2, 0, 2, 3);
  film.StartUpdateEnemy();
  eng::Ref<eng::Object> crate(&engine.CreateObject("Crate"));

  film.StartOpenSupply(crate);
  EXPECT_TRUE(film.supplyUI->activeSelf());
  RunSeconds(15);
  film.BreakOpening();
  EXPECT_FALSE(film.supplyUI->activeSelf());
  film.StartOpenSupply(crate);
  // Opening again starts from zero. Had the earlier 15 s been kept, the crate would open after 5 s
  // more and the count would no longer be 0 after the next 19 s.
  EXPECT_EQ(film.supplyOpenTime, 0);
  RunSeconds(19);
  EXPECT_EQ(film.number, 0) << "leaving the crate started the ring again";
  // Brings the total to 20.1 s, just past the 20 s a crate takes.
  RunSeconds(1.1f);
  EXPECT_EQ(film.numberText->text, "1/3");
  EXPECT_FALSE(film.startOpen);

  for (int i = 0; i < 2; ++i) {
    film.StartOpenSupply(crate);
    RunSeconds(20.1f);
  }
  EXPECT_EQ(film.numberText->text, "3/3");
  EXPECT_TRUE(film.isFinsh);
  EXPECT_EQ(film.SoundCount(37), 1);
  // Kills after the win still bring replacements but no second win.
  Kill(3);
  EXPECT_EQ(film.spawns, 2 + 3);
  EXPECT_EQ(film.SoundCount(37), 1);
}

TEST_F(FilmMission, WinByKillsCountsDownFromTenBeforeTheResults) {
  eng::LogCapture log;
  SpyFilm& film = Mission(1, 1, 1);
  film.StartUpdateEnemy();
  Kill();
  ASSERT_TRUE(film.isFinsh);
  // The countdown appears 3 s after the win, so it is still hidden at 2.9 s and reads 10 at 3.1 s.
  // It drops by one each second: 5 at 8.1 s, and 0 by 14.1 s, when the results open.
  RunSeconds(2.9f);
  EXPECT_FALSE(film.djs->object().activeSelf());
  RunSeconds(0.2f);
  EXPECT_TRUE(film.djs->object().activeSelf());
  EXPECT_EQ(film.djs->text, "Results in 10");
  RunSeconds(5);
  EXPECT_EQ(film.djs->text, "Results in 5");
  EXPECT_FALSE(log.Contains("countdown over"));
  RunSeconds(6);
  EXPECT_EQ(film.djs->text, "Results in 0");
  EXPECT_TRUE(log.Contains("countdown over, results open"));
}

TEST_F(FilmMission, StallGuardSpawnsOneAfterTenSecondsWithoutEnemies) {
  struct Case {
    const char* what;
    bool started, won;
    int spawns;
  };
  const Case cases[] = {
      {"open mission", true, false, 1},
      {"won", true, true, 0},
      {"before the first spawns", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With no enemies allowed at once, StartUpdateEnemy spawns none, so any spawn counted here
    // comes from the guard.
    SpyFilm& film = Mission(5, 0, 0);
    if (c.started) film.StartUpdateEnemy();
    if (c.won) film.VictoryFilm2();
    // Stops just short of the 10 s limit; the next 0.2 s crosses it.
    RunSeconds(9.9f);
    EXPECT_EQ(film.spawns, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(film.spawns, c.spawns);
    // With that enemy alive the guard waits again.
    RunSeconds(15);
    EXPECT_EQ(film.spawns, c.spawns);
    engine.DestroyImmediate(film.object());
  }
}

TEST_F(FilmMission, GoalTriggerWinsOnceForThePlayerOnly) {
  // The tag has to be known to the engine before an object is given it.
  engine.tagsAndLayers().AddTag("Player");
  SpyFilm& film =
      Mission(5, 0, 0, 0, 0,
              R"({"components": [{"type": "FilmEnv"}, {"type": "SphereCollider", "fields": {"radius": 3, "isTrigger": true}}]})");
  ASSERT_TRUE(film.filmEnv);
  eng::Object& stranger = engine.CreateObject("Stranger");
  // It stands at the origin, inside the 3 m trigger, but has no player tag, so the touch must not
  // count.
  stranger.AddComponent<eng::CapsuleCollider>();
  RunSeconds(0.1f);
  EXPECT_FALSE(film.isFinsh);
  eng::Object& player = engine.CreateObject("Player");
  player.SetTag("Player");
  // 10 m from the centre is outside the radius of 3. The later move to 1 m puts the player inside
  // and wins.
  player.transform().SetPosition({0, 0, 10});
  player.AddComponent<eng::CapsuleCollider>();
  RunSeconds(0.1f);
  EXPECT_FALSE(film.isFinsh);
  player.transform().SetPosition({0, 0, 1});
  RunSeconds(0.1f);
  EXPECT_TRUE(film.isFinsh);
  // The win switches the trigger off, so staying in it or entering again can't win a second time.
  EXPECT_FALSE(film.filmEnv->sphe->enabled());
  EXPECT_EQ(film.SoundCount(38), 1);
}

}  // namespace
}  // namespace filmtest
