/*
 * Plans a rocket's whole flight at the moment of spawning and leaves the movement to a tween.
 * OnSpawn places the rocket, finds the muzzle and a target, builds the path from them and starts
 * the tween, whose completion calls Boom. The path is fixed from then on, so a target that moves
 * away is not followed. flight_ is the link between spawns: it is killed before a new shot and
 * when the object is disabled, so that an old flight cannot set off a blast.
 */
#include "effects/auto_rpg.h"

#include <string>
#include <vector>

#include "actors/role_base.h"
#include "effects/blast_parts.h"
#include "effects/pooled_copy.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "foundation/pool_base.h"

namespace {

constexpr eng::Vector3 kAboveRole{0, 2, 0};
constexpr float kFlightTime = 0.5f;
constexpr float kLandingHeight = 0.3f;
constexpr float kBlastRadius = 3.5f;
// Targets: within 25 m and 90 degrees of the role's forward, beyond 8 m.
constexpr float kSearchAngle = 90;
constexpr float kSearchReach = 25;
constexpr float kNearest = 8;
// Without a target the rocket lands 15 to 22 m ahead, up to 3 m aside; on a
// target, up to 1 m aside.
constexpr int kNearAhead = 15;
// The integer Range leaves out its upper bound, so 23 makes 22 the farthest distance drawn.
constexpr int kFarAheadExcluded = 23;
constexpr float kOpenSpread = 3;
constexpr float kTargetSpread = 1;

}  // namespace

void AutoRPG::Awake() {
  const std::string_view missing =
      FirstMissing({{"effectA", static_cast<bool>(effectA)}, {"effectB", static_cast<bool>(effectB)}});
  // OnSpawn reads this flag on every shot, so the template is checked and reported once per copy.
  usable_ = missing.empty();
  if (!usable_) ReportMissingPart("AutoRPG", object(), missing, "its rockets are not shot");
}

void AutoRPG::OnSpawn(const std::any& args) {
  if (!SpawnBase(args)) return;
  if (!usable_) {
    // Reported when the copy woke; it goes back unseen.
    PoolBase::Instance().SubUnSpawn(PoolNameOf(object(), m_Name), eng::Ref<eng::Object>(&object()));
    return;
  }
  // A flight left over from an earlier use of this copy would otherwise go on moving it and call
  // Boom in the middle of the new shot.
  flight_.Kill();
  RoleBase* role = Shooter();
  // The transform named by the shot comes first, then that of the role found. With neither, the
  // rocket keeps the pose it has.
  const eng::Transform* player = effectArgs.playerTransform ? effectArgs.playerTransform.get()
                                                            : role ? &role->transform()
                                                                   : nullptr;
  if (player) {
    // This is the start point when no muzzle is found; otherwise the muzzle position replaces it
    // below. The rotation set here stays, and EndPoint uses its forward direction when there is no
    // target.
    transform().SetPosition(player->position() + kAboveRole);
    if (isAngle) {
      transform().SetLocalEulerAngles(effectArgs.effectAngle);
    } else {
      transform().SetRotation(player->rotation());
    }
  }
  // Each shot asks its own role: a pooled rocket is fired by whoever holds
  // a launcher next.
  eng::Object* muzzle = Muzzle(role);
  weapon = eng::Ref<eng::Object>(muzzle);
  targetEnemy = eng::Ref<EnemyBase>(FindEnemyToFar());
  // Must come before the path is built, because the current position becomes its first point.
  if (muzzle) transform().SetPosition(muzzle->transform().position());
  const std::array<eng::Vector3, 5> arc = GetPoint(transform().position(), EndPoint());
  // InQuart starts slowly and ends fast: after half of the 0.5 s the eased progress is 0.5^4,
  // about 6%.
  flight_ = eng::tween::Path(transform(), std::vector<eng::Vector3>(arc.begin(), arc.end()), kFlightTime,
                             eng::PathType::Linear)
                .SetEase(eng::Ease::InQuart)
                .OnComplete(eng::Delegate<void()>::Bind(this, &AutoRPG::Boom));
}

RoleBase* AutoRPG::Shooter() const {
  // A transform with no role on it or above it also falls through to the search by tag.
  if (const eng::Transform* player = effectArgs.playerTransform.get()) {
    if (RoleBase* role = player->GetComponentInParent<RoleBase>()) return role;
  }
  eng::Object* tagged = engine().FindWithTag("Player");
  return tagged ? tagged->GetComponentInParent<RoleBase>() : nullptr;
}

