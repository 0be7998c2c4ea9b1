// The steps both pose synchronisers share: the send intervals of the speed
// tiers, the catch-up rate by backlog, the bounded position history and one
// physics step of following it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Transform;
}  // namespace eng

namespace posesync {

// A sender keeps no history, and a follower that falls this far behind
// drops its oldest positions: a longer queue would only replay a path the
// actor left long ago, and the sender's queue once grew for a whole match.
inline constexpr std::size_t kHistoryCap = 64;

// Distance in world units under which a player counts as near an enemy.
inline constexpr float kNearDistance = 80;

// The catch-up rates a follower picks by the positions left in its queue.
struct LerpRates {
  float normal = 18;       // 0 or 1 queued
  float faster = 30;       // 2
  float more = 45;         // 3
  float moreAndMore = 75;  // 4
  float max = 125;         // more than 4
  float For(std::size_t queued) const;
};

// The player's position interval of a speed tier (NetState's syncSpeed: Max 1,
// Hight 2, Medium 3, Low 4); 0.06 s for any other value.
float PlayerPosInterval(int syncSpeed);
// An enemy's position interval while near; nothing for a value outside the
// tiers, which leaves the interval in force.
std::optional<float> EnemyNearPosInterval(int syncSpeed);

// Appends to the history, dropping the oldest entry when it is full.
void Queue(std::vector<eng::Vector3>& history, const eng::Vector3& position);

// Whether `position` is at least `maxDistance` from every one of `roles`.
bool IsFar(const eng::Vector3& position, const std::vector<eng::Vector3>& roles, float maxDistance = kNearDistance);

// One physics step of following: with `useHistory`, toward the oldest queued
// position, dropping it once within `closeEnough`, then the rate chosen by
// what is left; otherwise toward `target` at the current rate.
struct Follow {
  float closeEnough = 0.11f;
  LerpRates rates;
  void Step(eng::Transform& actor, std::vector<eng::Vector3>& history, const eng::Vector3& target,
            bool useHistory, float& lerpRate, float dt) const;
};

// The position send test: the gathered time has reached the interval and
// the actor moved farther than `threshold` from the last position sent.
// Resets the gathered time and records the position when it holds.
bool ShouldSendPosition(float& gathered, float interval, eng::Vector3& lastSent, const eng::Vector3& now,
                        float threshold = 0.11f);

}  // namespace posesync
