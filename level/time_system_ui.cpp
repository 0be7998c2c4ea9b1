/*
 * Turns fixed-step time into game hours and lets each hour drive the level. Init sets the hour
 * length, light and start hour, InitEnemyFactory wires the spawners, StartTime makes the opening
 * passes, and StartTime2 lets the clock run. FixedUpdate then picks a tick by game mode; when an
 * hour is due, the tick advances hour, redraws the labels and calls the spawners through small
 * wrappers that skip a missing factory. In survival and defence a network client measures no time
 * itself but advances when netNextHour is set. hour wraps after 23, while sumTime keeps growing.
 */
#include "level/time_system_ui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "effects/audio_mgr.h"
#include "effects/time_light_system.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/level_options.h"
#include "hud/revive_dead.h"
#include "level/enemy_factory_manager.h"
#include "level/oil_factory_manager.h"
#include "level/prop_factory_manager.h"
#include "level/supply_factory.h"
#include "level/trap_factory_manager.h"

const std::array<const char*, 24> TimeSystemUI::k12HourLabels{
    "12:00 a.m", "01:00 a.m", "02:00 a.m", "03:00 a.m", "04:00 a.m", "05:00 a.m", "06:00 a.m", "07:00 a.m",
    "08:00 a.m", "09:00 a.m", "10:00 a.m", "11:00 a.m", "12:00 p.m", "01:00 p.m", "02:00 p.m", "03:00 p.m",
    "04:00 p.m", "05:00 p.m", "06:00 p.m", "07:00 p.m", "08:00 p.m", "09:00 p.m", "10:00 p.m", "11:00 p.m"};

namespace {

// Hour 5 is odd and neither 12 nor 23: the start passes make ordinary and
// special enemies only.
constexpr int kStartPassHour = 5;
constexpr int kStartEnemyPasses = 3;
constexpr int kAirdropWavePasses = 3;

GameArgs& Args() { return DataCenter::Instance().m_GameArgs; }

// Both IsClient and IsHost are false outside a network game, so there the clock measures its own
// time and sends no hour event.
bool IsClient() {
  const FightingNetworking& net = FightingNetworking::Instance();
  return net.isUnet && !net.isServer;
}

bool IsHost() {
  const FightingNetworking& net = FightingNetworking::Instance();
  return net.isUnet && net.isServer;
}

bool IsDay(int h) { return h >= 8 && h <= 19; }

}  // namespace

void TimeSystemUI::addEventListener() {
  KvEventCenter::Instance().AddListener(ev::TimeSystemUI_ResTime, this, &TimeSystemUI::ResTime);
}

void TimeSystemUI::removeEventListener() {
  KvEventCenter::Instance().RemoveListener(ev::TimeSystemUI_ResTime, this, &TimeSystemUI::ResTime);
}

void TimeSystemUI::Init(const std::string& secenXmlName, UILevel*) {
  levelName_ = secenXmlName;
  supplyTime = 0;
  isStart = false;
  dayNumber = 0;
  Args().GameDay = 0;
  sumTime = 0;
  time = 0;
  netNextHour = false;
  if (std::isfinite(minuteDay) && minuteDay > 0) {
    // For example, a minuteDay of 12 gives 12 * 60 / 24 = 30 s to the hour.
    timeHourLength = minuteDay * 60.0f / 24.0f;
  } else {
    // An hour of no length would tick every step; the clock stands instead.
    eng::Log::Error("TimeSystemUI: minuteDay " + std::to_string(minuteDay) +
                    " is not above 0; the clock stands still");
    timeHourLength = 0;
  }
  if (nowHour) nowHour->SetText("0H");
  upLevelTime = 0;
  level = 0;
  if (secenXmlName == "1000") return;  // the tutorial has no light system and keeps its hour

  const std::string path = "Environment/TimeLightSystem/" + secenXmlName + "TimeLightSystem";
  if (const auto tmpl = eng::LoadTemplate(path)) {
    eng::Object& go = eng::Instantiate(*tmpl, eng::Vector3{0, 0, 0}, eng::kIdentity);
    lightSystem = go.GetComponent<TimeLightSystem>();
    // A clock told to start at another hour starts the light at that hour's
    // preset at once, as the level's own start hour is.
    if (lightSystem && startHourOverride >= 0 && startHourOverride <= 23) {
      lightSystem->StartTimeHours = startHourOverride;
      lightSystem->StartLightInide = TimeLightSystem::kHourPresets[static_cast<std::size_t>(startHourOverride)];
    }
    if (lightSystem)
      hour = lightSystem->Init(timeHourLength);
    else
      eng::Log::Error("TimeSystemUI: the template \"" + path + "\" has no TimeLightSystem; the light stays as it is");
  }
  // Repeated outside the light code, so that a level without a light template, or whose light
  // returned another hour, still starts at the override.
  if (startHourOverride >= 0 && startHourOverride <= 23) hour = startHourOverride;
  hour = std::clamp(hour, 0, 23);
  isStartC10022 = false;
  hourC10022 = 0;
}

