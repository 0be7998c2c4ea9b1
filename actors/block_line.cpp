/*
 * Casts a line between two points against a single layer, passed as a one-bit mask: layer 8 gives
 * 256.
 */
#include "actors/block_line.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

bool HasBlockLine(const eng::Vector3& from, const eng::Vector3& to) {
  const int layer = eng::Engine::Current().tagsAndLayers().NameToLayer("Block");
  // Shifting by a negative count would be undefined.
  if (layer < 0) return false;
  return eng::Physics::Linecast(from, to, 1 << layer);
}
