// The sound manager, as far as the start-up and the lower subsystems need it
// today: the configured sounds keyed by id, the fixed fight sounds, and the
// play calls with their "not configured" report. Nothing sounds yet; the
// sources, pools and interface sounds come with the audio subsystem, which
// replaces this file without touching its callers.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/game_enums.h"
#include "app/data/media_records.h"
#include "engine/core/math.h"
#include "foundation/kv_singleton.h"

class AudioMgr : public KvSingleton<AudioMgr> {
 public:
  // Once, from the launcher before the data centre loads: registers the
  // fight-scene listeners and the reading of the sounds (once per process,
  // however often it runs). The configured sounds come from the data
  // centre's "Configs/Audios" rows, read at once when they are loaded and
  // again whenever "OnDataInited" is raised.
  void Init() override;

  // With the sound option on, an id that is not configured writes
  // "Audio not config " + id to the log and plays nothing.
  void PlayAudio(std::string_view audioId, const eng::Vector3& pos);
  // One id of the list, chosen at random; nothing for an empty list.
  void PlayAudioByRandom(const std::vector<std::string>& audioList, const eng::Vector3& pos);
  void StopAudio(std::string_view name);
  void PlayFightSound(FightSound id, const eng::Vector3& pos);
  void PlayHitRoleSound(std::string_view roleCode, const eng::Vector3& pos);
  void PlayHiEffectSound(const eng::Vector3& pos);
  void PlayWeaponEquipSound(std::string_view weaponName, const eng::Vector3& pos);
  void PlayWeaponReloadSound(std::string_view weaponName, const eng::Vector3& pos);
  void PlayUISound(int index, float deleyTime);

  std::map<std::string, AudioCfg, std::less<>> audioCfgDic;
  std::map<FightSound, std::string> fightSoundNameDic;

 private:
  void eh_dataInited();
  void eh_enterFightingScene();
  void eh_leaveFightingScene();
  static bool SoundOn();

  bool listening_ = false;
};
