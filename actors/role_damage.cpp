// Damage, dodge, debuffs from attacks, death and the three revives of the
// player role. In network play the host alone decides damage; the others
// replay the host's result through NetDoDamage.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "effects/time_light_system.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "hud/messag_info_params.h"

namespace {

// While a revive runs the reviving role passes through these two layers.
constexpr int kReviveLayerA = 8;
constexpr int kReviveLayerB = 12;
// The role whose revives leave the layers alone.
constexpr std::string_view kKeepsCollisionsRole = "C10031";
constexpr float kReviveSlowMotion = 0.2f;
constexpr int kTreatedHp = 30;

// What revives and the set-up change of the physics and the clock for a
// fight, undone on "OnLeaveFightingScene" whatever is still running then.
// Layer pairs are counted: a pair meets again only when everyone who asked
// for it to be ignored is done, and then goes back to how it was before the
// first ask. A fight's generation keeps a revive cut off in one fight from
// undoing what the next fight asked for.
class FightPhysicsHolds : public KvSingleton<FightPhysicsHolds> {
 public:
  FightPhysicsHolds() {
    KvEventCenter::Instance().AddListener(ev::OnLeaveFightingScene, this, &FightPhysicsHolds::ReleaseAll);
  }

  int generation() const { return generation_; }

  bool Hold(int a, int b) {
    if (!eng::Engine::HasCurrent()) return false;
    if (a < 0 || a > 31 || b < 0 || b > 31) {
      eng::Log::Error("RoleBase: the layer pair " + std::to_string(a) + "/" + std::to_string(b) +
                      " is outside 0 to 31; collisions are left as they are");
      return false;
    }
    Held& held = held_[Key(a, b)];
    if (held.count++ == 0) {
      held.wasIgnored = eng::Physics::GetIgnoreLayerCollision(a, b);
      eng::Physics::IgnoreLayerCollision(a, b, true);
    }
    return true;
  }

  void Release(int a, int b, int generation) {
    if (generation != generation_) return;
    const auto it = held_.find(Key(a, b));
    if (it == held_.end()) return;
    if (--it->second.count == 0) {
      Restore(a, b, it->second.wasIgnored);
      held_.erase(it);
    }
  }

  void SlowTime() {
    if (!eng::Engine::HasCurrent()) return;
    eng::Time::SetTimeScale(kReviveSlowMotion);
    slowed_ = true;
  }

  void RestoreTime(int generation) {
    if (generation != generation_ || !slowed_) return;
    slowed_ = false;
    if (eng::Engine::HasCurrent()) eng::Time::SetTimeScale(1);
  }

 private:
  struct Held {
    int count = 0;
    bool wasIgnored = false;
  };

  static std::pair<int, int> Key(int a, int b) { return std::minmax(a, b); }

  // Only a world that exists is told: during the engine's own shutdown the
  // physics module may already be gone, and there is nothing left to restore.
  static void Restore(int a, int b, bool ignored) {
    if (!eng::Engine::HasCurrent() || !eng::Engine::Current().FindModule<eng::PhysicsWorld>()) return;
    eng::Physics::IgnoreLayerCollision(a, b, ignored);
  }

  void ReleaseAll() {
    for (const auto& [pair, held] : held_) Restore(pair.first, pair.second, held.wasIgnored);
    held_.clear();
    if (slowed_ && eng::Engine::HasCurrent()) eng::Time::SetTimeScale(1);
    slowed_ = false;
    ++generation_;
  }

  std::map<std::pair<int, int>, Held> held_;
  bool slowed_ = false;
  int generation_ = 0;
};

// What one revive sequence holds; its destructor gives back whatever is left,
// so a sequence cut off (its role destroyed or deactivated) never leaves the
// game in slow motion or the layers apart. It must not touch the role: when
// it runs for a cut-off sequence the role may be going.
class ReviveHolds {
 public:
  ReviveHolds() : generation_(FightPhysicsHolds::Instance().generation()) {}
  ReviveHolds(const ReviveHolds&) = delete;
  ReviveHolds& operator=(const ReviveHolds&) = delete;
  ~ReviveHolds() {
    ReleaseLayers();
    RestoreTime();
  }

