// The level's game clock and hourly scheduler, a widget of the level root.
// One game hour lasts minuteDay × 60 ÷ 24 real seconds of game time. At each
// hour it redraws its labels and the sun/moon icon, asks the scene's light
// system for the hour's light, and, by game mode, runs the spawners the level
// root wired into it: enemy passes, airdrop attempts, pick-up, oil and trap
// passes, the daily difficulty step and the level-up offers; boss challenges
// add monster batches on their own timer. In network play only the host
// measures time: it raises "net_NextHour" at each hour, and a client's clock
// ticks once on the relayed flag (netNextHour), however many came.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/data/film_records.h"
#include "engine/base/ref.h"
#include "hud/base_ui.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class EnemyFactoryManager;
class LevelOptions;
class OilFactoryManager;
class PropFactoryManager;
class ReviveDead;
class SupplyFactory;
class TimeLightSystem;
class TrapFactoryManager;
class UILevel;

class TimeSystemUI : public BaseUI {
 public:
  static constexpr int kSunHour = 7;     // the hourly switch to day
  static constexpr int kMoonHour = 20;   // and to night
  static constexpr int kLevelUpHours = 24;
  static constexpr int kMaxLevelUps = 18;
  static constexpr int kReviveRearmHours = 48;
  static const std::array<const char*, 24> k12HourLabels;

  void FixedUpdate() override;

  // Resets the clock for the level (stopped, counters 0) and takes the start
  // hour from the scene's light system "Environment/TimeLightSystem/" +
  // secenXmlName + "TimeLightSystem"; the tutorial ("1000") loads none. A
  // minuteDay not above 0 (or not a number) is logged once: the clock then
  // stands still. `ui` is not used.
  void Init(const std::string& secenXmlName, UILevel* ui = nullptr);

  // Wiring forms of the level root's modes; each returns the enemy spawner.
  EnemyFactoryManager* InitEnemyFactory(EnemyFactoryManager* mefm, PropFactoryManager* mpfm, OilFactoryManager* mofm,
                                        SupplyFactory* msf, TrapFactoryManager* tfm);
  EnemyFactoryManager* InitEnemyFactory(OilFactoryManager* mofm, TrapFactoryManager* tfm);
  EnemyFactoryManager* InitEnemyFactory(EnemyFactoryManager* mefm, PropFactoryManager* mpfm, OilFactoryManager* mofm,
                                        SupplyFactory* msf);
  EnemyFactoryManager* InitEnemyFactory(EnemyFactoryManager* mefm, PropFactoryManager* mpfm, OilFactoryManager* mofm);

  // The level-start spawns and the first sun/moon state (day for 8 to 19).
  void StartTime(const std::string& XmlName);
  // Starts the clock (GameArgs.isStart too), redraws the labels and logs
  // "Clock started: hour <h>" unless it ran already.
  void StartTime2();
  // Stops and restarts the clock (deaths, revives, panels); each change is
  // logged: "Clock stopped: hour <h>", "Clock runs again: hour <h>".
  void StopTime();
  void ResTime();

  // Boss challenge set-up, in the level root's order.
  void SetBossLevel();
  void StartBossLevelTime();
  void CreateFirstMonsterWave();

  int GetSumHours() const { return sumTime; }
  int GetHours() const { return hour; }
  float getHourTime() const { return timeHourLength; }
  // The 12-hour label of entry b − 1 for b in 1..24; "" otherwise.
  static std::string Get12Hour(int b);
  void RevieTimeStartC10022() { isStartC10022 = true; }
  // Interface sound `index` after `time` seconds.
  void PlaySound(int index, float time);
  // The level id the clock was set up for (sun/moon music test).
  const std::string& levelName() const { return levelName_; }
  // Whether the last Init found an hour length to run by.
  bool runnable() const { return timeHourLength > 0; }

  // --- Template.
  eng::Ref<eng::Image> sunImage;
  eng::Ref<eng::Image> moonImage;
  eng::Ref<eng::Text> timeText;
  float minuteDay = 12;  // real-time minutes per game day
  eng::Ref<eng::Text> nowHour;
  eng::Ref<ReviveDead> reviveDead;
  eng::Ref<LevelOptions> options;

  // A start hour 0 to 23 that replaces the light system's (a testing aid);
  // -1 keeps the light system's.
  int startHourOverride = -1;

  // --- Run time.
  float timeHourLength = 0;
  int hour = 0;
  int dayNumber = 0;
  int sumTime = 0;
  float time = 0;
  int sunAirdropTime = 0;
  bool isStart = false;
  eng::Ref<EnemyFactoryManager> enemyFactoryMgr;
  eng::Ref<PropFactoryManager> propFactoryMgr;
  eng::Ref<OilFactoryManager> oilFactoryMgr;
  eng::Ref<SupplyFactory> supplyFactoryMgr;
  eng::Ref<TrapFactoryManager> trapFactoryMgr;
  int upLevelTime = 0;
  int level = 0;
  bool isStartC10022 = false;
  int hourC10022 = 0;
  int supplyTime = 0;
  bool netNextHour = false;
  bool nearAirdropSuply = false;
  BossChallenge bc;
  BossChallengeMonsters bcm;
  float bossLevelTimeDelta = 0;
  eng::Ref<TimeLightSystem> lightSystem;

 protected:
  void addEventListener() override;
  void removeEventListener() override;

  // The calls into the wired spawners; each does nothing for a spawner that
  // is not wired. Virtual so that a test clock can stand in for them.
  virtual void EnemyPass(int h);
  virtual void AirdropWave(int h);
  virtual void DailyStep(int day, bool odds);
  virtual void PropPass(int h);
  virtual void OilPass();
  virtual void TrapPass();
  virtual bool AirdropAllowed();
  virtual bool Airdrop(int failed, bool nearDrop);
  virtual void BossBatch();
  virtual void BossArrives();
  virtual int DrawAirdropWait();  // 1 to 3 hours

 private:
  // True when an hour is due this step (survival and defence rules).
  bool HourDue();
  void SurvivalTick();
  void DefenceTick();
  void FilmTick();
  void BossTick();
  void NewDay(bool odds);
  void CountHour();  // sumTime, the hour's log line, the labels
  void RedrawLabels();
  void ReviveRearm();
  void SunState();
  void MoonState();
  void FirstSunOrMoon();
  bool HasDayMusic() const;
  void LogHour() const;

  std::string levelName_;
};
