#include "effects/lightning_chain.h"

#include <algorithm>
#include <cmath>

#include "effects/effect_sound.h"
#include "effects/hit_effect.h"
#include "effects/pooled_copy.h"
#include "enemies/enemy_base.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"

namespace {

// How the ball looks for enemies: ahead of the player at the shot, then
// around itself after each strike.
constexpr float kSearchDistance = 20;
constexpr float kSearchHalfAngle = 60;
// Closer than this to its target's hit point, the ball has arrived.
constexpr float kArrivedDistance = 0.3f;
// A ball that found nobody at the shot flies this long, then goes back.
constexpr float kBlindFlight = 1.5f;
// The hit sound kind that plays nothing: the ball's boom is its own.
constexpr int kSilentHit = 3;

// The living enemies of `list`, each once, in the list's order: one enemy
// with several colliders comes back from a search several times.
std::vector<EnemyBase*> Distinct(const std::vector<eng::Ref<EnemyBase>>& list) {
  std::vector<EnemyBase*> out;
  for (const eng::Ref<EnemyBase>& ref : list) {
    EnemyBase* e = ref.get();
    if (e && e->IsLife() && std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
  }
  return out;
}

int IndexOf(const std::vector<eng::Ref<EnemyBase>>& list, const EnemyBase* enemy) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == enemy) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void LightningChain::Awake() {
  sound = MakeEffectSound("SFX_Weapon_FlashBall_Boom_pfb", nullptr, PoolNameOf(object(), m_Name));
}

void LightningChain::OnDestroy() {
  if (sound) engine().Destroy(sound->object());
}

void LightningChain::OnSpawn(const std::any& args) {
  targetGo.reset();
  isFindEnemy = false;
  if (!SpawnBase(args)) return;
  if (!effect) return RefuseSpawn(object(), m_Name, "the template has no effect (its ball)");
  if (!(speed > 0) || !std::isfinite(speed))
    return RefuseSpawn(object(), m_Name, "the template's speed is not above 0");
  number = effectArgs.penetrateNum;
  time = 0;
  effect->SetActive(true);
  enemys.clear();
  if (eng::Transform* player = effectArgs.playerTransform.get()) {
    for (EnemyBase* e : FindEnemyToForward(*player, kSearchHalfAngle, kSearchDistance)) enemys.emplace_back(e);
  }
  // The search's first, not the nearest: the order is the physics query's.
  if (!enemys.empty()) {
    targetGo = enemys.front();
    isFindEnemy = true;
    lastAim_ = AimPoint();
  }
}

void LightningChain::OnUnSpawn() {
  EffectBase::OnUnSpawn();
  targetGo.reset();
  if (!effect) return;
  effect->SetActive(false);
  effect->transform().SetLocalPosition(startPos);
  effect->transform().SetLocalEulerAngles({0, 0, 0});
}

void LightningChain::FixedUpdate() {
  if (!effect) return;
  if (isFindEnemy) return Seek();
  const float step = eng::Time::fixedDeltaTime();
  eng::Transform& ball = effect->transform();
  ball.SetPosition(ball.position() + transform().forward() * (speed * step));
  time += step;
  if (time > kBlindFlight) PoolBase::Instance().SubUnSpawn(m_Name, eng::Ref<eng::Object>(&object()));
}

void LightningChain::Move(eng::Object& go, const eng::Vector3& target, float moveSpeed) {
  eng::Transform& t = go.transform();
  t.SetPosition(eng::MoveTowards(t.position(), target, moveSpeed * eng::Time::fixedDeltaTime()));
}

eng::Vector3 LightningChain::AimPoint() {
  if (EnemyBase* target = targetGo.get()) {
    lastAim_ = target->hitPos ? target->hitPos->position() : target->transform().position();
  }
  return lastAim_;
}

void LightningChain::Seek() {
  const eng::Vector3 aim = AimPoint();
  dic = Distance(effect->transform().position(), aim);
  if (dic > kArrivedDistance) return Move(*effect, aim, speed);
  EnemyBase* target = targetGo.get();
  // A dead (or recycled) target is not struck and costs no strike.
  if (target && target->IsLife() && number > 0) Strike(*target);
  if (!Retarget(target)) PoolBase::Instance().SubUnSpawn(m_Name, eng::Ref<eng::Object>(&object()));
}

void LightningChain::Strike(EnemyBase& target) {
  const eng::Vector3 at = AimPoint();
  if (std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool("FlashBallHitEffect")) {
    if (eng::Ref<eng::Object> hit = pool->Spawn()) {
      hit->transform().SetPosition(at);
      hit->transform().SetRotation(effect->transform().rotation());
      if (HitEffect* puff = hit->GetComponent<HitEffect>()) {
        puff->OpenEffect(kSilentHit, 0);
      } else {
        eng::Log::Error("LightningChain \"" + m_Name +
                        "\": \"FlashBallHitEffect\" has no HitEffect; the copy went back");
        pool->Unspawn(hit);
      }
    }
  }
  if (sound && EffectSoundOn()) {
    sound->transform().SetPosition(at);
    sound->Play();
  }
  const bool crit = Rate(effectArgs.critRate);
  target.DoDamage(effectArgs.power, effectArgs.wallop, crit ? &transform() : &effect->transform(), 0, 0, crit, 0);
  number -= 1;
}

bool LightningChain::Retarget(const EnemyBase* current) {
  enemys.clear();
  for (EnemyBase* e : FindEnemys(effect->transform(), kSearchDistance)) enemys.emplace_back(e);
  // Counted by enemy, not by collider: the current target's second collider
  // is no one else to jump to.
  const std::vector<EnemyBase*> around = Distinct(enemys);
  if (around.size() >= 2 && number > 0) {
    a = RandomNotSelf(current, enemys);
    targetGo = enemys[static_cast<std::size_t>(a)];
    return true;
  }
  // Even with no strike left: the ball then reaches it without one.
  if (around.size() == 1 && around.front() != current) {
    a = IndexOf(enemys, around.front());
    targetGo = around.front();
    return true;
  }
  return false;
}

int LightningChain::RandomNotSelf(const EnemyBase* target, const std::vector<eng::Ref<EnemyBase>>& list) const {
  std::vector<EnemyBase*> others = Distinct(list);
  others.erase(std::remove(others.begin(), others.end(), target), others.end());
  if (others.empty()) return -1;
  const int pick = KvRandomUtil::Instance().Range(0, static_cast<int>(others.size()));
  return IndexOf(list, others[static_cast<std::size_t>(pick)]);
}

eng::Object* LightningChain::ChangeNear(const std::vector<eng::Ref<EnemyBase>>& list, const eng::Transform& tr) const {
  eng::Object* nearest = nullptr;
  float best = 0;
  for (const eng::Ref<EnemyBase>& ref : list) {
    EnemyBase* e = ref.get();
    if (!e) continue;
    const float d = Distance(e->transform().position(), tr.position());
    if (!nearest || d < best) {
      nearest = &e->object();
      best = d;
    }
  }
  return nearest;
}