// The overloads with five, four and three factories form a chain: each stores what the next one
// does not take and passes the rest on.
EnemyFactoryManager* TimeSystemUI::InitEnemyFactory(EnemyFactoryManager* mefm, PropFactoryManager* mpfm,
                                                    OilFactoryManager* mofm, SupplyFactory* msf,
                                                    TrapFactoryManager* tfm) {
  trapFactoryMgr = tfm;
  return InitEnemyFactory(mefm, mpfm, mofm, msf);
}

EnemyFactoryManager* TimeSystemUI::InitEnemyFactory(OilFactoryManager* mofm, TrapFactoryManager* tfm) {
  oilFactoryMgr = mofm;
  trapFactoryMgr = tfm;
  return enemyFactoryMgr.get();
}

EnemyFactoryManager* TimeSystemUI::InitEnemyFactory(EnemyFactoryManager* mefm, PropFactoryManager* mpfm,
                                                    OilFactoryManager* mofm, SupplyFactory* msf) {
  supplyFactoryMgr = msf;
  return InitEnemyFactory(mefm, mpfm, mofm);
}

EnemyFactoryManager* TimeSystemUI::InitEnemyFactory(EnemyFactoryManager* mefm, PropFactoryManager* mpfm,
                                                    OilFactoryManager* mofm) {
  enemyFactoryMgr = mefm;
  propFactoryMgr = mpfm;
  oilFactoryMgr = mofm;
  return mefm;
}

void TimeSystemUI::StartTime(const std::string& XmlName) {
  // Three level names skip the general pass. Net2004 then gets oil and traps alone, while Net1004
  // adds traps to the general pass.
  if (XmlName != "1000" && XmlName != "2001" && XmlName != "Net2004") {
    for (int i = 0; i < kStartEnemyPasses; ++i) EnemyPass(kStartPassHour);
    PropPass(hour);
    OilPass();
    if (XmlName == "Net1004") {
      TrapPass();
      nearAirdropSuply = true;
    }
    // A wait of one is used up by the first hour, so in survival the first crate is tried on the
    // first tick that allows drops.
    sunAirdropTime = 1;
    eng::Log::Info("Start pass " + XmlName + ": hour " + std::to_string(hour));
  }
  if (XmlName == "Net2004") {
    OilPass();
    TrapPass();
    eng::Log::Info("Start pass " + XmlName + ": hour " + std::to_string(hour));
  }
  FirstSunOrMoon();
}

void TimeSystemUI::StartTime2() {
  // A start while it runs already is no new start: one line per start.
  const bool wasRunning = Args().isStart && isStart;
  Args().isStart = true;
  // FixedUpdate needs both flags, while StopTime and ResTime change only this one, so ResTime
  // alone does not set the clock going while the shared flag is off.
  isStart = true;
  RedrawLabels();
  if (!wasRunning) eng::Log::Info("Clock started: hour " + std::to_string(hour));
}

