/*
 * Answers the questions a spot spawner asks before it places something: is a player near, which
 * spots to use, and may a relayed placement go ahead. RelayedPlacement only checks and returns the
 * table; the caller adds the object.
 */
#include "level/hazard_spots.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/tags_layers.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "level/distinct_draw.h"

bool PlayerNear(const eng::Component& spot, float radius) {
  const int layer = spot.engine().tagsAndLayers().NameToLayer("L_Player");
  // An unknown layer name gives a negative number, which must not reach the shift below; nobody
  // counts as near then.
  if (layer < 0) return false;
  return !eng::Physics::OverlapSphere(spot.transform().position(), radius, 1 << layer).empty();
}

std::vector<int> DrawSpots(std::vector<int> candidates, int number) {
  eng::Random& random = eng::Engine::Current().random();
  // The clamp comes before the cast: -1 as a size_t would be a huge count instead of no spots.
  return DrawDistinct(std::move(candidates), static_cast<std::size_t>(std::max(number, 0)),
                      [&](int n) { return random.Range(0, n); });
}

std::map<int, eng::Ref<eng::Object>>* RelayedPlacement(std::string_view what, bool spotExists, int spotCount,
                                                       bool spotFree, int id,
                                                       std::map<int, eng::Ref<eng::Object>> NetGamePlayer::*table) {
  // Logs the reason and returns null, so each check below can refuse in one statement.
  const auto drop = [what](const std::string& why) {
    eng::Log::Error(std::string(what) + ": " + why + "; dropped");
    return nullptr;
  };
  if (!spotExists) return drop("no such spot (" + std::to_string(spotCount) + " spots)");
  if (!spotFree) return drop("the spot is in use");
  const eng::Ref<NetGamePlayer> host = LobbyManager::Instance().serverGamePlayer;
  if (!host) return drop("no host player object");
  // The member pointer selects which of the host's tables is used, so one check serves several
  // kinds of object.
  std::map<int, eng::Ref<eng::Object>>& objects = (*host).*table;
  const auto known = objects.find(id);
  // An id whose entry holds an empty reference counts as free and can be used again.
  if (id <= 0 || (known != objects.end() && known->second)) return drop("the id is not free");
  return &objects;
}
