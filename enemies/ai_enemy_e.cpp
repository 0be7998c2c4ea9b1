/*
 * Clip events start this enemy's two ranged attacks, and the frame step hands its decisions to
 * enemy_ranged. Attack1 detaches a marker and a blast object and leaves them at the target's
 * position, then Boom1 waits and passes the marked spot to BoomSpere. Attack2 has no wait of its
 * own and fires through effect2 at once. Death runs through NetSendDeading first and NetDeading
 * second, so the host's event goes out before the local sequence starts.
 */
#include "enemies/ai_enemy_e.h"

#include <string>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "enemies/enemy_base.h"
#include "enemies/enemy_ranged.h"
#include "enemies/enemy_skill_a.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void AI_Enemy_E::InitController(const MonsterArgs& info) {
  AI_EnemyAbs::InitController(info);
  enemy_ranged::SetUp(*this, info);
}

void AI_Enemy_E::FixedUpdate() { enemy_ranged::DecisionStep(*this, nullptr); }

// The caller lends the flag, so the two attacks report separately. effect1 and effect1Boom share
// one, so only the first found missing is named.
bool AI_Enemy_E::Bound(bool bound, const char* field, bool& reported) {
  if (bound) return true;
  if (!reported) {
    reported = true;
    eng::Log::Error("AI_Enemy_E on \"" + object().name() + "\": " + field + " is not bound; the attack is skipped");
  }
  return false;
}

void AI_Enemy_E::Attack1(int a) {
  if (!roleTarget) return;
  const EnemySkillArgs* skill = Skill(a);
  if (!skill || !Bound(effect1 && effect1Boom, effect1 ? "effect1Boom" : "effect1", reportedMarker_)) return;
  // The warning sounds where the marker stands before it moves.
  if (!skill->readyAttackAudio.empty() && enemyBase) {
    enemyBase->PlayReadyOrAttackSound(skill->readyAttackAudio, effect1->transform());
  }
  // Unparented, both objects stop following the enemy while the delay runs.
  effect1->transform().SetParent(nullptr, true);
  effect1Boom->transform().SetParent(nullptr, true);
  // The position is read once, so a player who keeps moving can leave the marked spot.
  effect1->transform().SetPosition(roleTarget->transform().position());
  effect1->SetActive(true);
  StartSequence(Boom1(&effect1->transform(), a));
}

eng::Sequence AI_Enemy_E::Boom1(eng::Ref<eng::Transform> pos, int a) {
  co_await eng::Seconds(kBlastDelay);
  if (!pos || !effect1 || !effect1Boom) co_return;  // a look destroyed meanwhile
  effect1->SetActive(false);
  effect1Boom->transform().SetPosition(effect1->transform().position());
  effect1Boom->SetActive(true);
  BoomSpere(*pos, a);
}

void AI_Enemy_E::BoomSpere(eng::Transform& pos, int index) {
  const EnemySkillArgs* skill = Skill(index);
  if (!skill) return;
  // A snakTime of zero or less means no shake.
  if (skill->snakTime > 0) {
    KvEventCenter::Instance().SendEvent(ev::ShakeCamera_0f_1f, skill->snakTime, 1.0f, transform().position());
  }
  enemy_ranged::Burst(*this, *skill, pos);
}

void AI_Enemy_E::Attack2(int index) {
  if (!Bound(static_cast<bool>(effect2), "effect2", reportedLauncher_)) return;
  // A missing record only silences the wind-up; the volley still flies.
  const EnemySkillArgs* skill = Skill(index);
  if (skill && !skill->readyAttackAudio.empty() && enemyBase) {
    enemyBase->PlayReadyOrAttackSound(skill->readyAttackAudio, transform());
  }
  if (effect2R) effect2R->SetActive(true);
  effect2->Fire(*this, Info().Power);
}

void AI_Enemy_E::OpenBoomAudio(int index, eng::Transform& pos) {
  const EnemySkillArgs* skill = Skill(index);
  if (skill && !skill->boomAudio.empty() && enemyBase) enemyBase->PlayReadyOrAttackSound(skill->boomAudio, pos);
}

void AI_Enemy_E::OnDestroy() {
  enemy_ranged::DestroyIfDetached(transform(), effect1);
  enemy_ranged::DestroyIfDetached(transform(), effect1Boom);
}

void AI_Enemy_E::Deading() {
  NetSendDeading();
  NetDeading();
}

// Sends nothing itself, so a client that runs it raises no further event.
void AI_Enemy_E::NetDeading() {
  if (deadEffect) deadEffect->SetActive(true);
  // With EndDay 5, a body dying on day 4 returns to the pool; on day 5 it is destroyed with its
  // pool.
  StartSequence(DeadIe(DataCenter::Instance().m_GameArgs.GameDay < Info().EndDay));
}

void AI_Enemy_E::NetSendDeading() {
  if (FightingNetworking::Instance().isServer)
    KvEventCenter::Instance().SendEvent(ev::net_enemyE_Deading, enemyNetId());
}
