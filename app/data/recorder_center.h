// Typed access to the stored records in the engine's preference store, the
// purse, the money task and the daily rewarded-video counters. Every set is
// written through at once; the money task and the counters are also cached
// here. The store is the current engine's, looked up on every call, so a
// test may swap it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/recorder_records.h"
#include "foundation/kv_singleton.h"

namespace eng {
class Prefs;
}

class RecorderCenter : public KvSingleton<RecorderCenter> {
 public:
  static constexpr int kMaxGold = 210'000'000;
  static constexpr int kMaxGem = 999'999;
  // The first money task, given on a first start and whenever the stored one is unusable.
  static constexpr std::string_view kFirstMoneyTaskTarget = "30001";
  static constexpr int kFirstMoneyTaskKills = 30;
  static constexpr int kFirstMoneyTaskReward = 30;
  // Daily rewarded-video allowance.
  static constexpr int kAdsPerDay = 10;
  static constexpr int kTaskRefreshAdsPerDay = 1;

  // The game uses Instance(); an accessor of its own is for tests only.
  RecorderCenter() = default;

  // --- Plain access.
  int GetInt(std::string_view key, int val) const;
  void SetInt(std::string_view key, int val);
  // Stops at the largest int instead of wrapping round.
  void IncreaseInt(std::string_view key);
  std::string GetString(std::string_view key, std::string_view defVal) const;
  void SetString(std::string_view key, std::string_view val);
  // Removes the key, whatever its type.
  void DeleteString(std::string_view key);

  // --- The purse: gold stays within 0 to 210,000,000 and gems within 0 to
  // 999,999, whatever is added or taken (negative amounts included) and
  // whatever a damaged save holds. None of these raises an event.
  int GetGold() const;
  bool IsGoldEnough(int num) const;
  void AddGold(int num);
  void SubGold(int num);
  int GetGem() const;
  bool IsGemEngouh(int num) const;
  void AddGem(int num);
  void SubGem(int num);

  // --- The money task; loaded on first use.
  std::string GetMoneyTaskTargetName();
  void SetMoneyTaskTargetName(std::string_view name);
  int GetMoneyTaskTargetNumber();
  void SetMoneyTaskTargetNumber(int val);
  int GetMoneyTaskTargetRate();
  void SetMoneyTaskTargetRate(int val);
  void IncreaseMoneyTaskTargetRate();
  int GetMoneyTaskMoneyNumber();
  void SetMoneyTaskMoneyNumber(int val);
  int GetMoneyTaskUpdateTimes();
  void SetMoneyTaskUpdateTimes(int val);

  // --- The rewarded-video counters; loaded on first use when
  // InitRecorderData has not run yet.
  int GetLookAdTodayTimes();
  void SetLookAdTodayTimes(int t);
  int GetLookAdTodayTaskTimes();
  void SetLookAdTodayTaskTimes(int t);
  int GetLookAdTimeCd();
  void SetLookAdTimeCd(int t);
  int GetLookAdHour();
  void SetLookAdHour(int h);
  int GetLookAdMinute();
  void SetLookAdMinute(int m);
  std::string GetLookAdDate();
  void SetLookAdDate(std::string_view d);

  // --- Roles and weapons tried after a rewarded video, for this run only.
  bool IsInTryUse(std::string_view name) const;
  void AddTryUse(std::string_view name);

  // --- Start-up: loads the money task and the counters, then raises "OnUserDataInited".
  void InitRecorderData();
  // `data` is not used.
  void InitMoneyTaskItem(std::string_view data = {});
  // A new calendar day (or a first run) renews the daily counters.
  void initLookAdData();

  std::optional<MoneyTaskItem> curMoneyTaskItem;
  std::optional<LookAdData> lookAdData;
  std::optional<std::vector<std::string>> tryUseList;

 private:
  static eng::Prefs& Store();
  MoneyTaskItem& MoneyTask();
  LookAdData& AdData();
  void StoreMoneyTask();
};
