/*
 * Reads and writes the player's gold, gems, money task and rewarded-video counters as single keys
 * of the preference store. The purse is read from the store on each call and clamped on both
 * reading and writing. The money task and the video counters are each loaded as a whole on first
 * access or by InitRecorderData; from then on getters answer from that copy, and setters change
 * the copy and then its key. A setter must fetch the copy before it writes, because a load can
 * itself write default values to the same keys.
 */
#include "app/data/recorder_center.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_datetime_util.h"
#include "foundation/kv_event_center.h"

namespace {

// Sums and differences are formed in 64 bits, so a large amount cannot wrap
// round past the cap or below zero.
int Clamped(std::int64_t value, int cap) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, cap)); }

}  // namespace

eng::Prefs& RecorderCenter::Store() { return eng::Engine::Current().prefs(); }

int RecorderCenter::GetInt(std::string_view key, int val) const { return Store().GetInt(key, val); }

void RecorderCenter::SetInt(std::string_view key, int val) { Store().SetInt(key, val); }

// A key not yet stored counts as 0, so the first call stores 1.
void RecorderCenter::IncreaseInt(std::string_view key) {
  const int value = GetInt(key, 0);
  SetInt(key, value == std::numeric_limits<int>::max() ? value : value + 1);
}

std::string RecorderCenter::GetString(std::string_view key, std::string_view defVal) const {
  return Store().GetString(key, defVal);
}

void RecorderCenter::SetString(std::string_view key, std::string_view val) { Store().SetString(key, val); }

void RecorderCenter::DeleteString(std::string_view key) { Store().DeleteKey(key); }

// --- Purse ------------------------------------------------------------------

int RecorderCenter::GetGold() const { return Clamped(GetInt(Consts::S_Gold, 0), kMaxGold); }

// A num of 0 or less is enough with any balance, since the balance read is never below 0; the
// 64-bit difference keeps even the smallest int from overflowing.
bool RecorderCenter::IsGoldEnough(int num) const { return std::int64_t{GetGold()} - num >= 0; }

// With 209,999,990 held, adding 20 stores 210,000,000 and the other 10 are dropped.
void RecorderCenter::AddGold(int num) { SetInt(Consts::S_Gold, Clamped(std::int64_t{GetGold()} + num, kMaxGold)); }

// A price above the balance is not refused: 30 held less 50 stores 0, so a caller that must not
// undercharge asks IsGoldEnough first.
void RecorderCenter::SubGold(int num) { SetInt(Consts::S_Gold, Clamped(std::int64_t{GetGold()} - num, kMaxGold)); }

int RecorderCenter::GetGem() const { return Clamped(GetInt(Consts::S_Gem, 0), kMaxGem); }

bool RecorderCenter::IsGemEngouh(int num) const { return std::int64_t{GetGem()} - num >= 0; }

void RecorderCenter::AddGem(int num) { SetInt(Consts::S_Gem, Clamped(std::int64_t{GetGem()} + num, kMaxGem)); }

void RecorderCenter::SubGem(int num) { SetInt(Consts::S_Gem, Clamped(std::int64_t{GetGem()} - num, kMaxGem)); }

// --- Money task ---------------------------------------------------------------

