/*
 * Flies a projectile from Open to its return, which comes either through a trigger contact or
 * through the end of its lifetime. FixedUpdate moves it while isStart holds; OnTriggerEnter picks
 * the reaction by bullet kind. A hit or burst disables the trigger, except when a penetrating shot
 * passes a player, and starts HuiShou, whose handle returning_ marks a flight that is already
 * over. GoHome then undoes what the flight changed, so the same object can be opened again. Open
 * does this itself when the previous flight left anything behind.
 */
#include "enemies/enemy_effect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/role_base.h"
#include "enemies/enemy_skill_a.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

constexpr float kReturnDelay = 1.5f;
// The role that a burst at the end of its lifetime spares.
constexpr std::string_view kSparedRole = "C10010";

bool IsWall(const eng::Collider& c) { return c.CompareTag("T_Collider") || c.CompareTag("T_ColliderMetal"); }

void Show(const eng::Ref<eng::Object>& look, bool shown) {
  if (look) look->SetActive(shown);
}

int PlayerMask() { return eng::Engine::Current().tagsAndLayers().GetMask({"L_Player"}); }

}  // namespace

// A missing collider is only logged here; sphere stays empty and Open then refuses each flight.
void EnemyEffect::Awake() {
  if (isNotShpher) {
    sphere = GetComponent<eng::BoxCollider>();
  } else {
    sphere = GetComponent<eng::SphereCollider>();
  }
  if (!sphere) {
    eng::Log::Error("EnemyEffect on \"" + object().name() + "\": no " +
                    (isNotShpher ? "BoxCollider" : "SphereCollider") + " to fly with");
  } else if (!sphere->isTrigger()) {
    // A solid collider moved by its transform meets nobody: the shot
    // would pass through players and walls alike.
    eng::Log::Warning("EnemyEffect on \"" + object().name() + "\": its collider is made a trigger");
    sphere->SetIsTrigger(true);
  }
  // Seeding the list lets the first player hit by a penetrating shot use effectB itself; copies
  // are needed from the second player on.
  if (effectB) effectBList.push_back(effectB);
}

// The verdict of the first call is kept, so later calls ignore their arguments.
bool EnemyEffect::Usable(float recTime, float flySpeed) {
  if (checked_) return usable_;
  checked_ = true;
  std::string problem;
  bool homes = EffectS.size() == EffectStartTrans.size();
  // Stops at the first empty home; with unequal list sizes the loop does not run at all.
  for (std::size_t i = 0; homes && i < EffectS.size(); ++i) homes = static_cast<bool>(EffectStartTrans[i]);
  const int kind = static_cast<int>(enemyBulletType);
  if (!homes) {
    problem = "EffectS has " + std::to_string(EffectS.size()) + " looks but EffectStartTrans " +
              std::to_string(EffectStartTrans.size()) + " usable homes";
  } else if (kind < 0 || kind > static_cast<int>(EnemyBulletType::DaoDan)) {
    problem = "unknown bullet kind " + std::to_string(kind);
  } else if (!std::isfinite(recTime) || !std::isfinite(flySpeed)) {
    problem = "lifetime " + std::to_string(recTime) + " or speed " + std::to_string(flySpeed) + " is not a number";
  }
  usable_ = problem.empty();
  if (!usable_) eng::Log::Error("EnemyEffect on \"" + object().name() + "\": " + problem + "; the projectile does not fly");
  return usable_;
}

// Refuses by deactivating the object, otherwise restores the last flight's looks before showing
// effectA and enabling the trigger. The parameters count as stored once enemey is set, so a null
// launcher leaves them to be copied again at the next opening.
void EnemyEffect::Open(int hit, int type, const std::string& name, float recTime, float flySpeed, int effectIndex,
                       EnemySkillA* ena) {
  if (!sphere || !Usable(enemey ? reclyTime : recTime, enemey ? speed : flySpeed)) {
    object().SetActive(false);
    return;
  }
  if (!enemey) {
    enemey = ena;
    speed = flySpeed;
    reclyTime = recTime;
    attackType = type;
    enemyName = name;
    danage = hit;
    hitEffectIndex = effectIndex;
  }
  // A new flight: the last one's looks come home and its players may be
  // hit again.
  if (returning_) StopSequence(returning_);
  // The player list is tested as well because a penetrating shot that simply expires starts no
  // return: its detached looks and its list of hit players are still waiting here.
  if (returning_ || !roleBaseList.empty()) GoHome();
  returning_ = {};
  Show(effectA, true);
  time = 0;
  // An earlier hit or burst left the trigger disabled.
  sphere->SetEnabled(true);
  isStart = true;
}

