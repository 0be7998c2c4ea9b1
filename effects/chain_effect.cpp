/*
 * Flies a chained skill shot from one character to the next. Opening looks up the first target by
 * the guid in the parameters, each step moves straight towards the target's present position, and
 * each character touched counts as a hit that either redirects the flight or closes it.
 */
#include "effects/chain_effect.h"

#include <algorithm>
#include <utility>

#include "actors/fighting_objects_manager.h"
#include "actors/kv_character.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/kv_random_util.h"

void ChainEffect::Open(std::shared_ptr<EftParams> theParams) {
  openBase(std::move(theParams));
  hitTimes = 0;
  SetTarget(FightingObjectsManager::Instance().GetCharacterByGuid(myParams->targetGuid));
  maxHitTimes = myParams->param1;
}

void ChainEffect::SetTarget(KvCharacter* target) {
  curTarget = target;
  curTargetTr = target ? &target->transform() : nullptr;
}

void ChainEffect::Step(float dt) {
  const eng::Vector3 at = transform().position();
  // Without a target the goal is measured anew from the present position, so the flight goes on
  // and has no fixed point to stop at.
  const eng::Vector3 to = curTargetTr ? curTargetTr->position() : at + myParams->flyDir * 5.0f;
  transform().SetPosition(eng::MoveTowards(at, to, myParams->flySpeed * dt));
}

bool ChainEffect::Hop() {
  enemys = FightingObjectsManager::Instance().GetCharactersInRange(transform().position(), kHopRange);
  // A character listed twice, or the current one, is no new target; nor is
  // one the chain would pass through.
  std::vector<KvCharacter*> others;
  for (const auto& ref : enemys) {
    KvCharacter* c = ref.get();
    if (!c || c == curTarget.get() || !CanHit(*c)) continue;
    if (std::find(others.begin(), others.end(), c) == others.end()) others.push_back(c);
  }
  if (others.empty()) return false;
  const int n = static_cast<int>(others.size());
  SetTarget(others[static_cast<std::size_t>(n == 1 ? 0 : KvRandomUtil::Instance().Range(0, n))]);
  return true;
}

void ChainEffect::OnTriggerEnter(eng::Collider& other) {
  if (!isOpend) return;
  const Touch touch = Classify(other);
  if (touch != Touch::Character) {
    ShowSurfaceHit(touch);
    return;
  }
  playOnHitAudio();
  hitTimes += 1;
  // With maxHitTimes 3, hits 1 and 2 search for a new target; hit 3 closes without searching,
  // because the count is tested first.
  if (hitTimes < maxHitTimes && Hop()) return;
  close();
}
