/*
 * Counts a fuse down in Step, collects the characters in reach once, then lingers before closing.
 */
#include "effects/self_bomb_effect.h"

#include <utility>

#include "actors/fighting_objects_manager.h"
#include "actors/kv_character.h"
#include "engine/core/transform.h"

void SelfBombEffect::Open(std::shared_ptr<EftParams> theParams) {
  openBase(std::move(theParams));
  bombRange = static_cast<float>(myParams->param1);
  // Milliseconds to seconds: param2 at 1500 gives 1.5.
  bombDelta = static_cast<float>(myParams->param2) / 1000;
  blastTargets.clear();
}

void SelfBombEffect::Step(float dt) {
  bombDelta -= dt;
  if (bombDelta > 1e-4f) return;
  Blast();
  // Stops further steps, so the blast runs once per opening, and makes later touches ignored while
  // the remains show.
  isOpend = false;
  StartSequence(CloseAfter(RecycleTime()));
}

void SelfBombEffect::Blast() {
  blastTargets.clear();
  const auto reached = FightingObjectsManager::Instance().GetCharactersInRange(transform().position(), bombRange);
  for (const auto& ref : reached) {
    if (ref && CanHit(*ref)) blastTargets.push_back(ref);
  }
}

eng::Sequence SelfBombEffect::CloseAfter(float seconds) {
  co_await eng::Seconds(seconds);
  close();
}
