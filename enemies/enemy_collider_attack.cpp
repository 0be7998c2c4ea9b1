/*
 * Turns a contact with an opened trigger into one DoAttack call on the controller. Init must run
 * first, as it supplies both the collider and the controller; animation events then open the
 * collider.
 */
#include "enemies/enemy_collider_attack.h"

#include "enemies/ai_enemy_abs.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

void EnemyColliderAttack::Init(AI_EnemyAbs& enemy) {
  sc = GetComponent<eng::Collider>();
  eai = &enemy;
  if (!sc) {
    eng::Log::Error("EnemyColliderAttack on \"" + object().name() + "\": no collider to open");
    return;
  }
  sc->SetEnabled(false);
}

void EnemyColliderAttack::SetOpen(bool open) {
  if (sc) {
    sc->SetEnabled(open);
  } else if (!warnedUnbound_) {
    warnedUnbound_ = true;
    eng::Log::Warning("EnemyColliderAttack on \"" + object().name() + "\": no collider bound; contact attacks stay off");
  }
}

void EnemyColliderAttack::OpenCollider() { SetOpen(true); }
void EnemyColliderAttack::CloseCollider() { SetOpen(false); }

void EnemyColliderAttack::OnTriggerEnter(eng::Collider& other) {
  // The enabled test also drops a second contact delivered after the first one closed the
  // collider.
  if (!sc || !sc->enabled() || !other.CompareTag("Player")) return;
  if (eai) eai->DoAttack(other.object());
  sc->SetEnabled(false);
}
