#include "effects/audio_mgr.h"

#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"

void AudioMgr::Init() {
  if (!listening_) {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::OnDataInited, this, &AudioMgr::eh_dataInited);
    hub.AddListener(ev::OnFightingSceneLoadOver, this, &AudioMgr::eh_enterFightingScene);
    hub.AddListener(ev::OnLeaveFightingScene, this, &AudioMgr::eh_leaveFightingScene);
    listening_ = true;
  }
  eh_dataInited();
  fightSoundNameDic = {
      {FightSound::Revive, "SFX_Battle_Revive_pfb"},
      {FightSound::Hunger1, "SFX_Battle_Hunger_Mild_pfb"},
      {FightSound::Hunger2, "SFX_Battle_Hunger_Severe_pfb"},
      {FightSound::EquipGrenade, "SFX_Weapon_Grenade_Equip_pfb"},
      {FightSound::GrowGreande, "SFX_Weapon_Grenade_Shoot_pfb"},
      {FightSound::CancelGrenade, "SFX_Weapon_Grenade_Cancel_pfb"},
      {FightSound::BatteryPickup, "SFX_Loot_BatteryPickup_pfb"},
      {FightSound::CanPickup, "SFX_Loot_CanPickup_pfb"},
      {FightSound::DrugPickup, "SFX_Loot_CurePickup_pfb"},
      {FightSound::AmmoPickup, "SFX_Loot_BulletPickup_pfb"},
      {FightSound::DrinkPickup, "SFX_Loot_EnergyPickup_pfb"},
      {FightSound::GrenadePickup, "SFX_Loot_GrenadePickup_pfb"},
      {FightSound::GemPickup, "SFX_Loot_GemPickup_pfb"},
  };
  inited = true;
}

// Only the game's data centre: a data centre made on the side (a tool's, a
// test's) leaves the game's sounds alone.
void AudioMgr::eh_dataInited() {
  if (DataCenter::HasInstance() && DataCenter::Instance().DataInited) audioCfgDic = DataCenter::Instance().AudioCfgDic;
}

bool AudioMgr::SoundOn() { return DataCenter::Instance().m_UserArgs.OptionSound != 0; }

void AudioMgr::PlayAudio(std::string_view audioId, const eng::Vector3& /*pos*/) {
  if (!SoundOn()) return;
  if (!audioCfgDic.contains(audioId)) {
    eng::Log::Error("Audio not config " + std::string(audioId));
    return;
  }
  // Playing belongs to the audio subsystem.
}

void AudioMgr::PlayAudioByRandom(const std::vector<std::string>& audioList, const eng::Vector3& pos) {
  if (!SoundOn() || audioList.empty()) return;
  const int pick = KvRandomUtil::Instance().Range(0, static_cast<int>(audioList.size()));
  PlayAudio(audioList[static_cast<std::size_t>(pick)], pos);
}

void AudioMgr::StopAudio(std::string_view /*name*/) {}

void AudioMgr::PlayFightSound(FightSound id, const eng::Vector3& pos) {
  const auto it = fightSoundNameDic.find(id);
  if (it != fightSoundNameDic.end()) PlayAudio(it->second, pos);
}

void AudioMgr::PlayHitRoleSound(std::string_view roleCode, const eng::Vector3& pos) {
  if (!SoundOn()) return;
  const int k = KvRandomUtil::Instance().Range(0, 3) + 1;
  PlayAudio("SFX_" + std::string(roleCode) + "_hunrt0" + std::to_string(k) + "_pfb", pos);
}

void AudioMgr::PlayHiEffectSound(const eng::Vector3& pos) {
  if (!SoundOn()) return;
  const int k = KvRandomUtil::Instance().Range(0, 3) + 1;
  PlayAudio("SFX_Impact_Role0" + std::to_string(k) + "_pfb", pos);
}

void AudioMgr::PlayWeaponEquipSound(std::string_view weaponName, const eng::Vector3& pos) {
  if (!SoundOn()) return;
  PlayAudio("SFX_Weapon_" + std::string(weaponName) + "_Equip_pfb", pos);
  StopAudio("SFX_Weapon_" + std::string(weaponName) + "_Reload_pfb");
}

void AudioMgr::PlayWeaponReloadSound(std::string_view weaponName, const eng::Vector3& pos) {
  if (!SoundOn()) return;
  PlayAudio("SFX_Weapon_" + std::string(weaponName) + "_Reload_pfb", pos);
}

void AudioMgr::PlayUISound(int /*index*/, float /*deleyTime*/) {}

void AudioMgr::eh_enterFightingScene() {}

void AudioMgr::eh_leaveFightingScene() {}
