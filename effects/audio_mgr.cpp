/*
 * Plays sounds by two routes, both gated by the sound option. A configured id leads to its row and
 * its pool, where an idle source is reused or a new one made up to the cap; an interface index
 * leads through the sound table to one fixed source. Both kinds of source come from MakeSource,
 * which remembers failed templates in `refused_`. Entering a fight scene creates the root object
 * and the fixed sources, and leaving it empties the pools, while the configured rows outlive the
 * scene.
 */
#include "effects/audio_mgr.h"

#include <algorithm>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "effects/ui_sound_table.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_global_script.h"
#include "foundation/kv_random_util.h"

namespace {

// 1, 2 or 3 with equal odds: the number of a sound among three takes.
std::string TakeNumber() { return std::to_string(KvRandomUtil::Instance().Range(0, 3) + 1); }

}  // namespace

void AudioMgr::Listen() {
  if (listening_) return;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::OnDataInited, this, &AudioMgr::eh_dataInited);
  hub.AddListener(ev::OnFightingSceneLoadOver, this, &AudioMgr::eh_enterFightingScene);
  hub.AddListener(ev::OnLeaveFightingScene, this, &AudioMgr::eh_leaveFightingScene);
  listening_ = true;
}

void AudioMgr::Init() {
  Listen();
  // When the tables are not loaded yet this returns without touching the rows, and the listener
  // registered just before reads them once the event is raised.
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

void AudioMgr::Init(const std::vector<AudioCfg>& listAc) {
  Init();
  // Replaces whatever rows Init() took from the data centre; a later OnDataInited replaces these
  // in turn.
  SetConfig(listAc);
}

// A negative cap is a damaged row: it would read as "no limit" to nobody
// and as an empty pool to the code, so it is reported rather than kept.
void AudioMgr::SetConfig(const std::vector<AudioCfg>& rows) {
  audioCfgDic.clear();
  for (const AudioCfg& row : rows) {
    if (row.MaxNum < 0) {
      eng::Log::Error("AudioMgr: the sound \"" + row.Id + "\" has a negative MaxNum (" + std::to_string(row.MaxNum) +
                      "); it is left out");
      continue;
    }
    audioCfgDic.try_emplace(row.Id, row);
  }
  // The pools of ids no longer configured are forgotten, so they play no more.
  std::erase_if(inUseAudioSources, [&](const auto& pool) { return !audioCfgDic.contains(pool.first); });
}

// Only the game's data centre: a data centre made on the side (a tool's, a
// test's) leaves the game's sounds alone.
void AudioMgr::eh_dataInited() {
  // HasInstance comes first so that Instance() is not reached when no data centre exists.
  if (!DataCenter::HasInstance() || !DataCenter::Instance().DataInited) return;
  std::vector<AudioCfg> rows;
  for (const auto& [id, row] : DataCenter::Instance().AudioCfgDic) rows.push_back(row);
  SetConfig(rows);
}

bool AudioMgr::SoundOn() { return DataCenter::Instance().m_UserArgs.OptionSound != 0; }

void AudioMgr::PlayAudio(std::string_view audioId, const eng::Vector3& pos) {
  if (SoundOn()) PlayConfigured(audioId, pos);
}

// The pool is looked at first: a free source of a configured id plays with
// one dictionary look-up (the rows and the pools agree, see SetConfig).
void AudioMgr::PlayConfigured(std::string_view audioId, const eng::Vector3& pos) {
  auto list = inUseAudioSources.find(audioId);
  if (list != inUseAudioSources.end()) {
    std::vector<eng::Ref<eng::AudioSource>>& sources = list->second;
    for (auto it = sources.begin(); it != sources.end();) {
      eng::AudioSource* source = it->get();
      if (!source) {  // destroyed with its object: no longer counts against the cap
        it = sources.erase(it);
      } else if (!source->isPlaying()) {
        // The return right after Play matters: Play runs listeners, and one that starts another
        // sound may change this pool, leaving `it` invalid.
        Play(*source, audioId, pos);
        return;
      } else {
        ++it;
      }
    }
  }
  // Reached when the id has no pool yet or none of its sources is idle, so the row is needed just
  // for the cap and the path.
  const auto cfg = audioCfgDic.find(audioId);
  if (cfg == audioCfgDic.end()) {
    eng::Log::Error("Audio not config " + (audioId.empty() ? std::string("(an empty sound id)") : std::string(audioId)));
    return;
  }
  if (list == inUseAudioSources.end()) list = inUseAudioSources.try_emplace(std::string(audioId)).first;
  // Dead sources were erased above, so the size counts live ones. With MaxNum 2, a third
  // overlapping request ends here; with MaxNum 0, each request does.
  if (static_cast<int>(list->second.size()) >= cfg->second.MaxNum) return;  // all busy: dropped
  // Path and id are joined as they stand, so Path must bring its own trailing separator.
  eng::AudioSource* made = MakeSource(cfg->second.Path + cfg->first, audioRootTr.get());
  if (!made) return;
  // Stored before Play, so a listener that asks for the same id again finds this source already
  // counted against the cap.
  list->second.emplace_back(made);
  Play(*made, audioId, pos);
}

void AudioMgr::Play(eng::AudioSource& source, std::string_view audioId, const eng::Vector3& pos) {
  // Moved first, so a reused source does not start at the place of its previous sound.
  source.transform().SetPosition(pos);
  source.Play();
  std::erase_if(played_, [](const PlayedListener& l) { return !l || !l.IsTargetAlive(); });
  // A listener may add or remove listeners: walk a copy.
  const std::vector<PlayedListener> listeners = played_;
  for (const PlayedListener& l : listeners) {
    // Tested again because an earlier listener may have destroyed this one's target. A listener
    // removed during the walk still hears this sound if its target lives; one added hears the
    // next.
    if (l.IsTargetAlive()) l(audioId, pos);
  }
}

void AudioMgr::AddPlayedListener(PlayedListener listener) { played_.push_back(std::move(listener)); }

void AudioMgr::RemovePlayedListener(const PlayedListener& listener) {
  // Takes out the first match only, so a listener added twice needs two removals.
  const auto it = std::find(played_.begin(), played_.end(), listener);
  if (it != played_.end()) played_.erase(it);
}

eng::AudioSource* AudioMgr::MakeSource(const std::string& path, eng::Transform* parent) {
  // Without an engine the path is not marked as refused, so the same sound can still be made once
  // one is running.
  if (refused_.contains(path) || !eng::Engine::HasCurrent()) return nullptr;  // no scene to sound in
  eng::Resources& resources = eng::Engine::Current().Module<eng::Resources>();
  std::shared_ptr<const eng::ObjectTemplate> tmpl;
  if (resources.Locate(path, ".prefab")) tmpl = eng::LoadTemplate(path);  // a damaged file is logged by the loader
  if (!tmpl) {
    eng::Log::Error("AudioMgr: no sound template \"" + path + "\"; the sound stays silent");
    refused_.insert(path);
    return nullptr;
  }
  eng::Object& copy = eng::Instantiate(*tmpl, parent);
  eng::AudioSource* source = copy.GetComponentInChildren<eng::AudioSource>(true);
  if (!source) {
    eng::Log::Error("AudioMgr: the sound template \"" + path + "\" has no audio source; the sound stays silent");
    eng::Engine::Current().Destroy(copy);
    refused_.insert(path);
  }
  return source;
}

void AudioMgr::PlayAudioByRandom(const std::vector<std::string>& audioList, const eng::Vector3& pos) {
  if (!SoundOn() || audioList.empty()) return;
  // The upper bound is exclusive: a list of 4 gives 0 to 3, each a valid index.
  const int pick = KvRandomUtil::Instance().Range(0, static_cast<int>(audioList.size()));
  PlayConfigured(audioList[static_cast<std::size_t>(pick)], pos);
}

void AudioMgr::StopAudio(std::string_view name) {
  const auto list = inUseAudioSources.find(name);
  if (list == inUseAudioSources.end()) return;
  for (const eng::Ref<eng::AudioSource>& source : list->second) {
    // Stopped sources stay in the pool and count as idle, so the next play of the id reuses them.
    // References to destroyed sources are skipped.
    if (source) source->Stop();
  }
}

void AudioMgr::PlayHitSound(int hitType, const eng::Vector3& pos) {
  // PlayAudio tests the option again; testing here as well saves drawing a take number and
  // building the name while sound is off.
  if (!SoundOn()) return;
  static constexpr const char* kSurfaces[] = {"Flesh", "Wall", "Metal"};
  if (hitType < 0 || hitType > 2) return;
  // Surface 1 with take 2 gives "SFX_Impact_Wall02_pfb". That id must have a row in the
  // configuration, or PlayAudio logs it as not configured.
  PlayAudio("SFX_Impact_" + std::string(kSurfaces[hitType]) + "0" + TakeNumber() + "_pfb", pos);
}

void AudioMgr::PlayFightSound(FightSound id, const eng::Vector3& pos) {
  // The names are filled in by Init, so before that, or for an id with no entry, nothing plays and
  // nothing is logged.
  const auto it = fightSoundNameDic.find(id);
  if (it != fightSoundNameDic.end()) PlayAudio(it->second, pos);
}

void AudioMgr::PlayHitRoleSound(std::string_view roleCode, const eng::Vector3& pos) {
  if (!SoundOn()) return;
  PlayAudio("SFX_" + std::string(roleCode) + "_hunrt0" + TakeNumber() + "_pfb", pos);
}

void AudioMgr::PlayHiEffectSound(const eng::Vector3& pos) {
  if (!SoundOn()) return;
  PlayAudio("SFX_Impact_Role0" + TakeNumber() + "_pfb", pos);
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

eng::AudioSource* AudioMgr::UISource(int index) const {
  const UISoundEntry* entry = FindUISound(index);
  // The table entry holds a pointer to one of this class's source members, which is applied to
  // this manager to read the current reference.
  return entry ? (this->*(entry->source)).get() : nullptr;
}

void AudioMgr::PlayUISound(int index, float deleyTime) {
  if (!SoundOn()) return;
  if (!FindUISound(index)) {
    eng::Log::Error("AudioMgr: no interface sound at index " + std::to_string(index));
    return;
  }
  // Before the fixed sources of a fight scene exist there is nothing to play.
  eng::AudioSource* source = UISource(index);
  if (!source) return;
  // A zero or negative delay starts the sound at once.
  if (deleyTime > 0) {
    source->PlayDelayed(deleyTime);
  } else {
    source->Play();
  }
}

void AudioMgr::StopUISound(int index) {
  if (index == 1 && taskLast) taskLast->Stop();
}

void AudioMgr::eh_enterFightingScene() {
  if (FightingNetworking::HasInstance() && FightingNetworking::Instance().isUnet) {
    // In a networked fight the player object may not exist yet, and MakeFixedSources looks for it
    // by tag, so the work waits in a sequence until MainRole is set.
    KvGlobalScript::s_Singleton().StartSequence(net_InitInstAudio());
    return;
  }
  MakeFixedSources();
}

eng::Sequence AudioMgr::net_InitInstAudio() {
  while (!FightingNetworking::Instance().MainRole) co_await eng::Seconds(0.1f);
  eng::Log::Info("找到角色，初始化与生成声音");
  Instance().MakeFixedSources();
}

void AudioMgr::MakeFixedSources() {
  eng::Engine& engine = eng::Engine::Current();
  // Gives templates that failed in an earlier scene a new try, and lets them be reported again. It
  // has to come before the MakeSource calls below.
  refused_.clear();
  // Must be set before the loop, which hangs sources under it; pooled sources made later in the
  // scene use it as their parent too.
  audioRootTr = &engine.CreateObject("AudiosRoot").transform();
  eng::Transform* player = nullptr;
  if (eng::Object* tagged = engine.FindWithTag("Player")) {
    player = &tagged->transform();
  } else {
    eng::Log::Warning("AudioMgr: no object tagged \"Player\"; the item-use sounds hang under \"AudiosRoot\"");
  }
  for (const UISoundEntry& entry : UISoundTable()) {
    // Item sounds marked onPlayer hang under the player so that they move with it; without a
    // player they fall back to the root.
    eng::Transform* parent = entry.onPlayer && player ? player : audioRootTr.get();
    // A template that fails leaves null here, and PlayUISound then skips that sound quietly.
    this->*(entry.source) = MakeSource(std::string(entry.folder) + entry.sound, parent);
  }
}

// Drops the references without stopping or destroying anything. The next scene starts with empty
// pools, and the full MaxNum is available again for each id.
void AudioMgr::eh_leaveFightingScene() { inUseAudioSources.clear(); }