void TimeSystemUI::StopTime() {
  if (isStart) eng::Log::Info("Clock stopped: hour " + std::to_string(hour));
  isStart = false;
}

void TimeSystemUI::ResTime() {
  if (!isStart) eng::Log::Info("Clock runs again: hour " + std::to_string(hour));
  isStart = true;
}

void TimeSystemUI::SetBossLevel() {
  if (Args().Mode != GameMode::BossChallenge) return;
  const DataCenter& data = DataCenter::Instance();
  const std::string& id = data.m_UserArgs.levelXmlName;
  const auto row = data.BossChallengeDic.find(id);
  const auto batch = data.BcmDic.find(id);
  if (row == data.BossChallengeDic.end() || batch == data.BcmDic.end()) {
    eng::Log::Error("TimeSystemUI: the boss challenge \"" + id + "\" has no " +
                    (row == data.BossChallengeDic.end() ? "BossChallenge" : "BossChallengeMonsters") +
                    " row; no monster batches come");
    bc = {};
    bcm = {};
    bossLevelTimeDelta = 0;
  } else {
    bc = row->second;
    bcm = batch->second;
    bossLevelTimeDelta = bcm.Cd;
    // Written as a negation so that a Cd that is not a number is caught as well; a plain <= 0
    // would let it through.
    if (!(bcm.Cd > 0))
      eng::Log::Error("TimeSystemUI: the boss challenge \"" + id + "\" has a batch time Cd of " +
                      std::to_string(bcm.Cd) + " s; no monster batches come");
  }
  PropPass(hour);
}

void TimeSystemUI::StartBossLevelTime() { FirstSunOrMoon(); }

void TimeSystemUI::CreateFirstMonsterWave() {
  BossBatch();
  BossArrives();
}

std::string TimeSystemUI::Get12Hour(int b) {
  // b runs from 1 to 24, one above the hour: hour 13 is passed as 14 and reads "01:00 p.m".
  if (b < 1 || b > 24) return "";
  return k12HourLabels[static_cast<std::size_t>(b - 1)];
}

void TimeSystemUI::PlaySound(int index, float delay) { AudioMgr::Instance().PlayUISound(index, delay); }

// --- The ticks.

void TimeSystemUI::FixedUpdate() {
  if (!Args().isStart || !isStart || !runnable()) return;
  switch (Args().Mode) {
    case GameMode::Defense:
    case GameMode::Wifi_Defense:
      DefenceTick();
      break;
    case GameMode::Survival:
    case GameMode::Wifi_Survival:
      SurvivalTick();
      break;
    case GameMode::Film:
      FilmTick();
      break;
    case GameMode::BossChallenge:
      BossTick();
      break;
    case GameMode::Wifi:
      break;
  }
}

// Reports a due hour and advances hour by one, which can leave it at 24 for the caller to wrap.
// Callers must also set time back to 0, or the next step would count another hour.
bool TimeSystemUI::HourDue() {
  if (!IsClient()) time += eng::Time::deltaTime();
  if (time < timeHourLength && !netNextHour) return false;
  netNextHour = false;
  ++hour;
  if (IsHost()) KvEventCenter::Instance().SendEvent(ev::net_NextHour);
  return true;
}

