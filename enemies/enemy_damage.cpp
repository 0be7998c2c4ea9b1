// The enemy's hits on the host and their replay on client copies, its death
// road and the kill records it writes.
#include <algorithm>
#include <climits>
#include <string>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "enemies/ai_enemy_abs.h"
#include "enemies/enemy_base.h"
#include "enemies/enemy_hp_manager.h"
#include "enemies/monster_hp.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/platform/prefs.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

// Keeps overkill representable: 10 hit points minus twice INT_MAX is below the int range and
// becomes INT_MIN instead of wrapping round to a positive health.
int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

bool IsBoss(const MonsterArgs& args) { return args.eType == MonsterType::Boss; }

// Finished money tasks that earn an achievement flag.
struct MoneyTaskAchievement {
  // Compared for equality with the running count, so a flag is written only when the count lands
  // on this number.
  int finished;
  const char* key;
};
constexpr MoneyTaskAchievement kMoneyTaskAchievements[] = {
    {10, "Ach_MoneyTaskFinsh10"}, {50, "Ach_MoneyTaskFinsh50"}, {100, "Ach_MoneyTaskFinsh100"}};

}  // namespace

// Share of full health for the bar: 150 of 200 gives 0.75, and an overkill of -50 gives 0. A row
// without positive Hp yields 0 and avoids the division.
float EnemyBase::HpFraction(long long hp) const {
  if (monsterArgs.Hp <= 0) return 0;
  return std::clamp(static_cast<float>(hp) / static_cast<float>(monsterArgs.Hp), 0.0f, 1.0f);
}

// The bar is fetched at the first hit after it was unbound, so an unhurt enemy holds none. A
// missing manager or bar leaves enemyHp empty, and the hit goes on without one.
void EnemyBase::BindBar(int beforeHp) {
  if (!enemyHp) {
    EnemyHpManager* bars = EnemyHpManager::s_Singleton.get();
    if (!bars) {
      if (!barsMissingLogged_) eng::Log::Error("EnemyBase: the fight scene has no EnemyHpManager; no health bars");
      barsMissingLogged_ = true;
      return;
    }
    enemyHp = bars->GetEnemyHP(*this);
    if (!enemyHp) return;
    enemyHp->object().SetActive(true);
  }
  // Runs for an already bound bar too, so that the later SetHp starts from the health before this
  // hit.
  enemyHp->Reast(HpFraction(beforeHp));
}

void EnemyBase::ShowBarAfterHit() {
  if (enemyHp) enemyHp->SetHp(HpFraction(currectHp));
}

void EnemyBase::PlayHurtSound() {
  AudioMgr::Instance().PlayAudioByRandom(monsterArgs.HurtAudioList, transform().position());
}

// Shared end of a host hit and a client replay. Ordinary enemies sound hurt at each hit, a boss
// only at the killing one. Health is set to 0 before EnemyDead, so callbacks raised there see
// IsLife() false and no negative value.
void EnemyBase::SettleHit() {
  if (!IsBoss(monsterArgs)) PlayHurtSound();
  if (currectHp <= 0) {
    currectHp = 0;
    EnemyDead();
    if (IsBoss(monsterArgs)) PlayHurtSound();
  }
  ShowBarAfterHit();
}

void EnemyBase::DoDamage(int damage, int wallop, eng::Transform* pos, float shakeTime, float shakeValue, bool isCrit,
                         int AttackType) {
  const FightingNetworking& net = FightingNetworking::Instance();
  // In a network game a client leaves here; its copy loses health through NetDoDamage.
  if (net.isUnet && !net.isServer) return;
  if (const eng::Animator* ani = Animator(); ani && ani->IsName("Show", 0)) return;
  if (currectHp < 1 || isInvincible) return;
  // A hit never heals.
  long long taken = std::max(damage, 0);

  if (AttackType == kBrokenTendonAttack) addBuff(BuffType::BrokenTendon);
  const int beforeHp = currectHp;
  BindBar(beforeHp);
  // The half bonus is truncated: 25 becomes 25 + 12 = 37.
  if (isHunther && monsterArgs.EnemyType == 2) taken += static_cast<long long>(0.5f * static_cast<float>(taken));

  KvEventCenter& hub = KvEventCenter::Instance();
  long long hp = currectHp;
  if (isCrit) {
    hp -= 2 * taken;
    // A critical hit on a boss reports one and a half times the damage while health falls by
    // twice: with 37 taken, 55 is reported and 74 subtracted. The sums are done in long long, so
    // they cannot overflow before the clamp.
    if (IsBoss(monsterArgs)) hub.SendEvent(ev::BossLevelAddKillNumber_0i, ClampToInt(15 * taken / 10));
    hub.SendEvent(ev::ShowCrit_0p_1v_2f, eng::Ref<eng::Transform>(&transform()),
                  eng::Vector3{0, monsterArgs.CritOffset, 0}, monsterArgs.CritScale);
  } else {
    if (IsBoss(monsterArgs)) hub.SendEvent(ev::BossLevelAddKillNumber_0i, ClampToInt(taken));
    hp -= taken;
  }
  currectHp = ClampToInt(hp);
  // Sent before SettleHit, so a killing hit can carry a negative health; the copy's own SettleHit
  // brings it to 0.
  NetSendDoDamage(beforeHp, currectHp, isCrit, _netId, AttackType);
  SettleHit();

  if (monsterArgs.IsNotHit == 0 && enemyController) enemyController->Hit();
  // Only the excess pushes: wallop 10 against Gravity 4 repels with 6, while 4 against 4 does
  // nothing.
  const int k = wallop - monsterArgs.Gravity;
  if (k > 0 && pos && enemyController) enemyController->Repel(*pos, static_cast<float>(k));
  if (shakeTime > 0) hub.SendEvent(ev::ShakeCamera_0f_1f, shakeTime, shakeValue, transform().position());
}

