// What a spawned enemy's death does: the live counts, the kill score of the
// mode, the loot roll and the payment of a coin or gem picked up.
#include <any>
#include <memory>
#include <string>

#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "enemies/enemy_base.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "hud/messag_info_params.h"
#include "level/enemy_factory_manager.h"
#include "level/enemy_mgr.h"
#include "level/enemy_spawner_shared.h"
#include "level/gold.h"
#include "level/spawner_tables.h"

using spawner::Mode;

namespace {

// Takes the dead enemy off EnemyMgr's list; an empty reference, or an object without EnemyBase, is
// passed over.
void Forget(const eng::Ref<eng::Object>& go) {
  if (!go) return;
  if (EnemyBase* enemy = go->GetComponent<EnemyBase>()) EnemyMgr::Instance().OnEnemyDead(*enemy);
}

constexpr float kLootDelay = 0.5f;
constexpr const char* kPickupReason = "Pickup";

}  // namespace

// Subscribe binds this to every death except a film enemy's. The count by kind falls in every
// mode, while SubEenemyCurrectNumber decides by mode whether the count by name falls too.
void EnemyFactoryManager::enemyDead(const MonsterArgs& args, const eng::Ref<eng::Object>& go) {
  ++deaths_;
  // LiveCount returns a reference, so the spawner's own member is lowered. An elite's death turns
  // currectEliteEnemyNumber from 3 to 2.
  spawner::Lower(LiveCount(args.eType));
  Forget(go);
  SubEenemyCurrectNumber(args.Name);
  // The defence controller counts the wave's kills; only the peer that
  // decides (single play or the host) tells it.
  if (spawner::IsDefence(Mode()) && !spawner::IsNetClient()) {
    KvEventCenter::Instance().SendEvent(ev::KillOneDefEnemy);
  }
}

// The defence modes and the boss challenge leave the counts by name alone. A name without an entry
// is ignored, and find, unlike operator[], adds none for it.
void EnemyFactoryManager::SubEenemyCurrectNumber(const std::string& enemyName) {
  const GameMode mode = Mode();
  if (spawner::IsDefence(mode) || mode == GameMode::BossChallenge) return;
  // Never below 0: a count below it would let more of the name live than its cap.
  auto count = enemyCurrectNumberDic.find(enemyName);
  if (count != enemyCurrectNumberDic.end()) spawner::Lower(count->second);
}

// The live counts stay as they are, because SpawnWithTarget, which places film enemies, raises
// none.
void EnemyFactoryManager::EnemyFilmDead(const MonsterArgs& /*args*/, const eng::Ref<eng::Object>& go) {
  ++deaths_;
  Forget(go);
  KvEventCenter::Instance().SendEvent(ev::KillOneFileEnemy);
}

// The challenge boss's second death callback: nothing more to do here.
void EnemyFactoryManager::OnBossKilled(const MonsterArgs& /*args*/, const eng::Ref<eng::Object>& /*go*/) {}

// The three modes named first end here, with neither score nor loot. Special enemies bring no
// score but still roll for loot.
void EnemyFactoryManager::enemyDrop(const eng::Ref<eng::Transform>& at, const MonsterArgs& args) {
  const GameMode mode = Mode();
  if (mode == GameMode::Defense || mode == GameMode::Wifi_Survival || mode == GameMode::Wifi_Defense) return;
  if (args.eType != MonsterType::Specia) KillNumber(args.Level, args.eType, args.Name);
  StartSequence(dropGold(args.Level, at));
}

// Survival sends the number passed in, which enemyDrop fills with the monster's level, so a level
// 3 kill sends 3. The boss challenge sends 2 for whatever level, and nothing for the boss itself.
void EnemyFactoryManager::KillNumber(int i, MonsterType eType, const std::string& /*name*/) {
  const GameMode mode = Mode();
  if (mode == GameMode::Survival) {
    KvEventCenter::Instance().SendEvent(ev::AddKillNumber_0i, i);
  } else if (mode == GameMode::BossChallenge && eType != MonsterType::Boss) {
    KvEventCenter::Instance().SendEvent(ev::BossLevelAddKillNumber_0i, 2);
  }
}