void TimeSystemUI::SurvivalTick() {
  if (!HourDue()) return;
  if (hour > 23) NewDay(true);
  CountHour();
  // With a wait of 2 the drop is tried on the second allowed hour; hours in which isDrop is false
  // don't shorten it.
  if (AirdropAllowed()) sunAirdropTime = std::max(0, sunAirdropTime - 1);
  // Three cases: a wait left or no drop allowed gives the ordinary enemies; a drop that succeeds
  // brings three waves in place of the ordinary pass and draws a new wait; a drop that fails keeps
  // the wait at 0, so the next allowed hour tries again with supplyTime one higher.
  if (sunAirdropTime != 0 || !AirdropAllowed()) {
    EnemyPass(hour);
  } else if (Airdrop(supplyTime, nearAirdropSuply)) {
    supplyTime = 0;
    Airdrop(0, false);  // a second crate when one is free; its outcome changes nothing
    for (int i = 0; i < kAirdropWavePasses; ++i) AirdropWave(hour);
    sunAirdropTime = DrawAirdropWait();
  } else {
    ++supplyTime;
    EnemyPass(hour);
  }
  if (hour == 23) PropPass(23);
  if (hour == 1 || hour == 8 || hour == 16) OilPass();
  ++upLevelTime;
  // Once the cap on level is reached, the counter is no longer reset and runs past kLevelUpHours,
  // so the equality stops matching.
  if (upLevelTime == kLevelUpHours && level <= kMaxLevelUps - 1) {
    KvEventCenter::Instance().SendEvent(ev::ShowLevelup);
    upLevelTime = 0;
    ++level;
  }
  ReviveRearm();
  time = 0;
}

void TimeSystemUI::DefenceTick() {
  if (!HourDue()) return;
  // Wraps without NewDay, so the day count and the factories' daily steps stay still in this mode.
  if (hour > 23) hour = 0;
  CountHour();
  ReviveRearm();
  // In network defence, traps and oil take turns every three hours: traps at 2, oil at 5, traps at
  // 8 and so on.
  if (FightingNetworking::Instance().isUnet) {
    if (hour == 2 || hour == 8 || hour == 14 || hour == 20) TrapPass();
    if (hour == 5 || hour == 11 || hour == 17 || hour == 23) OilPass();
  }
  time = 0;
}

void TimeSystemUI::FilmTick() {
  // Film time is measured here without HourDue, so this tick neither waits for netNextHour nor
  // sends net_NextHour.
  time += eng::Time::deltaTime();
  if (time < timeHourLength) return;
  hour = hour >= 23 ? 0 : hour + 1;
  ++sumTime;
  LogHour();
  KvEventCenter::Instance().SendEvent(ev::UpdateTime_0i, sumTime);
  RedrawLabels();
  ReviveRearm();
  time = 0;
}

// Two timers run here: the hour clock, and the batch countdown, which moves on each step whether
// or not an hour is due.
void TimeSystemUI::BossTick() {
  const float step = eng::Time::deltaTime();
  time += step;
  if (time >= timeHourLength) {
    ++hour;
    if (hour > 23) NewDay(false);  // no difficulty step in a boss challenge
    CountHour();
    if (hour % 4 == 0) PropPass(hour);
    if (hour == 1 || hour == 8 || hour == 16) OilPass();
    ReviveRearm();
    time = 0;
  }
  // A challenge without a batch row, or with a batch time not above 0,
  // sends no batches (one every step would flood the level).
  if (!(bcm.Cd > 0)) return;
  bossLevelTimeDelta -= step;
  if (bossLevelTimeDelta <= 0) {
    // Set back to the full Cd rather than increased by it, so the overshoot is dropped: with a Cd
    // of 10, a batch sent at -0.01 is followed by another full 10 s.
    bossLevelTimeDelta = bcm.Cd;
    BossBatch();
  }
}

void TimeSystemUI::NewDay(bool odds) {
  hour = 0;
  ++dayNumber;
  Args().GameDay = dayNumber;
  eng::Log::Info("Day " + std::to_string(dayNumber));
  DailyStep(dayNumber, odds);
}

void TimeSystemUI::CountHour() {
  ++sumTime;
  LogHour();
  RedrawLabels();
}

// --- Labels, sun and moon.

void TimeSystemUI::RedrawLabels() {
  // The switch comes on the exact hour, so a level starting at another hour needs FirstSunOrMoon
  // for its first state.
  if (hour == kSunHour) SunState();
  if (hour == kMoonHour) MoonState();
  if (lightSystem) lightSystem->ChangeEnvironmentLight(hour);
  if (nowHour) nowHour->SetText(std::to_string(sumTime) + "H");
  if (timeText) timeText->SetText(Get12Hour(hour + 1));
}