  void HoldLayers() { layers_ = FightPhysicsHolds::Instance().Hold(kReviveLayerA, kReviveLayerB); }
  void ReleaseLayers() {
    if (layers_) FightPhysicsHolds::Instance().Release(kReviveLayerA, kReviveLayerB, generation_);
    layers_ = false;
  }
  void SlowTime() {
    FightPhysicsHolds::Instance().SlowTime();
    slowed_ = true;
  }
  void RestoreTime() {
    if (slowed_) FightPhysicsHolds::Instance().RestoreTime(generation_);
    slowed_ = false;
  }

 private:
  int generation_;
  bool layers_ = false;
  bool slowed_ = false;
};

std::shared_ptr<MessagInfoParams> Message(eng::Ref<eng::Transform> anchor, std::string text, float seconds) {
  return std::make_shared<MessagInfoParams>(std::move(anchor), std::move(text), "", seconds, eng::Color::White(), 1);
}

RoleBase* RoleOf(const eng::Ref<eng::Object>& go) { return go ? go->GetComponent<RoleBase>() : nullptr; }

// Every role of the match is down. A match without roles is not over.
bool EveryRoleDown() {
  bool any = false;
  for (const auto& [id, go] : FightingNetworking::Instance().allRoleDic) {
    const RoleBase* role = RoleOf(go);
    if (!role) continue;
    if (!role->netDie) return false;
    any = true;
  }
  return any;
}

eng::Ref<eng::Object> FirstLivingRole() {
  for (const auto& [id, go] : FightingNetworking::Instance().allRoleDic) {
    const RoleBase* role = RoleOf(go);
    if (role && !role->netDie) return go;
  }
  return {};
}

void ShowDeathTint() {
  if (TimeLightSystem* light = TimeLightSystem::Find()) light->DeadRed();
}

// The debuff each attack type starts, and the role immune to it.
struct AttackDebuff {
  int attackType;
  std::string_view immuneRole;  // empty: nobody
  BuffType buff;
};
constexpr AttackDebuff kDebuffs[] = {
    {1, "C10024", BuffType::SubSpeed},   {2, "C10008", BuffType::GrowBlind}, {3, "C10016", BuffType::Dizzy},
    {4, "C10007", BuffType::StealMoney}, {5, "C10014", BuffType::Poisoning}, {8, "", BuffType::BrokenTendon},
};

}  // namespace

void RoleBase::IgnoreLayersForFight(int layer1, int layer2) {
  if (layer1 == 0 || layer2 == 0) return;
  FightPhysicsHolds::Instance().Hold(layer1, layer2);
}

bool RoleBase::DoDamage(int damage, std::string_view enemyName, int hitEffectType, int AttackType, int type) {
  const FightingNetworking& net = FightingNetworking::Instance();
  if ((net.isUnet && !net.isServer) || noHurt || isInvincible) return false;
  const int roll = KvRandomUtil::Instance().Range(1, 101);
  const bool lucky = roll <= dodge;
  // Only an enemy's attack can be dodged; starving, poison, traps and the
  // lightning always land.
  if (type == 0 && lucky) {
    KvEventCenter::Instance().SendEvent(ev::ShowMessage2_0o, Message(&transform(), "Dodge", 0.5f));
    return false;
  }
  applyHit(enemyName, AttackType);
  PlayEffectAndSound(0);
  // Not clamped at 0 (the HUD shows the overshoot), but kept from wrapping.
  currectHP = static_cast<int>(std::max<std::int64_t>(INT_MIN, std::int64_t{currectHP} - damage));
  if (damageWatcher && damageWatcher.IsTargetAlive()) damageWatcher(damage, enemyName);
  raiseHealth();
  if (IsLocalRole()) KvEventCenter::Instance().SendEvent(ev::ShowDodamageAni);
  if (currectHP <= 0) {
    handleDeath(enemyName, type);
  } else {
    KvEventCenter::Instance().SendEvent(ev::EnlargeCorssHairBody_0i_1b, 5, true);
  }
  NetSendDoDamage(_netId, currectHP, enemyName, lucky, hitEffectType, AttackType, type);
  return true;
}

