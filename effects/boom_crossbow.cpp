/*
 * Runs a bolt through two stages held in isFly and isBoom. OnSpawn starts the flight, FixedUpdate
 * moves the bolt, and OnTriggerEnter ends the flight and arms the fuse, which FixedUpdate then
 * counts until it calls Boom. When the flight time runs out first, both flags are false and the
 * bolt waits for its return to the pool. inEnemy_ and eb together tell a bolt in a wall from one
 * whose enemy has since gone.
 */
#include "effects/boom_crossbow.h"

#include <string>

#include "effects/blast_parts.h"
#include "effects/effect_sound.h"
#include "effects/pooled_copy.h"
#include "enemies/enemy_base.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "foundation/pool_base.h"

namespace {

// Where a bolt that stuck in anything but an enemy shows its stuck part.
constexpr eng::Vector3 kStuckInWall{0, 2, 0.7f};
// The stuck bolt faces back out of the enemy.
constexpr eng::Vector3 kStuckInEnemyAngles{0, -180, 0};

bool Sticks(const eng::Collider& c) {
  return c.CompareTag("T_Enemy") || c.CompareTag("T_Oil") || c.CompareTag("T_Collider") ||
         c.CompareTag("T_ColliderMetal");
}

}  // namespace

void BoomCrossbow::Awake() {
  // Done before the check, so a collider found here counts as present.
  if (!bCollider) bCollider = GetComponent<eng::BoxCollider>();
  const std::string_view missing =
      FirstMissing({{"effectA", static_cast<bool>(effectA)},
                    {"effectB", static_cast<bool>(effectB)},
                    {"effectA2", static_cast<bool>(effectA2)},
                    {"bCollider", static_cast<bool>(bCollider)}});
  // The flight values are checked only when no part is missing; an empty text means that no fault
  // was found.
  const std::string fault = !missing.empty() ? "no " + std::string(missing) : FlightFault(speed, flyTime);
  usable_ = fault.empty();
  if (!usable_) {
    ReportTemplateFault("BoomCrossbow", object(), fault, "its bolts are not shot");
    return;
  }
  w_Audio = MakeEffectSound("SFX_Weapon_BoomCrossbow_Boom_pfb", &transform(),
                            "BoomCrossbow \"" + std::string(object().baseName()) + "\"");
}

void BoomCrossbow::OnSpawn(const std::any& args) {
  if (!SpawnBase(args)) return;
  if (!usable_) {
    // Reported when the copy woke; it goes back unseen.
    PoolBase::Instance().SubUnSpawn(PoolNameOf(object(), m_Name), eng::Ref<eng::Object>(&object()));
    return;
  }
  time1 = time2 = 0;
  isFly = true;
  isBoom = false;
  ShowPart(effectA, true);
  ShowPart(effectB, false);
  ShowPart(effectA2, false);
  // Both a hit and the end of a flight switch the trigger off, so a reused copy needs it switched
  // on again.
  bCollider->SetEnabled(true);
  eb = {};
  inEnemy_ = false;
}

void BoomCrossbow::FixedUpdate() {
  const float dt = eng::Time::deltaTime();
  if (isFly) {
    time1 += dt;
    // With a flight time of 0.05 s and steps of 0.02 s, the third step ends the flight at 0.06 s.
    if (time1 > flyTime) {
      ShowPart(effectA, false);
      if (bCollider) bCollider->SetEnabled(false);
      isFly = false;
    }
    // The step in which the flight ends still moves the bolt.
    transform().SetPosition(transform().position() + transform().forward() * (speed * dt));
  }
  if (isBoom) {
    time2 += dt;
    // Runs before the test so that the enemy's last position is noted while it still exists.
    Follow();
    if (EnemyDown() || time2 > reclyBoomTime) Boom();
  }
}

void BoomCrossbow::LateUpdate() {
  // Repeated after the frame's other updates, so the stuck part does not trail behind an enemy
  // that moved in them.
  if (isBoom) Follow();
}

// An empty eb is not enough by itself: it is empty for a bolt in a wall too, and that bolt must
// wait for its fuse.
bool BoomCrossbow::EnemyDown() const { return inEnemy_ && (!eb || !eb->IsLife()); }

void BoomCrossbow::Follow() {
  if (!inEnemy_ || !eb || !effectA2) return;
  const eng::Transform& point = eb->hitPos ? *eb->hitPos : eb->transform();
  // Multiplying on the right applies the half turn about the point's own y axis, whichever way the
  // enemy faces.
  effectA2->transform().SetPositionAndRotation(point.position(),
                                               point.rotation() * eng::Euler(kStuckInEnemyAngles));
  enemyAt_ = eb->transform().position();
}

void BoomCrossbow::OnTriggerEnter(eng::Collider& other) {
  // Once the bolt has stuck, further contacts are ignored, so the first accepted hit decides the
  // target.
  if (!isFly || !Sticks(other)) return;
  PlayEffectSound(w_Audio);
  ShowPart(effectA, false);
  ShowPart(effectA2, true);
  bCollider->SetEnabled(false);
  isFly = false;
  // A collider tagged as an enemy but with no EnemyBase on it or above it is handled like a wall.
  EnemyBase* enemy = other.CompareTag("T_Enemy") ? other.GetComponentInParent<EnemyBase>() : nullptr;
  if (enemy) {
    StickInEnemy(*enemy);
  } else {
    effectA2->transform().SetLocalPosition(kStuckInWall);
  }
  isBoom = true;
}

void BoomCrossbow::StickInEnemy(EnemyBase& enemy) {
  eb = eng::Ref<EnemyBase>(&enemy);
  // Has to be set before Follow, which returns at once without it.
  inEnemy_ = true;
  Follow();
}

void BoomCrossbow::Boom() {
  // Clearing the flag makes a second call do nothing, so one hit gives one blast.
  if (!isBoom) return;
  isBoom = false;
  ShakeAt(boomShakeTime, boomShakeValue, transform().position());
  if (inEnemy_) {
    // If the enemy is gone, the position Follow noted last is used. The explosion must be moved
    // before DoDamage, which takes its transform as the centre.
    effectB->transform().SetPosition(eb ? eb->transform().position() : enemyAt_);
    effectA2->transform().SetLocalPosition({0, 0, 0});
    effectA2->transform().SetLocalRotation(eng::kIdentity);
  }
  ShowPart(effectA2, false);
  ShowPart(effectB, true);
  DoDamage(effectB->transform(), dic);
}

void BoomCrossbow::OnUnSpawn() {
  EffectBase::OnUnSpawn();
  isFly = isBoom = false;
  transform().SetParent(nullptr, true);
  // Boom may have moved the explosion to an enemy. Without this reset, the next blast against a
  // wall would appear at that old offset.
  if (effectB) effectB->transform().SetLocalPosition({0, 0, 0});
  if (effectA2) {
    effectA2->transform().SetLocalPosition({0, 0, 0});
    effectA2->transform().SetLocalRotation(eng::kIdentity);
  }
  eb = {};
  inEnemy_ = false;
}