void RecorderCenter::InitMoneyTaskItem(std::string_view /*data*/) {
  const std::string name = GetString(Consts::S_MoneyTaskTargetName, "");
  MoneyTaskItem item;
  // The target names the monster's model and icon: a stored name the tables
  // do not know (a damaged or edited save) must not reach the resources.
  const DataCenter& data = DataCenter::Instance();
  // The name is looked up only once DataInited is set; before that it is accepted as stored, and a
  // later call can still replace it.
  const bool unknown = !name.empty() && data.DataInited && !data.IsMonsterConfigured(name);
  if (unknown) {
    eng::Log::Error("The stored money task names the monster \"" + name +
                    "\", which is not configured; the first money task replaces it");
  }
  // The kills made and the update count keep their default of 0 here, so progress on a rejected
  // task does not carry over to the new one.
  if (name.empty() || unknown) {
    item.MoneyTaskTargetName = std::string(kFirstMoneyTaskTarget);
    item.MoneyTaskTargetNumber = kFirstMoneyTaskKills;
    item.MoneyTaskMoneyNumber = kFirstMoneyTaskReward;
  } else {
    item.MoneyTaskTargetName = name;
    item.MoneyTaskTargetNumber = GetInt(Consts::S_MoneyTaskTargetNumber, 0);
    item.MoneyTaskMoneyNumber = GetInt(Consts::S_MoneyTaskMoneyNumber, 0);
    item.MoneyTaskTargetRate = GetInt(Consts::S_MoneyTaskTargetRate, 0);
    item.MoneyTaskUpdateTimes = GetInt(Consts::S_MoneyTaskUpdateTimes, 0);
  }
  // StoreMoneyTask reads the optional, so it has to be filled first. Writing back also stores the
  // first task's name, which the next load then finds instead of an empty one.
  curMoneyTaskItem = std::move(item);
  StoreMoneyTask();
}

MoneyTaskItem& RecorderCenter::MoneyTask() {
  if (!curMoneyTaskItem) InitMoneyTaskItem();
  return *curMoneyTaskItem;
}

void RecorderCenter::StoreMoneyTask() {
  const MoneyTaskItem& item = *curMoneyTaskItem;
  SetString(Consts::S_MoneyTaskTargetName, item.MoneyTaskTargetName);
  SetInt(Consts::S_MoneyTaskTargetNumber, item.MoneyTaskTargetNumber);
  SetInt(Consts::S_MoneyTaskMoneyNumber, item.MoneyTaskMoneyNumber);
  SetInt(Consts::S_MoneyTaskTargetRate, item.MoneyTaskTargetRate);
  SetInt(Consts::S_MoneyTaskUpdateTimes, item.MoneyTaskUpdateTimes);
}

std::string RecorderCenter::GetMoneyTaskTargetName() { return MoneyTask().MoneyTaskTargetName; }

void RecorderCenter::SetMoneyTaskTargetName(std::string_view name) {
  MoneyTask().MoneyTaskTargetName = std::string(name);
  SetString(Consts::S_MoneyTaskTargetName, name);
}

int RecorderCenter::GetMoneyTaskTargetNumber() { return MoneyTask().MoneyTaskTargetNumber; }

void RecorderCenter::SetMoneyTaskTargetNumber(int val) {
  // On a first access MoneyTask loads the task and writes back all five keys. Were a val of 50
  // stored before that, an empty store would have it overwritten with 30, while the copy then took
  // 50.
  MoneyTask().MoneyTaskTargetNumber = val;
  SetInt(Consts::S_MoneyTaskTargetNumber, val);
}

int RecorderCenter::GetMoneyTaskTargetRate() { return MoneyTask().MoneyTaskTargetRate; }

void RecorderCenter::SetMoneyTaskTargetRate(int val) {
  MoneyTask().MoneyTaskTargetRate = val;
  SetInt(Consts::S_MoneyTaskTargetRate, val);
}

void RecorderCenter::IncreaseMoneyTaskTargetRate() {
  const int rate = MoneyTask().MoneyTaskTargetRate;
  // The count is not compared with the kills required and can pass them; going through the setter
  // keeps copy and key equal.
  SetMoneyTaskTargetRate(rate == std::numeric_limits<int>::max() ? rate : rate + 1);
}

int RecorderCenter::GetMoneyTaskMoneyNumber() { return MoneyTask().MoneyTaskMoneyNumber; }

void RecorderCenter::SetMoneyTaskMoneyNumber(int val) {
  MoneyTask().MoneyTaskMoneyNumber = val;
  SetInt(Consts::S_MoneyTaskMoneyNumber, val);
}

int RecorderCenter::GetMoneyTaskUpdateTimes() { return MoneyTask().MoneyTaskUpdateTimes; }

void RecorderCenter::SetMoneyTaskUpdateTimes(int val) {
  MoneyTask().MoneyTaskUpdateTimes = val;
  SetInt(Consts::S_MoneyTaskUpdateTimes, val);
}

// --- Rewarded-video counters --------------------------------------------------