void EnemyEffect::FixedUpdate() {
  if (!isStart) return;
  const float dt = eng::Time::deltaTime();
  // Speed is in units per second: 20 with a step of 0.02 s moves the shot 0.4 units.
  transform().SetPosition(transform().position() + transform().forward() * (speed * dt));
  time += dt;
  // A projectile that already hit flies on only to its return.
  if (time > reclyTime && !returning_) EndOfLife();
}

// Without isAuto the object is deactivated at once and no sequence is started. With it, the
// trigger closes first so that no contact adds a second hit, and the burst look stays visible
// until HuiShou ends.
void EnemyEffect::EndOfLife() {
  isStart = false;
  if (!isAuto) {
    Show(effectA, false);
    Show(effectB, false);
    object().SetActive(false);
    return;
  }
  if (sphere) sphere->SetEnabled(false);
  Show(effectA, false);
  Show(effectB, true);
  Burst(effectB.get());
  BoomSkll();
  returning_ = StartSequence(HuiShou());
}

// Without a burst look the projectile's own position serves as the centre.
eng::Vector3 EnemyEffect::BurstCentre() const {
  return effectB ? effectB->transform().position() : transform().position();
}

void EnemyEffect::BoomSkll() {
  for (eng::Collider* c : eng::Physics::OverlapSphere(BurstCentre(), dic, PlayerMask())) {
    if (!c->CompareTag("Player")) continue;
    RoleBase* role = RoleOf(*c);
    if (role && role->object().baseName() != kSparedRole) Hurt(*role);
    // Leaves after the first collider tagged Player, whether or not its role was hurt: if the
    // spared role comes first, the burst hurts nobody.
    return;
  }
}

void EnemyEffect::OnTriggerEnter(eng::Collider& other) {
  // The collider test rejects contacts still delivered after a hit has closed the trigger, which
  // matters with effectHid, where isStart stays true.
  if (!isStart || !sphere || !sphere->enabled()) return;
  switch (enemyBulletType) {
    case EnemyBulletType::common:
      HitCommon(other);
      break;
    case EnemyBulletType::penetrate:
      HitPenetrate(other);
      break;
    case EnemyBulletType::DaoDan:
      HitDaoDan(other);
      break;
  }
}

// Ends at the first player or wall; anything else is ignored. The return is started before Hurt,
// so the trigger is already closed when the role reacts.
void EnemyEffect::HitCommon(eng::Collider& other) {
  if (other.CompareTag("Player")) {
    RoleBase* role = RoleOf(other);
    if (!role) return;
    StopFlight();
    if (!effectHid && effectB) {
      effectB->transform().SetPosition(role->transform().position());
      effectB->SetActive(true);
    }
    Return();
    Burst(effectB.get());
    Hurt(*role);
  } else if (IsWall(other)) {
    StopFlight();
    if (!effectHid && effectB) {
      effectB->transform().SetPosition(transform().position());
      effectB->SetActive(true);
    }
    Return();
    Burst(effectB.get());
  }
}

void EnemyEffect::HitPenetrate(eng::Collider& other) {
  if (other.CompareTag("Player")) {
    RoleBase* role = RoleOf(other);
    if (!role) return;
    eng::Ref<eng::Object> player(&role->object());
    // A player with several colliders, or one entered again, is hurt once per flight.
    if (std::find(roleBaseList.begin(), roleBaseList.end(), player) != roleBaseList.end()) return;
    roleBaseList.push_back(player);
    // Player n uses look n - 1. For the second player the list holds one look, so a copy is
    // appended and found at index 1; later flights reuse it.
    if (effectBList.size() < roleBaseList.size() && effectB) {
      // The engine copies templates, not live objects: the copy is a
      // child of the projectile with effectB's name, tag, layer and scale,
      // for the effects subsystem's looks to fill.
      eng::Object& copy = engine().CreateObject(effectB->name());
      copy.SetTag(effectB->tag());
      copy.SetLayer(effectB->layer());
      copy.transform().SetParent(&transform(), false);
      copy.transform().SetLocalScale(effectB->transform().localScale());
      copy.SetActive(false);
      effectBList.emplace_back(&copy);
    }
    eng::Object* look = roleBaseList.size() <= effectBList.size() ? effectBList[roleBaseList.size() - 1].get() : nullptr;
    if (!effectHid && look) {
      look->transform().SetPosition(role->transform().position() + eng::vec3::up * 0.5f);
      look->SetActive(true);
      // Detached so that the look stays at the player while the shot flies on.
      look->transform().SetParent(nullptr, true);
    }
    Burst(look);
    Hurt(*role);
  } else if (IsWall(other)) {
    StopFlight();
    if (!effectHid && effectB2) {
      effectB2->transform().SetParent(nullptr, true);
      effectB2->SetActive(true);
    }
    Return();
    Burst(effectB2.get());
  }
}

