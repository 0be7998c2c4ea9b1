// The one entry point through which gameplay plays its short sounds:
// - configured sounds by id ("Configs/Audios"), each a small pool of audio
//   sources made on demand from the sound template Path + Id, at most MaxNum
//   of them per id in a fight scene; a source whose clip has ended is the
//   next one played;
// - 44 fixed interface and item sounds, one source each, made on every
//   fight-scene entry and played by their UI sound index.
// The sources belong to the fight scene and die with it; the manager keeps
// references only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/game_enums.h"
#include "app/data/media_records.h"
#include "engine/audio/audio_source.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/core/transform.h"
#include "foundation/kv_singleton.h"

class AudioMgr : public KvSingleton<AudioMgr> {
 public:
  // Once, from the launcher before the data centre loads: registers the
  // fight-scene listeners and the reading of the sounds (once per process,
  // however often it runs). The configured sounds come from the data
  // centre's "Configs/Audios" rows, read at once when they are loaded and
  // again whenever "OnDataInited" is raised.
  void Init() override;
  // The same, with the configured sounds taken from `listAc` in list order
  // (the first row of an id wins; a row with a negative MaxNum is logged and
  // left out).
  void Init(const std::vector<AudioCfg>& listAc);

  // With the sound option on, an id that is not configured writes
  // "Audio not config " + id to the log and plays nothing. With every
  // source of the id playing and MaxNum of them made, the request is dropped.
  void PlayAudio(std::string_view audioId, const eng::Vector3& pos);
  // One id of the list, chosen at random; nothing for an empty list.
  void PlayAudioByRandom(const std::vector<std::string>& audioList, const eng::Vector3& pos);
  // Stops every source of the id, whatever the sound option.
  void StopAudio(std::string_view name);
  // Impact by surface: 0 flesh, 1 wall, 2 metal; any other plays nothing.
  void PlayHitSound(int hitType, const eng::Vector3& pos);
  void PlayFightSound(FightSound id, const eng::Vector3& pos);
  void PlayHitRoleSound(std::string_view roleCode, const eng::Vector3& pos);
  void PlayHiEffectSound(const eng::Vector3& pos);
  // Equipping cuts that weapon's reload sound.
  void PlayWeaponEquipSound(std::string_view weaponName, const eng::Vector3& pos);
  void PlayWeaponReloadSound(std::string_view weaponName, const eng::Vector3& pos);
  // The fixed source of the index after `deleyTime` seconds (restarting it
  // when it plays). An index that names no source is logged and plays nothing.
  void PlayUISound(int index, float deleyTime);
  // Index 1 stops the death countdown (index 18); other indices do nothing.
  void StopUISound(int index);

  // Hears each configured sound as it starts: its id and where it plays. A
  // testing aid listens (the hub spy); a listener whose target is gone is
  // dropped, and removing one that was never added does nothing.
  using PlayedListener = eng::Delegate<void(std::string_view audioId, const eng::Vector3& pos)>;
  void AddPlayedListener(PlayedListener listener);
  void RemovePlayedListener(const PlayedListener& listener);

  // The fixed source of a UI sound index; null for an index that names none
  // or before the fixed sources of the current fight scene were made.
  eng::AudioSource* UISource(int index) const;

  eng::Ref<eng::Transform> audioRootTr;
  std::map<std::string, AudioCfg, std::less<>> audioCfgDic;
  std::map<std::string, std::vector<eng::Ref<eng::AudioSource>>, std::less<>> inUseAudioSources;
  std::map<FightSound, std::string> fightSoundNameDic;

  eng::Ref<eng::AudioSource> autoMatInto, autoMatExit, ammoMax, shopBuy, pushGameInto, pushGameExit, openBigMap,
      closeBigMap, openLevelUp, upGps, upBattery, upAutoShop, upDefBuff, upOpenSupplyTime, upGrenade, openDead,
      onClickVido, taskLast, clearAccounts, faildAccounts, socreAni, timeTaskBegin, timeTaskClear, timeTaskFaild,
      timeTaskTime, newDate, supplyBengin, useFood, useDrink, usedrug, openLight, closeLight, faildAll, onClickAll,
      useGem, useGold, enemyComming, towerPowerUp, towerSpeedUp, towerRpeFinsh, filmKill, filmbox, filmRun,
      filmClear;

 private:
  void Listen();
  void SetConfig(const std::vector<AudioCfg>& rows);
  void eh_dataInited();
  void eh_enterFightingScene();
  void eh_leaveFightingScene();
  // Waits on the persistent host for the local player object; it reaches the
  // manager through Instance(), never a pointer kept across the waits.
  static eng::Sequence net_InitInstAudio();
  void MakeFixedSources();
  // Steps 2 to 6 of a play: the option is already tested.
  void PlayConfigured(std::string_view audioId, const eng::Vector3& pos);
  // A copy of the sound template at `path` under `parent`, and its source;
  // null (logged once per template and scene) when there is none.
  eng::AudioSource* MakeSource(const std::string& path, eng::Transform* parent);
  static bool SoundOn();
  void Play(eng::AudioSource& source, std::string_view audioId, const eng::Vector3& pos);

  bool listening_ = false;
  std::set<std::string, std::less<>> refused_;  // templates already reported in this scene
  std::vector<PlayedListener> played_;
};
