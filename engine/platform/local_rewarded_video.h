// The game's rewarded-video provider while there is no advertising network:
// a load is ready after a short wait, and a shown video counts as watched to
// the end after another. Waits run on real time, so a video "plays" while the
// game is paused behind a menu.
#pragma once

#include <memory>

#include "engine/platform/rewarded_video.h"

namespace eng {

class LocalRewardedVideoProvider : public RewardedVideoProvider {
 public:
  explicit LocalRewardedVideoProvider(float loadSeconds = 0.5f, float watchSeconds = 1.0f);
  ~LocalRewardedVideoProvider() override;

  void Load(const RewardedVideoRequest& request, std::shared_ptr<RewardedVideoLoadListener> listener) override;
  void Advance(float realSeconds) override;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace eng
