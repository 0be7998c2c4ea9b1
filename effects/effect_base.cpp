/*
 * Launches a pooled shot effect from its spawn arguments and gives derived effects their target
 * searches, damage shares and chance rolls. SpawnBase checks the arguments, copies them, places
 * and aims the effect and starts its timed return; on false the copy has been refused, and a
 * derived spawn must stop there. Aiming tries the shooter's own facing first, then the centre of
 * the screen, then the current shot target. The later steps and the damage calls read the copied
 * effectArgs, so they depend on a successful spawn.
 */
#include "effects/effect_base.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "actors/fighting_objects_manager.h"
#include "effects/follow_camera.h"
#include "effects/pooled_copy.h"
#include "enemies/enemy_base.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "foundation/kv_random_util.h"
#include "level/oil_base.h"

namespace {

// How far the aim ray looks for something to hit.
constexpr float kAimDistance = 1000;
// A shot along its shooter's facing: where it looks when that line meets
// nothing, and where it starts when the weapon hangs under the camera.
constexpr float kShooterAimAhead = 30;
constexpr float kChestHeight = 1.2f;
constexpr float kChestReach = 0.5f;

int EnemyLayerMask() { return eng::Engine::Current().tagsAndLayers().GetMask({"L_Enemy"}); }

}  // namespace

void EffectBase::OnSpawn(const std::any& args) { SpawnBase(args); }

bool EffectBase::SpawnBase(const std::any& args) {
  // The pointer form of any_cast gives null for an empty or differently typed argument instead of
  // throwing.
  const EffectArgs* given = std::any_cast<EffectArgs>(&args);
  if (!given) {
    RefuseSpawn(object(), m_Name, "spawned without shot arguments");
    return false;
  }
  if (!given->weaponTransform) {
    RefuseSpawn(object(), m_Name, "spawned without a weapon to start from");
    return false;
  }
  effectArgs = *given;
  // The position has to be set before aiming, since LookAt turns the effect from where it stands.
  transform().SetPosition(effectArgs.weaponTransform->position());
  Aim();
  // The name must be in place before RecyclEffect, which passes it on for the timed return.
  m_Name = effectArgs.effectName + "Effect";
  weaponName = effectArgs.effectName;
  object().SetName(m_Name);
  RecyclEffect(effectArgs.recycleTime);
  return true;
}

// Ends the pending timed return too, so a copy given back early is not returned again by its old
// timer during its next use.
void EffectBase::OnUnSpawn() { StopAllSequences(); }

std::optional<EffectBase::ShotLine> EffectBase::ShooterLine(const EffectArgs& args) {
  const eng::Camera* camera = eng::Camera::main();
  const FollowPlayer* follow = camera ? camera->object().GetComponent<FollowPlayer>() : nullptr;
  // In first person, or with no following camera, player or weapon, there is no such line and Aim
  // turns to the screen centre.
  if (!follow || follow->IsFPS || !args.playerTransform || !args.weaponTransform) return std::nullopt;
  const eng::Transform& shooter = *args.playerTransform;
  eng::Vector3 along = shooter.forward();
  // The shot flies level however the shooter is tilted. Facing straight up or down leaves almost
  // no horizontal part, and normalizing that would give no usable direction.
  along.y = 0;
  if (eng::Magnitude(along) < 1e-4f) return std::nullopt;
  along = eng::Normalized(along);
  const bool underCamera = args.weaponTransform->IsChildOf(camera->transform());
  // With the weapon under the camera, a shooter at (10, 0, 5) facing +z starts the line at (10,
  // 1.2, 5.5).
  const eng::Vector3 from = underCamera ? shooter.position() + eng::Vector3{0, kChestHeight, 0} + along * kChestReach
                                        : args.weaponTransform->position();
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(from, along, kAimDistance, ShotLayerMask(), hit)) return ShotLine{from, hit.point};
  // This point only gives a direction to look in; it does not limit the shot's range.
  return ShotLine{from, from + along * kShooterAimAhead};
}

void EffectBase::Aim() {
  if (std::optional<ShotLine> line = ShooterLine(effectArgs)) {
    // The line may start at the chest instead of the weapon, so the position set by the spawn is
    // replaced.
    transform().SetPosition(line->from);
    transform().LookAt(line->towards);
    return;
  }
  if (const eng::Camera* camera = eng::Camera::main()) {
    // The crosshair sits on the screen's centre pixel; at depth 0 that
    // point is the camera's own position.
    const eng::Device& device = engine().device();
    // Whole-number halves: a width of 1281 gives pixel 640.
    const eng::Vector3 centre{static_cast<float>(device.screenWidth() / 2),
                              static_cast<float>(device.screenHeight() / 2), 0};
    const eng::Vector3 origin = camera->ScreenToWorldPoint(centre);
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(origin, camera->transform().forward(), kAimDistance, ShotLayerMask(), hit)) {
      // The ray starts at the camera but the effect turns from the weapon's place, so its path
      // meets the crosshair's line at the point hit.
      transform().LookAt(hit.point);
      return;
    }
  }
  // Reached without a main camera or when the ray met nothing. With no target either, the rotation
  // stays as it was.
  if (eng::Transform* target = FightingObjectsManager::Instance().GetShotTarget()) transform().LookAt(*target);
}

