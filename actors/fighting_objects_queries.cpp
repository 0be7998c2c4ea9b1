// The registry's queries over the actor layer's characters.
#include <cmath>

#include "actors/block_line.h"
#include "actors/fighting_objects_manager.h"
#include "actors/kv_character.h"
#include "actors/kv_player.h"
#include "engine/core/transform.h"

namespace {

float SqrDistance(const eng::Vector3& a, const eng::Vector3& b) {
  const eng::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// What the wall between two characters adds to their squared distance.
constexpr float kBlockedPenalty = 80;

// Decides what happens to a character at exactly r: with r = 5 and d² = 25, Inclusive keeps it and
// Strict drops it.
enum class Bound { Inclusive, Strict };

// The living characters of `all` with 0 < d² <= r² (or < r²) from `pos`
// that `keep` accepts, in list order.
template <class Keep>
FightingObjectsManager::CharList Within(const FightingObjectsManager::CharList& all, const eng::Vector3& pos,
                                        float r, Bound bound, Keep keep) {
  FightingObjectsManager::CharList found;
  for (const auto& ref : all) {
    KvCharacter* c = ref.get();
    if (!c || !c->IsAlive() || !keep(*c)) continue;
    const float d2 = SqrDistance(pos, c->GetPosition());
    // The d2 > 0 test keeps a finder out of a search around its own position; anyone else standing
    // on exactly that spot is dropped with it.
    if (d2 > 0 && (bound == Bound::Inclusive ? d2 <= r * r : d2 < r * r)) found.push_back(ref);
  }
  return found;
}

}  // namespace

// Walks the list and returns the first match, dead or alive, so a caller that needs a living
// character must test for it.
KvCharacter* FightingObjectsManager::GetCharacterByGuid(int guid) const {
  for (const auto& c : allCharList) {
    if (c && c->Guid == guid) return c.get();
  }
  return nullptr;
}

KvCharacter* FightingObjectsManager::GetNearestEnemy(const KvCharacter* finder, float distance) const {
  if (!finder) return nullptr;
  const eng::Vector3 from = finder->GetPosition();
  // Starting from the squared limit lets one comparison serve as both the range test and the
  // nearest-so-far test. It is strict, so of two equally near enemies the earlier in the list
  // wins.
  float best = distance * distance;
  KvCharacter* nearest = nullptr;
  for (const auto& ref : allCharList) {
    KvCharacter* c = ref.get();
    if (!c || c->Camp == finder->Camp) continue;
    const eng::Vector3 at = c->GetPosition();
    float d2 = SqrDistance(from, at);
    // Both ends sit at height 1 whatever the characters' own height, so the line is level. The
    // penalty is in squared units: with a distance of 10, a walled-off enemy 4 units away scores
    // 16 + 80 = 96 and still counts, while one 5 units away scores 105 and does not.
    if (HasBlockLine({from.x, 1, from.z}, {at.x, 1, at.z})) d2 += kBlockedPenalty;
    if (d2 > 0 && d2 < best && c->IsAlive()) {
      best = d2;
      nearest = c;
    }
  }
  return nearest;
}

FightingObjectsManager::CharList FightingObjectsManager::FindCharacterToForward(const eng::Transform& charcterTr,
                                                                                float range, float eftAngle) const {
  const eng::Vector3 from = charcterTr.position();
  const eng::Vector3 forward = charcterTr.forward();
  return Within(allCharList, from, range, Bound::Inclusive, [&](const KvCharacter& c) {
    // The angle is measured from forward to one side, so an eftAngle of 45 covers a cone 90 wide.
    // Camp is not tested.
    return eng::Angle(forward, c.GetPosition() - from) <= eftAngle;
  });
}

FightingObjectsManager::CharList FightingObjectsManager::GetCharactersInRange(const eng::Vector3& pos,
                                                                              float range) const {
  return Within(allCharList, pos, range, Bound::Inclusive, [](const KvCharacter&) { return true; });
}

FightingObjectsManager::CharList FightingObjectsManager::GetOtherCharactersList(const KvCharacter* finder) const {
  CharList others;
  for (const auto& ref : allCharList) {
    if (ref && (!finder || ref->Guid != finder->Guid)) others.push_back(ref);
  }
  // The main player goes last, without the Guid test; getPratolPos relies on that place when it
  // draws an entry.
  others.push_back(eng::Ref<KvCharacter>(TheMainPlayer));
  return others;
}

FightingObjectsManager::CharList FightingObjectsManager::GetEnemysInRange(const KvCharacter* finder,
                                                                          float range) const {
  if (!finder) return {};
  const CampType side = finder->Camp;
  return Within(allCharList, finder->GetPosition(), range, Bound::Inclusive,
                [side](const KvCharacter& c) { return c.Camp != side; });
}

FightingObjectsManager::CharList FightingObjectsManager::GetEnemysInRange(int atkGuid, const eng::Vector3& pos,
                                                                          float distance) const {
  // An attacker that is not registered has no side: everyone counts.
  const KvCharacter* attacker = GetCharacterByGuid(atkGuid);
  // Kept apart from side because None is itself a CampType value: comparing with it alone would
  // leave out characters whose Camp is None.
  const bool anySide = attacker == nullptr;
  const CampType side = attacker ? attacker->Camp : CampType::None;
  return Within(allCharList, pos, distance, Bound::Strict,
                [=](const KvCharacter& c) { return anySide || c.Camp != side; });
}

FightingObjectsManager::CharList FightingObjectsManager::GetAllCharactersInRange(const eng::Vector3& pos,
                                                                                 float distance) const {
  // Strict counterpart of GetCharactersInRange: a character at exactly distance is left out.
  return Within(allCharList, pos, distance, Bound::Strict, [](const KvCharacter&) { return true; });
}