void RoleBase::NetDoDamage(int _nowHp, std::string_view _enemyName, bool, int, int _attackType, int _type) {
  const bool wasDown = netDie;
  applyHit(_enemyName, _attackType);
  PlayEffectAndSound(0);
  currectHP = _nowHp;
  raiseHealth();
  if (IsLocalRole()) KvEventCenter::Instance().SendEvent(ev::ShowDodamageAni);
  // A repeated message about a role already down must not count its death twice.
  if (currectHP <= 0 && !wasDown) handleDeath(_enemyName, _type);
}

void RoleBase::NetSendDoDamage(eng::NetworkInstanceId _roleNetId, int _nowHp, std::string_view _enemyName, bool _lucky,
                               int _hitEffectType, int _attackType, int type) {
  if (!FightingNetworking::Instance().isServer) return;
  KvEventCenter::Instance().SendEvent(ev::net_RoleDoDamage, _roleNetId, _nowHp, std::string(_enemyName), _lucky,
                                      _hitEffectType, _attackType, type);
}

void RoleBase::applyHit(std::string_view enemyName, int AttackType) {
  const auto debuff = std::find_if(std::begin(kDebuffs), std::end(kDebuffs),
                                   [&](const AttackDebuff& d) { return d.attackType == AttackType; });
  if (debuff == std::end(kDebuffs)) return;
  // Nothing to steal from an empty purse: no buff and no message.
  if (debuff->buff == BuffType::StealMoney && !RecorderCenter::Instance().IsGoldEnough(1)) return;
  if (!debuff->immuneRole.empty() && roleArgs.Name == debuff->immuneRole) {
    const char* text = debuff->buff == BuffType::Poisoning ? "Poisoning" : "Immune";
    KvEventCenter::Instance().SendEvent(ev::ShowMessage2_0o, Message(&transform(), text, 0.5f));
    return;
  }
  if (debuff->buff == BuffType::Poisoning) poisoningName = std::string(enemyName);
  addBuff(debuff->buff);
}

void RoleBase::handleDeath(std::string_view enemyName, int type) {
  if (myAnim) {
    myAnim->SetLayerWeight(3, 1);
    myAnim->SetTrigger("Dead");
  }
  netDie = true;
  // A role about to revive itself is not down for the match: no death panel,
  // no treatment zone and no end of the match because of it.
  if (!isRevive) {
    if (!FightingNetworking::Instance().isUnet) {
      ShowDeathTint();
      KvEventCenter::Instance().SendEvent(ev::DeadIng_0i, type);
    } else {
      dieNetworked(type);
    }
  }
  countDeath(enemyName);
  isInvincible = true;
  Dead();
  if (isRevive) C10022Revive();
}

void RoleBase::dieNetworked(int type) {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::net_OpenRevivePre, _netId);
  if (EveryRoleDown()) {
    ShowDeathTint();
    hub.SendEvent(ev::DeadIng_0i, type);
  } else if (IsLocalRole()) {
    if (eng::Ref<eng::Object> living = FirstLivingRole()) hub.SendEvent(ev::net_CameraChangeFollow, living);
  }
}

// The statistics are the local player's: every device replays every role's
// death, and a team-mate's death is not this player's.
void RoleBase::countDeath(std::string_view enemyName) {
  if (!IsLocalRole()) return;
  RecorderCenter& records = RecorderCenter::Instance();
  const DataCenter& data = DataCenter::Instance();
  const std::string& level = data.m_UserArgs.levelXmlName;
  // The level's hazards are no monsters but count their kills all the same.
  const bool hazard = enemyName == "Oil" || enemyName == "Trap";
  if (!enemyName.empty() && (hazard || data.IsMonsterConfigured(enemyName)) && level != "2001" && level != "Net2004") {
    records.IncreaseInt(std::string(enemyName) + "Kill");
  }
  records.IncreaseInt("DeadNumber");
}

