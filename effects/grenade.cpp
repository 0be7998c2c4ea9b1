#include "effects/grenade.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "effects/blast_parts.h"
#include "effects/effect_sound.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "level/oil_base.h"

namespace {

constexpr float kThrowDelay = 0.15f;
constexpr float kSecondsPerMetre = 0.04f;
constexpr float kPeakHeight = 3;
constexpr float kRiseShare = 0.4f;
constexpr float kFallShare = 0.6f;
constexpr eng::Vector3 kBodyStart{0, 2, 0};
constexpr int kWallop = 5;
constexpr float kShakeTime = 0.1f;
constexpr float kShakeValue = 3;
// Colliders past the tenth count toward the split but are not hit.
constexpr std::size_t kMostHits = 10;
// One grenade per player of the largest match: enough that no throw ever
// cuts another, few enough that a flood of replayed throws cannot fill the
// level with copies.
constexpr int kMostCopies = 4;

// The damage of each hit among `n` colliders, truncated toward zero; whole
// numbers, so that 80 % of 5 is 4 and not a float's 3.
int SplitPower(int power, std::size_t n) {
  const std::int64_t p = power;
  if (n <= 3) return power;
  if (n <= 6) return static_cast<int>(p * 8 / 10);
  return static_cast<int>(p / 2);
}

}  // namespace

Grenade* Grenade::Make(std::string_view path) {
  std::shared_ptr<const eng::ObjectTemplate> tmpl = eng::LoadTemplate(path);
  if (!tmpl) {
    eng::Log::Error("Grenade: no template \"" + std::string(path) + "\"; grenades are not thrown");
    return nullptr;
  }
  eng::Object& copy = eng::Instantiate(*tmpl);
  Grenade* grenade = copy.GetComponent<Grenade>();
  if (!grenade) {
    eng::Log::Error("Grenade: the template \"" + std::string(path) + "\" carries no Grenade; grenades are not thrown");
    eng::Engine::Current().Destroy(copy);
    return nullptr;
  }
  grenade->template_ = std::move(tmpl);
  return grenade;
}

void Grenade::Awake() {
  if (effectA) {
    rig = effectA->GetComponent<eng::Rigidbody>();
    spc = effectA->GetComponent<eng::SphereCollider>();
  }
  const std::string_view missing =
      FirstMissing({{"effectA", static_cast<bool>(effectA)},
                    {"effectA's Rigidbody", static_cast<bool>(rig)},
                    {"effectA's SphereCollider", static_cast<bool>(spc)},
                    {"effectB", static_cast<bool>(effectB)}});
  usable_ = missing.empty();
  if (!usable_) {
    ReportMissingPart("Grenade", object(), missing, "it throws nothing");
    return;
  }
  rig->SetIsKinematic(true);
  boomSound = MakeEffectSound("SFX_Weapon_Grenade_Boom_pfb", &transform(),
                              "Grenade \"" + std::string(object().baseName()) + "\"");
}

void Grenade::OnDestroy() {
  if (second_) engine().Destroy(second_->object());
}

void Grenade::OnDisable() {
  // Hiding the grenade ended its sequences: a flight cut short this way
  // must not keep the grenade busy for ever.
  move1.Kill();
  move2.Kill();
  inFlight_ = false;
}

void Grenade::StartBoom(eng::Ref<eng::Object> role, eng::Vector3 target, int m_power) {
  // Its control shows it before each throw; a hidden grenade would wait
  // for ever, and one made hidden wakes only now.
  object().SetActive(true);
  if (!usable_) return;
  if (inFlight_) {
    if (Grenade* other = Second()) {
      other->object().SetActive(true);
      other->StartBoom(std::move(role), target, m_power);
      return;
    }
  }
  Restart(std::move(role), target, m_power);
}

