// The persistent host "GlobalCoroutine": code that has no scene object of its
// own runs its timed sequences on it (StartSequence), and it writes the
// channelled diagnostic log gated by the switches of the text asset "LogCfg".
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

class KvGlobalScript : public eng::Component {
 public:
  // The host, made on first use (and again after it was destroyed) as a new
  // persistent object "GlobalCoroutine" that survives scene changes.
  static KvGlobalScript& s_Singleton();

  // Writes "<yyyy-MM-dd HH:mm:ss.fff>: <index> <logMsg>" at information level
  // when channel `index` is on; nothing otherwise.
  void PrintLog(std::string_view logMsg, int index) const;

  void Awake() override;

  // Channel k is on when item k of "LogCfg" is exactly "1". Keys are the
  // channels 0..n-1 of the n items, so the map is held densely; a channel at
  // or beyond the end has no entry and is off.
  std::vector<bool> logFlagDic;

 private:
  void ReadLogCfg();

  static eng::Ref<KvGlobalScript> singleton;
  // Whether "LogCfg" was read: a host made while the engine builds a template
  // or scene wakes only when that construction ends, and s_Singleton must
  // hand out a host with its switches set.
  bool flagsRead_ = false;
};