void RecorderCenter::initLookAdData() {
  LookAdData data;
  // Hour, Minute and Date are taken as stored even on a new day; only the three counters are
  // renewed below.
  data.Hour = GetInt(Consts::LookAdHour, 0);
  data.Minute = GetInt(Consts::LookAdMin, 0);
  data.Date = GetString(Consts::S_PlayGameDate, "");
  // The date is written by the ad screen when it checks the cool-down, not
  // here: until it has done so once, every start counts as a new day.
  if (data.Date != KvDateTimeUtil::Instance().GetTodayDate()) {
    data.TodayTimes = kAdsPerDay;
    data.TodayTaskAdTimes = kTaskRefreshAdsPerDay;
    data.LookAdTimeCd = 0;
    SetInt(Consts::S_LookAdTimesToday, data.TodayTimes);
    SetInt(Consts::S_LookADTaskUpdateToady, data.TodayTaskAdTimes);
    SetInt(Consts::S_LookAdTimesCD, data.LookAdTimeCd);
  } else {
    // A missing allowance key counts as a full day's allowance. A stored value is used unchanged,
    // so 3 videos left are still 3 after a restart on the same day.
    data.TodayTimes = GetInt(Consts::S_LookAdTimesToday, kAdsPerDay);
    data.TodayTaskAdTimes = GetInt(Consts::S_LookADTaskUpdateToady, kTaskRefreshAdsPerDay);
    data.LookAdTimeCd = GetInt(Consts::S_LookAdTimesCD, 0);
  }
  lookAdData = std::move(data);
}

LookAdData& RecorderCenter::AdData() {
  if (!lookAdData) initLookAdData();
  return *lookAdData;
}

int RecorderCenter::GetLookAdTodayTimes() { return AdData().TodayTimes; }

void RecorderCenter::SetLookAdTodayTimes(int t) {
  AdData().TodayTimes = t;
  SetInt(Consts::S_LookAdTimesToday, t);
}

int RecorderCenter::GetLookAdTodayTaskTimes() { return AdData().TodayTaskAdTimes; }

void RecorderCenter::SetLookAdTodayTaskTimes(int t) {
  AdData().TodayTaskAdTimes = t;
  SetInt(Consts::S_LookADTaskUpdateToady, t);
}

int RecorderCenter::GetLookAdTimeCd() { return AdData().LookAdTimeCd; }

void RecorderCenter::SetLookAdTimeCd(int t) {
  AdData().LookAdTimeCd = t;
  SetInt(Consts::S_LookAdTimesCD, t);
}

int RecorderCenter::GetLookAdHour() { return AdData().Hour; }

void RecorderCenter::SetLookAdHour(int h) {
  AdData().Hour = h;
  SetInt(Consts::LookAdHour, h);
}

int RecorderCenter::GetLookAdMinute() { return AdData().Minute; }

void RecorderCenter::SetLookAdMinute(int m) {
  AdData().Minute = m;
  SetInt(Consts::LookAdMin, m);
}

std::string RecorderCenter::GetLookAdDate() { return AdData().Date; }

void RecorderCenter::SetLookAdDate(std::string_view d) {
  // The old date must be loaded first: with today's date already stored, a first load here would
  // see no new day and keep the earlier day's counters instead of renewing them.
  AdData().Date = std::string(d);
  SetString(Consts::S_PlayGameDate, d);
}

// --- Try-use and start-up -----------------------------------------------------

bool RecorderCenter::IsInTryUse(std::string_view name) const {
  // Before the first AddTryUse there is no list, and no name matches.
  return tryUseList && std::find(tryUseList->begin(), tryUseList->end(), name) != tryUseList->end();
}

void RecorderCenter::AddTryUse(std::string_view name) {
  if (!tryUseList) tryUseList.emplace();
  tryUseList->emplace_back(name);
}

void RecorderCenter::InitRecorderData() {
  InitMoneyTaskItem();
  initLookAdData();
  // Set before the event goes out, so a handler finds both records loaded and the flag true.
  inited = true;
  KvEventCenter::Instance().SendEvent(ev::OnUserDataInited);
}