void EnemyBase::NetDoDamage(int _beforeHp, int _nowHp, bool _isCrit, int AttackType) {
  // A replay that arrives after the copy died (a late or repeated message)
  // must not kill it twice.
  if (currectHp < 1) return;
  // Takes the host's earlier health, not the copy's own, so the bar is right even if the two
  // differed.
  BindBar(_beforeHp);
  if (_isCrit) {
    KvEventCenter::Instance().SendEvent(ev::ShowCrit_0p_1v_2f, eng::Ref<eng::Transform>(&transform()),
                                        eng::Vector3{0, monsterArgs.CritOffset, 0}, monsterArgs.CritScale);
  }
  // An absolute value rather than a subtraction: a copy that had drifted agrees with the host
  // again after this hit.
  currectHp = _nowHp;
  SettleHit();
  if (monsterArgs.IsNotHit == 0 && enemyController) enemyController->Hit();
  if (AttackType == kBrokenTendonAttack) addBuff(BuffType::BrokenTendon);
}

void EnemyBase::NetSendDoDamage(int _beforeHp, int _nowHp, bool _isCrit, int netId, int AttackType) {
  if (!FightingNetworking::Instance().isServer) return;
  KvEventCenter::Instance().SendEvent(ev::net_enemy_DoDamage, _beforeHp, _nowHp, _isCrit, netId, AttackType);
}

// Raises Drop but not Dead, which waits for SubNumber. Drop is cleared at the end because the
// spawner subscribes again at every spawn; a pooled enemy would otherwise call old subscribers at
// its next death.
void EnemyBase::EnemyDead() {
  if (EnemyPoint) EnemyPoint->SetActive(false);
  if (enemyController) enemyController->Dead();
  Drop.Raise(eng::Ref<eng::Transform>(&transform()), monsterArgs);
  if (IsBoss(monsterArgs) && DataCenter::Instance().m_GameArgs.Mode == GameMode::BossChallenge) {
    KvEventCenter::Instance().SendEvent(ev::OnBossLevelBossDead);
  }
  RecordKillNumber(monsterArgs.Name);
  Drop.Clear();
}

// Counts the kill under the name plus "Num", then advances the money task if it targets this name.
// The two defense modes record neither.
void EnemyBase::RecordKillNumber(std::string_view name) {
  const GameMode mode = DataCenter::Instance().m_GameArgs.Mode;
  if (mode == GameMode::Defense || mode == GameMode::Wifi_Defense) return;
  RecorderCenter& records = RecorderCenter::Instance();
  records.IncreaseInt(std::string(name) + "Num");
  const int progress = records.GetMoneyTaskTargetRate();
  const int target = records.GetMoneyTaskTargetNumber();
  // A task already at its target stops here, so later kills cannot finish it twice.
  if (progress >= target || records.GetMoneyTaskTargetName() != name) return;
  records.IncreaseMoneyTaskTargetRate();
  KvEventCenter::Instance().SendEvent(ev::ShowMoneyTask);
  // Read again after the increase: with a target of 5, the kill that moves progress from 4 to 5
  // passes on to the finish.
  if (records.GetMoneyTaskTargetRate() < target) return;
  records.IncreaseInt("FinshMoneyTask");
  const int finished = records.GetInt("FinshMoneyTask", 0);
  for (const MoneyTaskAchievement& a : kMoneyTaskAchievements) {
    if (finished == a.finished) eng::Engine::Current().prefs().SetInt(a.key, 1);
  }
}