Grenade* Grenade::Second() {
  if (second_) return second_.get();
  if (!template_ || copyIndex_ + 1 >= kMostCopies) return nullptr;
  eng::Object& copy = eng::Instantiate(*template_);
  Grenade* made = copy.GetComponent<Grenade>();
  made->template_ = template_;
  made->copyIndex_ = copyIndex_ + 1;
  second_ = eng::Ref<Grenade>(made);
  return made;
}

void Grenade::Restart(eng::Ref<eng::Object> role, eng::Vector3 target, int m_power) {
  // A grenade in flight comes here only when no copy can take the throw
  // (the most copies are made, or it keeps no template): that flight is cut.
  StopAllSequences();
  move1.Kill();
  move2.Kill();
  power = m_power;
  ShowPart(effectA, false);
  ShowPart(effectB, false);
  inFlight_ = true;
  StartSequence(Wait(target, std::move(role)));
}

eng::Sequence Grenade::Wait(eng::Vector3 target, eng::Ref<eng::Object> role) {
  co_await eng::Seconds(kThrowDelay);
  if (!effectA || !spc || !rig) {
    inFlight_ = false;
    co_return;
  }
  // A thrower who left the match during the wait throws from where the
  // grenade stands.
  const eng::Vector3 start = role ? role->transform().position() : transform().position();
  transform().SetPosition(start);
  effectA->transform().SetLocalPosition(kBodyStart);
  effectA->SetActive(true);
  spc->SetEnabled(true);
  rig->SetUseGravity(true);
  time = eng::Distance(start, target) * kSecondsPerMetre;
  move1 = eng::tween::Move(transform(), target, time).OnComplete(eng::Delegate<void()>::Bind(this, &Grenade::Boom));
  move2 = eng::tween::MoveY(effectA->transform(), kPeakHeight, time * kRiseShare)
              .SetEase(eng::Ease::OutQuad)
              .OnComplete(eng::Delegate<void()>::Bind(this, &Grenade::Move2Y));
}

void Grenade::Move2Y() {
  if (!effectA) return;
  move2 = eng::tween::MoveY(effectA->transform(), 0, time * kFallShare).SetEase(eng::Ease::InOutQuad);
}

void Grenade::Boom() { StartSequence(WaitBoom()); }

eng::Sequence Grenade::WaitBoom() {
  co_await eng::NextFrame();
  Explode();
}

void Grenade::Explode() {
  inFlight_ = false;
  if (!effectA || !effectB || !spc || !rig) return;
  ShowPart(effectA, false);
  spc->SetEnabled(false);
  rig->SetUseGravity(false);
  const eng::Vector3 body = effectA->transform().position();
  effectB->transform().SetPosition({body.x, 0, body.z});
  effectB->SetActive(true);
  if (boomSound && EffectSoundOn()) {
    boomSound->transform().SetPosition(effectB->transform().position());
    boomSound->Play();
  }
  DoDamage();
}

void Grenade::DoDamage() {
  ShakeAt(kShakeTime, kShakeValue, transform().position());
  if (!effectB) return;
  const int mask = engine().tagsAndLayers().GetMask({"L_Enemy"});
  // Kept as handles: a barrel set off, or an enemy's death, may take later
  // colliders out of the world during the pass.
  std::vector<eng::Ref<eng::Collider>> hit;
  for (eng::Collider* c : eng::Physics::OverlapSphere(effectB->transform().position(), dic, mask)) hit.emplace_back(c);
  if (hit.empty()) return;
  const int damage = SplitPower(power, hit.size());
  hit.resize(std::min(hit.size(), kMostHits));
  for (const eng::Ref<eng::Collider>& c : hit) {
    if (!c) continue;
    if (c->CompareTag("T_Enemy")) {
      EnemyBase* enemy = c->GetComponentInParent<EnemyBase>();
      if (enemy) enemy->DoDamage(damage, kWallop, &transform(), 0, 0, false, 0);
    } else if (c->CompareTag("T_Oil")) {
      if (OilBase* oil = c->GetComponentInParent<OilBase>()) oil->DoDamageBoom();
    }
  }
}
