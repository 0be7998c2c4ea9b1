/*
 * Moves a pooled coin through landing, jump and flight. DisplayPickup starts the jump and a short
 * sequence; StartFlight then sets fly, and from there FixedUpdate carries the coin until UnSpawn
 * hands it back.
 */
#include "level/drop_gold.h"

#include "effects/audio_mgr.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/pool_base.h"

namespace GameEngine::Drop {

void Gold::OnSpawn(const std::any&) {
  // Clears what an earlier use of the pooled coin left, since a finished flight ends with
  // scaleDelta at flyTime2 or above.
  fly = false;
  scaleDelta = 0;
}

void Gold::Land(const eng::Vector3& at) {
  transform().SetPosition(at);
  transform().SetLocalScale(1);
  AudioMgr::Instance().PlayAudio(kFallSound, at);
}

void Gold::DisplayPickup(const eng::Ref<eng::Transform>& player) {
  theMainPlayerTr = player;
  eng::tween::MoveLocalY(transform(), kRise, kRiseTime);
  StartSequence(StartFlight());
}

eng::Sequence Gold::StartFlight() {
  co_await eng::Seconds(kFlyDelay);
  if (!theMainPlayerTr) co_return;
  // The flight takes over from the jump.
  eng::tween::Kill(transform());
  fly = true;
  scaleDelta = 0;
  speed = 2 * eng::Distance(transform().position(), theMainPlayerTr->position());
}

void Gold::FixedUpdate() {
  if (!fly) return;
  if (!theMainPlayerTr) {
    // The player is gone: the coin has nowhere to go.
    fly = false;
    UnSpawn();
    return;
  }
  const float dt = eng::Time::deltaTime();
  const eng::Vector3 player = theMainPlayerTr->position();
  transform().SetPosition(eng::MoveTowards(transform().position(), {player.x, kRise, player.z}, speed * dt));
  // Grows by 2 per second and so reaches the default flyTime2 of 1 after 0.5 s. The speed is fixed
  // at take-off, so a player running away can leave the coin short.
  scaleDelta += 2 * dt;
  transform().SetLocalScale(eng::Lerp(transform().localScale(), endScale, scaleDelta));
  if (scaleDelta >= flyTime2) {
    fly = false;
    UnSpawn();
  }
}

void Gold::UnSpawn() { PoolBase::Instance().SubUnSpawn(kPoolName, eng::Ref<eng::Object>(&object())); }

}  // namespace GameEngine::Drop
