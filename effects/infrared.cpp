/*
 * Draws a two-point line from a source and, at each physics step, casts a ray along the source's
 * forward to find where the line ends. OnShow has to run first, as FixedUpdate does nothing until
 * isStart is set, and OnUnSpawn clears it again.
 */
#include "effects/infrared.h"

#include <string>

#include "effects/pooled_copy.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr float kBeamReach = 30;

// What stops the beam: walls, metal and enemies; anything else it passes.
bool StopsBeam(const eng::Collider& collider) {
  const eng::Object& o = collider.object();
  return o.CompareTag("T_Collider") || o.CompareTag("T_Enemy") || o.CompareTag("T_ColliderMetal");
}

}  // namespace

void Infrared::OnShow() {
  // Names the first gap in the order line, aGo, bGo; isStart is not set then, so FixedUpdate stays
  // idle.
  const char* missing = !line ? "line" : !aGo ? "aGo" : !bGo ? "bGo" : nullptr;
  if (missing) {
    if (!reported_)
      eng::Log::Error("Infrared \"" + PoolNameOf(object(), {}) + "\": the template has no " + missing + "; no beam");
    reported_ = true;
    return;
  }
  line->SetEnabled(true);
  isStart = true;
  line->SetPositionCount(2);
  line->SetPosition(0, aGo->position());
  line->SetPosition(1, bGo->position());
}

void Infrared::FixedUpdate() {
  if (!isStart || !line || !aGo || !bGo) return;
  line->SetPosition(0, aGo->position());
  eng::RaycastHit hit;
  const bool stopped = eng::Physics::Raycast(aGo->position(), aGo->forward(), kBeamReach, eng::kAllLayers, hit) &&
                       hit.collider && StopsBeam(*hit.collider);
  // The hit point is used only when the cast met a collider that stops the beam; otherwise the end
  // falls back to bGo.
  line->SetPosition(1, stopped ? hit.point : bGo->position());
}

void Infrared::OnUnSpawn() {
  isStart = false;
  if (line) line->SetEnabled(false);
}