void EnemyEffect::HitDaoDan(eng::Collider& other) {
  const bool player = other.CompareTag("Player");
  if (!player && !IsWall(other)) return;
  // A tagged collider without a role is turned away before the flight stops, so the missile flies
  // on.
  if (player && !RoleOf(other)) return;
  StopFlight();
  if (!effectHid && effectB) {
    // Detached with its world position kept; BurstCentre reads that position for the radius search
    // below.
    effectB->transform().SetParent(nullptr, true);
    effectB->SetActive(true);
  }
  Return();
  Burst(effectB.get());
  // A player with several colliders in the radius is hurt once.
  std::vector<RoleBase*> hurt;
  for (eng::Collider* c : eng::Physics::OverlapSphere(BurstCentre(), dic, PlayerMask())) {
    if (!c->CompareTag("Player")) continue;
    RoleBase* role = RoleOf(*c);
    if (!role || std::find(hurt.begin(), hurt.end(), role) != hurt.end()) continue;
    hurt.push_back(role);
  }
  // Collected first: a hurt role's reaction cannot change whom the burst reaches.
  for (RoleBase* role : hurt) Hurt(*role);
  KvEventCenter::Instance().SendEvent(ev::ShakeCamera_0f_1f, 0.1f, 1.0f, transform().position());
}

// With effectHid the shot keeps moving and stays visible until GoHome clears isStart.
void EnemyEffect::StopFlight() {
  if (effectHid) return;
  isStart = false;
  Show(effectA, false);
}

void EnemyEffect::Return() {
  if (sphere) sphere->SetEnabled(false);
  // A return already running is kept, so its delay is not restarted.
  if (!returning_) returning_ = StartSequence(HuiShou());
}

void EnemyEffect::Burst(eng::Object* at) {
  if (at && enemey) enemey->OpenBoomAudio(at->transform());
}

void EnemyEffect::Hurt(RoleBase& role) {
  // Every peer shows the hit; the role's DoDamage leaves a client's copy
  // alone, as the host decides the damage.
  role.DoDamage(danage, enemyName, hitEffectIndex, attackType, 0);
}

RoleBase* EnemyEffect::RoleOf(eng::Collider& other) const {
  RoleBase* role = other.GetComponentInParent<RoleBase>();
  if (!role) {
    eng::Log::Error("EnemyEffect on \"" + object().name() + "\": \"" + other.object().name() +
                    "\" is tagged Player but carries no RoleBase");
  }
  return role;
}

eng::Sequence EnemyEffect::HuiShou() {
  co_await eng::Seconds(kReturnDelay);
  // Cleared first, so the next Open neither stops this sequence nor takes the flight for an
  // unfinished one.
  returning_ = {};
  GoHome();
  object().SetActive(false);
}

// Parenting keeps the world position; only a look listed in EffectS is then moved to its home. Any
// other stays where it was shown, now moving with the projectile.
void EnemyEffect::BringHome(eng::Object& look) {
  look.transform().SetParent(&transform(), true);
  for (std::size_t i = 0; i < EffectS.size() && i < EffectStartTrans.size(); ++i) {
    if (EffectS[i].get() == &look && EffectStartTrans[i]) {
      look.transform().SetPosition(EffectStartTrans[i]->position());
    }
  }
}

// Undoes a flight according to its kind. A common shot's look never left its parent, so hiding it
// is enough; the others were detached and must become children again.
void EnemyEffect::GoHome() {
  isStart = false;
  switch (enemyBulletType) {
    case EnemyBulletType::DaoDan:
      Show(effectB, false);
      if (effectB) BringHome(*effectB);
      break;
    case EnemyBulletType::penetrate:
      // Forgetting the players lets the next flight hurt them again and restarts the looks at
      // index 0.
      roleBaseList.clear();
      for (const eng::Ref<eng::Object>& look : effectBList) {
        if (!look) continue;
        look->SetActive(false);
        // No home position is needed here, since HitPenetrate places each look at the player
        // before showing it.
        look->transform().SetParent(&transform(), true);
      }
      Show(effectB2, false);
      if (effectB2) BringHome(*effectB2);
      break;
    default:
      Show(effectB, false);
      break;
  }
}
