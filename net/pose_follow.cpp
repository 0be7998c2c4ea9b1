/*
 * Does the arithmetic for sending and following positions, and keeps nothing between calls:
 * history, rate, gathered time and last sent position belong to the caller and are updated in
 * place. A sender asks ShouldSendPosition on each step; a follower queues what arrives and calls
 * Step. The rate Step leaves behind is the one the next step moves with.
 */
#include "net/pose_follow.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace posesync {

float LerpRates::For(std::size_t queued) const {
  switch (queued) {
    case 0:
    case 1:
      return normal;
    case 2:
      return faster;
    case 3:
      return more;
    case 4:
      return moreAndMore;
    default:
      return max;
  }
}

float PlayerPosInterval(int syncSpeed) {
  switch (syncSpeed) {
    case 1:
      return 0.03f;
    case 2:
      return 0.06f;
    case 3:
      return 0.1f;
    case 4:
      return 0.16f;
    default:
      return 0.06f;
  }
}

std::optional<float> EnemyNearPosInterval(int syncSpeed) {
  switch (syncSpeed) {
    case 1:
      return 0.06f;
    case 2:
      return 0.1f;
    case 3:
      return 0.2f;
    case 4:
      return 0.26f;
    default:
      return std::nullopt;
  }
}

void Queue(std::vector<eng::Vector3>& history, const eng::Vector3& position) {
  if (history.size() >= kHistoryCap) history.erase(history.begin(), history.end() - (kHistoryCap - 1));
  history.push_back(position);
}

bool IsFar(const eng::Vector3& position, const std::vector<eng::Vector3>& roles, float maxDistance) {
  // With no roles at all this is true, so the position counts as far.
  return std::none_of(roles.begin(), roles.end(),
                      [&](const eng::Vector3& role) { return eng::Distance(position, role) < maxDistance; });
}

void Follow::Step(eng::Transform& actor, std::vector<eng::Vector3>& history, const eng::Vector3& target,
                  bool useHistory, float& lerpRate, float dt) const {
  // A dt of 0.02 at rate 30 covers 0.6 of the gap; rate 75 gives 1.5, which is cut to 1 so that
  // the actor can't overshoot.
  const float factor = std::min(dt * lerpRate, 1.0f);
  if (!useHistory) {
    actor.SetPosition(eng::Lerp(actor.position(), target, factor));
    return;
  }
  if (history.empty()) return;
  const eng::Vector3 next = eng::Lerp(actor.position(), history.front(), factor);
  actor.SetPosition(next);
  if (eng::Distance(next, history.front()) < closeEnough) history.erase(history.begin());
  lerpRate = rates.For(history.size());
}

bool ShouldSendPosition(float& gathered, float interval, eng::Vector3& lastSent, const eng::Vector3& now,
                        float threshold) {
  // Time gathered while the actor rests is kept, so once it has moved far enough the send goes out
  // without a new wait.
  if (gathered < interval || eng::Distance(now, lastSent) <= threshold) return false;
  gathered = 0;
  lastSent = now;
  return true;
}

}  // namespace posesync