eng::Object* AutoRPG::Muzzle(RoleBase* role) {
  eng::Ref<eng::Object> launcher = role ? role->GetWeapon() : eng::Ref<eng::Object>();
  eng::Transform* muzzle = launcher ? launcher->transform().Find("A") : nullptr;
  if (muzzle) return &muzzle->object();
  // The flag is not reset between spawns, so a pooled copy logs this once in its life, not at each
  // shot.
  if (!reportedNoMuzzle_) {
    reportedNoMuzzle_ = true;
    eng::Log::Error("AutoRPG \"" + std::string(object().baseName()) + "\": " +
                    (launcher ? "the launcher \"" + launcher->name() + "\" has no muzzle child \"A\""
                              : std::string("no launcher in the shooter's hands")) +
                    "; the rocket starts above the shooter");
  }
  return nullptr;
}

eng::Vector3 AutoRPG::EndPoint() {
  eng::Random& random = engine().random();
  eng::Vector3 point;
  float spread;
  if (targetEnemy) {
    point = targetEnemy->transform().position();
    spread = kTargetSpread;
  } else {
    point = transform().position() +
            transform().forward() * static_cast<float>(random.Range(kNearAhead, kFarAheadExcluded));
    spread = kOpenSpread;
  }
  // The spread runs along the world axes, and the height of the point is dropped. A target at (4,
  // 1.5, 10) gives x from 3 to 5, y 0.3 and z from 9 to 11.
  const float x = point.x + random.Range(-spread, spread);
  const float z = point.z + random.Range(-spread, spread);
  return {x, kLandingHeight, z};
}

EnemyBase* AutoRPG::FindEnemyToFar() {
  // Without a transform in the spawn arguments there is no target, even if Shooter found a role by
  // tag.
  const eng::Transform* player = effectArgs.playerTransform.get();
  if (!player) return nullptr;
  std::vector<EnemyBase*> far;
  for (EnemyBase* enemy : FindEnemyToForward(*player, kSearchAngle, kSearchReach)) {
    if (Distance(enemy->transform().position(), player->position()) > kNearest) far.push_back(enemy);
  }
  if (far.empty()) return nullptr;
  // The upper bound is left out, so the index stays within the list. The check for an empty list
  // above has to come first, as there would be no valid index.
  return far[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(far.size())))];
}

std::array<eng::Vector3, 5> AutoRPG::GetPoint(eng::Vector3 startVec, eng::Vector3 endVec) {
  eng::Random& random = engine().random();
  // Each offset draws x, then y, then z.
  auto offset = [&random](float side, float lowRise, float highRise) {
    const float x = random.Range(-side, side);
    const float y = random.Range(lowRise, highRise);
    const float z = random.Range(-side, side);
    return eng::Vector3{x, y, z};
  };
  std::array<eng::Vector3, 5> p;
  p[0] = startVec;
  p[4] = endVec;
  // The middle point comes first because both of its neighbours are built from it. With a start
  // height of 2 and an end height of 0.3, the midpoint is 1.15 and p[2] lies between 2.65 and
  // 4.65; p[1] then falls between 3.825 and 5.825, and p[3] between 1.975 and 3.975.
  p[2] = (startVec + endVec) * 0.5f + offset(1, 1.5f, 3.5f);
  p[1] = (p[0] + p[2]) * 0.5f + offset(2, 1.5f, 2.5f);
  p[3] = (p[2] + endVec) * 0.5f + offset(1.5f, 0.5f, 1.5f);
  return p;
}

void AutoRPG::Boom() {
  ShowPart(effectA, false);
  ShowPart(effectB, true);
  ShakeAt(boomShakeTime, boomShakeValue, transform().position());
  if (effectB) DoDamage(effectB->transform(), kBlastRadius);
}

void AutoRPG::OnUnSpawn() {
  EffectBase::OnUnSpawn();
  // OnSpawn does not switch the parts itself, so the next shot relies on this reset to show the
  // rocket and hide the explosion.
  ShowPart(effectA, true);
  ShowPart(effectB, false);
}

// A tween outlives its object's deactivation: a rocket given back or hidden
// in flight must not land later.
void AutoRPG::OnDisable() { flight_.Kill(); }
