/*
 * Flies a rocket forward in FixedUpdate and ends the flight in one of two ways: the time runs out,
 * or OnTriggerEnter meets a collider that stops it. Both go through EndFlight, which clears isFly,
 * the flag that guards movement and hits. OnSpawn shows the rocket again and OnUnSpawn hides the
 * explosion, so a reused copy depends on both.
 */
#include "effects/boom_effect.h"


#include "app/data/data_center.h"
#include "effects/blast_parts.h"
#include "effects/effect_sound.h"
#include "effects/pooled_copy.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "foundation/pool_base.h"

namespace {

bool Stops(const eng::Collider& c) {
  return c.CompareTag("T_Enemy") || c.CompareTag("T_Oil") || c.CompareTag("T_Collider") ||
         c.CompareTag("T_ColliderMetal") || c.CompareTag("T_NPC");
}

}  // namespace

void BoomEffect::Awake() {
  if (!bCollider) bCollider = GetComponent<eng::BoxCollider>();
  const std::string_view missing =
      FirstMissing({{"effectA", static_cast<bool>(effectA)},
                    {"effectB", static_cast<bool>(effectB)},
                    {"bCollider", static_cast<bool>(bCollider)}});
  // A missing part is reported ahead of a bad speed or flight time, so one fault is logged at a
  // time.
  const std::string fault = !missing.empty() ? "no " + std::string(missing) : FlightFault(speed, flyTime);
  usable_ = fault.empty();
  if (!usable_) ReportTemplateFault("BoomEffect", object(), fault, "its rockets are not shot");
}

void BoomEffect::OnSpawn(const std::any& args) {
  if (!SpawnBase(args)) return;
  if (!usable_) {
    // Reported when the copy woke; it goes back unseen.
    PoolBase::Instance().SubUnSpawn(PoolNameOf(object(), m_Name), eng::Ref<eng::Object>(&object()));
    return;
  }
  if (!soundMade_) {
    // Set before the name is checked, so an empty name is reported once per copy and not at each
    // shot.
    soundMade_ = true;
    if (audioName.empty()) {
      ReportMissingPart("BoomEffect", object(), "audioName", "it blows up silently");
    } else {
      m_Audio = MakeEffectSound(audioName, &transform(), "BoomEffect \"" + std::string(object().baseName()) + "\"");
    }
  }
  time = 0;
  isFly = true;
  ShowPart(effectA, true);
  bCollider->SetEnabled(true);
  if (ps) ps->Play();
}

void BoomEffect::FixedUpdate() {
  // While play is stopped neither the timer nor the position changes, so the rocket resumes with
  // its remaining flight time.
  if (!DataCenter::Instance().m_GameArgs.isStart || !isFly) return;
  const float dt = eng::Time::deltaTime();
  time += dt;
  if (time > flyTime) {
    // Out of fuel in the open: no blast.
    ShowPart(effectA, false);
    EndFlight();
  }
  // Also runs in the step that ends the flight. At speed 20 and a step of 0.02 s the rocket moves
  // 0.4 m.
  transform().SetPosition(transform().position() + transform().forward() * (speed * dt));
}

// Leaves the rocket's visible part alone; both callers hide effectA themselves.
void BoomEffect::EndFlight() {
  if (bCollider) bCollider->SetEnabled(false);
  isFly = false;
  if (ps) ps->Stop();
}

void BoomEffect::OnTriggerEnter(eng::Collider& other) {
  if (!isFly || !Stops(other)) return;
  // Clears isFly before the blast, so another contact cannot set off a second one.
  EndFlight();
  ShowPart(effectA, false);
  ShowPart(effectB, true);
  ShakeAt(boomShakeTime, boomShakeValue, transform().position());
  DoDamage(effectB->transform(), dic);
  PlayEffectSound(m_Audio);
}

void BoomEffect::OnUnSpawn() {
  EffectBase::OnUnSpawn();
  // A rocket returned in mid-flight stops here; its visible part is switched on again by the next
  // OnSpawn.
  isFly = false;
  ShowPart(effectB, false);
}
