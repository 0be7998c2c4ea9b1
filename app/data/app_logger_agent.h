// The analytics facade: screens and gameplay report economy and navigation
// events here with the keys of AppLoggerKey. Reports go on to the analytics
// sink only while isAgentActive is set, and nothing sets it: InitAgent does
// nothing, so in the running game every report is accepted and dropped. The
// calls, keys and formats are fixed all the same, for the day it is switched on.
#pragma once

#include <string>
#include <string_view>

#include "foundation/kv_singleton.h"

class AppLoggerAgent : public KvSingleton<AppLoggerAgent> {
 public:
  // Does nothing; the application root calls it once at start.
  void InitAgent();

  // Most reports carry the player's progress key, read when they are sent.
  void OnUse(std::string_view item, int count);
  void OnReward(std::string_view item, int count);
  // `name` is the direction and currency: "+Gold", "-Gold", "+Gem", "-Gem".
  void OnBalance(std::string_view name, std::string_view item, int count);
  void OnExchange(std::string_view item, int count);
  void OnLevelUp(std::string_view name, std::string_view oldLevel, std::string_view newLevel);
  void OnPassFail(bool pass);
  void OnSubStart(std::string_view name);
  void OnSubEnd(std::string_view name);
  void OnCashBuy(std::string_view payService, std::string_view item, int count, float value);

  // Handlers that nothing registers on the hub.
  void eh_OnEnterFightScene();
  void eh_OnPickupGem(int gemNum);
  void eh_OnGoldIsStealByMonster(int goldNum);

  bool isAgentActive = false;
};