std::string EffectBase::FlightFault(float speed, float flyTime) {
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // as well. An empty result means no fault.
  if (!(speed > 0) || !std::isfinite(speed)) return "field speed is " + std::to_string(speed) + ", not above 0";
  // A negative time would cast a launch ray backwards; an endless one never ends the flight.
  if (!(flyTime >= 0) || !std::isfinite(flyTime)) {
    return "field flyTime is " + std::to_string(flyTime) + ", not a time of 0 s or more";
  }
  return {};
}

void EffectBase::RecyclEffect(float time) {
  StartSequence(GiveBackAfter(eng::Ref<eng::Object>(&object()), m_Name, time));
}

// The draw runs from 1 to 100: with 30 the draws 1 to 30 succeed, and 0 never does.
bool EffectBase::Rate(int num) const { return num >= KvRandomUtil::Instance().Range(1, 101); }

int EffectBase::ShotLayerMask() {
  return eng::Engine::Current().tagsAndLayers().GetMask({"L_Enemy", "L_SceneCollider"});
}

EnemyBase* EffectBase::EnemyOf(const eng::Collider& collider) {
  if (EnemyBase* enemy = collider.object().GetComponent<EnemyBase>()) return enemy;
  return collider.object().GetComponentInParent<EnemyBase>();
}

OilBase* EffectBase::OilOf(const eng::Collider& collider) {
  if (OilBase* oil = collider.object().GetComponent<OilBase>()) return oil;
  return collider.object().GetComponentInParent<OilBase>();
}

template <class Keep>
std::vector<EnemyBase*> EffectBase::LivingEnemiesNear(const eng::Vector3& centre, float dic, Keep keep) const {
  std::vector<EnemyBase*> found;
  for (const eng::Collider* collider : eng::Physics::OverlapSphere(centre, dic, EnemyLayerMask())) {
    // Barrels turn up in the enemy layer's query too and are skipped. The filter judges single
    // colliders, so an enemy counts as soon as one of its colliders passes.
    if (collider->CompareTag("T_Oil") || !keep(*collider)) continue;
    EnemyBase* enemy = EnemyOf(*collider);
    if (!enemy || !enemy->IsLife()) continue;
    // An enemy with a body and a head collider is one target, not two.
    if (std::find(found.begin(), found.end(), enemy) == found.end()) found.push_back(enemy);
  }
  return found;
}

std::vector<EnemyBase*> EffectBase::FindEnemyToForward(const eng::Transform& player, float m_Angle,
                                                       float dic) const {
  const eng::Vector3 from = player.position();
  const eng::Vector3 forward = player.forward();
  return LivingEnemiesNear(from, dic, [&](const eng::Collider& collider) {
    // The angle is measured from the forward line to either side, so 30 covers a cone 60 wide.
    // Height differences count as well.
    return eng::Angle(collider.transform().position() - from, forward) < m_Angle;
  });
}

std::vector<EnemyBase*> EffectBase::FindEnemys(const eng::Transform& pos, float dic) const {
  return LivingEnemiesNear(pos.position(), dic, [](const eng::Collider&) { return true; });
}

float EffectBase::Distance(const eng::Vector3& a, const eng::Vector3& b) { return eng::Distance(a, b); }

// Each collider's share for a power of 100: 100 with up to 3 colliders, 70 with 4 or 5, 50 with 6
// to 10, and 20 from 11 on.
int EffectBase::SplitPower(int power, std::size_t colliders) {
  // Whole-number shares, so that 70 % of 10 is 7 and not a float's 6.
  const std::int64_t p = power;
  if (colliders <= 3) return power;
  // Formed in 64 bits, as seven times a power above some 306 million would overflow an int.
  if (colliders <= 5) return static_cast<int>(p * 7 / 10);
  if (colliders <= 10) return static_cast<int>(p / 2);
  return static_cast<int>(p / 5);
}

void EffectBase::DoDamage(const eng::Transform& point, float radii) {
  // Held by handle: a barrel going off in the pass may take colliders out.
  std::vector<eng::Ref<eng::Collider>> hits;
  for (eng::Collider* collider : eng::Physics::OverlapSphere(point.position(), radii, EnemyLayerMask())) {
    hits.emplace_back(collider);
  }
  if (hits.empty()) return;
  // The share is fixed before the first blow and counts every collider found, barrels included, so
  // those that vanish during the pass do not raise it.
  const int damage = SplitPower(effectArgs.power, hits.size());
  for (const eng::Ref<eng::Collider>& ref : hits) {
    const eng::Collider* collider = ref.get();
    if (!collider) continue;
    if (collider->CompareTag("T_Enemy")) {
      if (EnemyBase* enemy = EnemyOf(*collider)) {
        // The critical roll is made anew for each collider struck.
        enemy->DoDamage(damage, effectArgs.wallop, &transform(), 0, 0, Rate(effectArgs.critRate), 0);
      }
    } else if (collider->CompareTag("T_Oil")) {
      if (OilBase* oil = OilOf(*collider)) oil->DoDamageBoom();
    }
  }
}

void EffectBase::DamageSphere(const std::vector<eng::Ref<eng::Object>>&, float, float) {
  // A reserved hook: the base would only pick out the "T_Enemy" colliders in
  // the cone and apply nothing to them, so it does not query at all.
}