void TimeSystemUI::FirstSunOrMoon() {
  if (IsDay(hour))
    SunState();
  else
    MoonState();
}

// A true result also means that options is set, which is why the callers use the pointer without a
// test of their own.
bool TimeSystemUI::HasDayMusic() const {
  const std::string& id = DataCenter::Instance().m_UserArgs.levelXmlName;
  return options && id != "2001" && id != "Net2004";
}

void TimeSystemUI::SunState() {
  if (moonImage) moonImage->object().SetActive(false);
  if (sunImage) sunImage->object().SetActive(true);
  Args().dayOrNight = DayType::Sun;
  if (HasDayMusic()) options->NightToDayMusic();
  KvEventCenter::Instance().SendEvent(ev::SunComing);
}

void TimeSystemUI::MoonState() {
  if (moonImage) moonImage->object().SetActive(true);
  if (sunImage) sunImage->object().SetActive(false);
  if (HasDayMusic()) options->DayToNightMusic();
  Args().dayOrNight = DayType::Moon;
  KvEventCenter::Instance().SendEvent(ev::MoonComing);
}

// Counts hours once isStartC10022 is set and calls ReviveC10022 on hour number kReviveRearmHours.
// With a length of 3, two ticks would bring the counter from 0 to 2 and the third would make the
// call.
void TimeSystemUI::ReviveRearm() {
  if (!isStartC10022) return;
  if (hourC10022 == kReviveRearmHours - 1) {
    hourC10022 = 0;
    isStartC10022 = false;
    if (reviveDead) reviveDead->ReviveC10022();
    return;
  }
  ++hourC10022;
}

void TimeSystemUI::LogHour() const {
  eng::Log::Info("Hour " + std::to_string(sumTime) + ": " + std::to_string(hour));
}

// --- The wired spawners.

void TimeSystemUI::EnemyPass(int h) {
  if (enemyFactoryMgr) enemyFactoryMgr->CreateEnemy(h);
}

void TimeSystemUI::AirdropWave(int h) {
  if (enemyFactoryMgr) enemyFactoryMgr->CreateEnemy2(h);
}

void TimeSystemUI::DailyStep(int day, bool odds) {
  if (odds && enemyFactoryMgr) enemyFactoryMgr->AddOdds(day);
  if (propFactoryMgr) propFactoryMgr->SudNumber(day);
}

void TimeSystemUI::PropPass(int h) {
  if (propFactoryMgr) propFactoryMgr->CreateProp(h);
}

void TimeSystemUI::OilPass() {
  if (oilFactoryMgr) oilFactoryMgr->CreatOil();
}

void TimeSystemUI::TrapPass() {
  // CreatTrap is a sequence, so it is started here and may go on after this method returns.
  if (trapFactoryMgr) StartSequence(trapFactoryMgr->CreatTrap());
}

bool TimeSystemUI::AirdropAllowed() { return supplyFactoryMgr && supplyFactoryMgr->isDrop(); }

bool TimeSystemUI::Airdrop(int failed, bool nearDrop) {
  return supplyFactoryMgr && supplyFactoryMgr->AirdropSuply(failed, nearDrop);
}

void TimeSystemUI::BossBatch() {
  // The name is empty after SetBossLevel found a row missing, and then nothing is asked of the
  // factory.
  if (enemyFactoryMgr && !bcm.MonsterName.empty()) enemyFactoryMgr->CreateBossLevelMonster(bcm.MonsterName, bcm.Number);
}

void TimeSystemUI::BossArrives() {
  if (enemyFactoryMgr && !bc.BossId.empty()) enemyFactoryMgr->CreateBossLevelBoss(bc.BossId);
}

// Range leaves out its upper bound, so the wait is 1, 2 or 3 allowed hours.
int TimeSystemUI::DrawAirdropWait() { return engine().random().Range(1, 4); }