void RoleBase::Dead() {
  // A role row without a death sound is silent, not an unconfigured sound.
  if (!roleArgs.DeadAudio.empty()) AudioMgr::Instance().PlayAudio(roleArgs.DeadAudio, transform().position());
  CloseAllBuff();
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, false);
}

void RoleBase::PlayEffectAndSound(int) {
  AudioMgr& audio = AudioMgr::Instance();
  const eng::Vector3 at = transform().position();
  if (KvRandomUtil::Instance().Rate(50)) audio.PlayHitRoleSound(roleCode, at);
  audio.PlayHiEffectSound(at);
}

void RoleBase::raiseHealth() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::netUI_UpdateHp, HPScale(), _netId);
  if (IsLocalRole()) hub.SendEvent(ev::UpdateHp_0f, HPScale());
}

void RoleBase::UpdateIsAllDie() {
  if (!EveryRoleDown()) return;
  ShowDeathTint();
  KvEventCenter::Instance().SendEvent(ev::DeadIng_0i, 0);
}

void RoleBase::Revive() {
  isRevive = false;
  KvEventCenter::Instance().SendEvent(ev::TimeSystemUI_ResTime);
  StartSequence(RevivePash());
}

void RoleBase::C10022Revive() {
  isRevive = false;
  KvEventCenter::Instance().SendEvent(ev::TimeSystemUI_ResTime);
  StartSequence(ReviveNet());
}

eng::Sequence RoleBase::RevivePash() { return reviveSequence(ReviveKind::Pash); }
eng::Sequence RoleBase::ReviveNet() { return reviveSequence(ReviveKind::SelfRevive); }
eng::Sequence RoleBase::NetTreatment() { return reviveSequence(ReviveKind::Treatment); }

// The three revives share their steps. Waits are in game time: the 0.5-s wait
// of the death panel's revive runs in slow motion, 2.5 s of real time.
eng::Sequence RoleBase::reviveSequence(ReviveKind kind) {
  ReviveHolds holds;
  const bool treatment = kind == ReviveKind::Treatment;
  if (treatment && IsLocalRole()) {
    KvEventCenter::Instance().SendEvent(ev::net_CameraChangeFollow, eng::Ref<eng::Object>(&object()));
  }
  co_await eng::Seconds(2.5);
  if (kind == ReviveKind::Pash) KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, true);
  // A treated role comes back hungry: starving starts again at the next step.
  OnUseFood(treatment ? 1 : 100);
  // Self-revive armed again meanwhile: no slow motion. The death tint fades
  // in every case; left on, the rest of the level would stay red.
  if (kind == ReviveKind::Pash && !isRevive) holds.SlowTime();
  if (TimeLightSystem* light = TimeLightSystem::Find()) light->Revive();
  if (DataCenter::Instance().m_UserArgs.currectRole != kKeepsCollisionsRole) holds.HoldLayers();
  // The role animator controllers name their revive trigger so.
  if (myAnim) myAnim->SetTrigger("Reveiv");
  co_await eng::Seconds(0.5);
  if (IsLocalRole()) KvEventCenter::Instance().SendEvent(ev::RevivePash_Blank);
  if (myAnim) myAnim->SetLayerWeight(3, 0);
  IsUseGrenade = false;
  // Whenever this revive slowed the game, not only while isRevive stays clear.
  holds.RestoreTime();
  AudioMgr::Instance().PlayFightSound(FightSound::Revive, transform().position());
  if (IsLocalRole()) {
    KvEventCenter::Instance().SendEvent(ev::ShowMessage_0o,
                                        Message(&transform(), treatment ? "Treatment" : "MaxHpRevive", 2.0f));
  }
  currectHP = treatment ? kTreatedHp : roleArgs.Hp;
  raiseHealth();
  netDie = false;
  co_await eng::Seconds(4.5);
  holds.ReleaseLayers();
  isInvincible = false;
}

eng::Sequence RoleBase::DoDamageIe() {
  isInvincible = true;
  co_await eng::Seconds(1);
  isInvincible = false;
}

void RoleBase::StartInvincible() { isInvincible = true; }

void RoleBase::OnBossKilled() { noHurt = true; }