// Both parameters are taken by value, so the sequence holds its own copies across the wait;
// references into the death callback's arguments could be dead by the time it resumes.
eng::Sequence EnemyFactoryManager::dropGold(int lv, eng::Ref<eng::Transform> m_Pos) {
  co_await eng::Seconds(kLootDelay);
  const int r = KvRandomUtil::Instance().Range(1, 101);
  // DropFor turns level and roll into a coin type, or into no type, in which case nothing is laid.
  const std::optional<GoldType> type = spawner::DropFor(lv, r);
  // The coin lies where the body is now; a body already gone leaves none.
  if (type && m_Pos) creatGold(*type, *m_Pos);
}

void EnemyFactoryManager::creatGold(GoldType type, const eng::Transform& m_Pos) {
  const std::string_view name = spawner::GoldPoolName(type);
  if (name.empty()) return;
  const std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(name);
  if (!pool) return;
  // The address of lootRandom is handed over, not a copy, so draws made through it advance this
  // spawner's one generator.
  const eng::Ref<eng::Object> go = pool->Spawn(std::any(&lootRandom), &m_Pos);
  Gold* gold = go ? go->GetComponent<Gold>() : nullptr;
  if (!gold) {
    spawner::Fail("the coin template \"" + std::string(name) + "\" has no Gold; it pays nothing");
    return;
  }
  // The payment hangs on this subscription: the coin itself only reports number and type, and
  // pickupGold books them.
  gold->Pickup.Add(decltype(gold->Pickup)::Callback::Bind(this, &EnemyFactoryManager::pickupGold));
}

// Gold and gems take the same steps with their own keys: message, purse, recorder, analytics,
// refresh event, sound. A change to one branch usually belongs in the other as well.
void EnemyFactoryManager::pickupGold(int number, GoldType gt, const eng::Ref<eng::Transform>& pos,
                                     int /*indexSound*/) {
  KvEventCenter& hub = KvEventCenter::Instance();
  UserArgs& user = DataCenter::Instance().m_UserArgs;
  AppLoggerAgent& analytics = AppLoggerAgent::Instance();
  const std::string extra = " + " + std::to_string(number);
  // The sound needs a position even when the transform is gone; it then plays at the default
  // vector.
  const eng::Vector3 at = pos ? pos->position() : eng::Vector3{};
  if (!spawner::IsGem(gt)) {
    hub.SendEvent(ev::ShowMessage2_0o,
                  std::make_shared<MessagInfoParams>(pos, "GoldText", extra, 1.0f, eng::Color{1, 1, 1, 1}, 1));
    // The purse is raised before UpdateGold goes out, so a listener that reads PickupGold sees the
    // new sum. The gem branch keeps the same order.
    user.PickupGold += number;
    RecorderCenter::Instance().AddGold(number);
    analytics.OnBalance("+Gold", kPickupReason, number);
    analytics.OnReward(AppLoggerKey::GetRewardGoldKey(kPickupReason), number);
    hub.SendEvent(ev::UpdateGold);
    AudioMgr::Instance().PlayAudio("SFX_Loot_GoldPickup_pfb", at);
    return;
  }
  hub.SendEvent(ev::ShowMessage2_0o,
                std::make_shared<MessagInfoParams>(pos, "Gem", extra, 3.0f, eng::Color{0.54f, 0.83f, 1, 1}, 1));
  user.PickupGem += number;
  RecorderCenter::Instance().AddGem(number);
  analytics.OnReward(AppLoggerKey::GetRewardGemKey(kPickupReason), number);
  analytics.OnBalance("+Gem", kPickupReason, number);
  hub.SendEvent(ev::UpdateGem);
  AudioMgr::Instance().PlayAudio("SFX_Loot_GemPickup_pfb", at);
}
