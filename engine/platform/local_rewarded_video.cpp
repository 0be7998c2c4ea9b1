/*
 * Plays out rewarded videos as countdowns, with no picture or network. Load queues a request, and
 * Advance, which alone moves time, hands its listener a video object once the wait runs out; Show
 * puts that video in a second queue, and a later Advance reports the reward. The provider and its
 * videos share one state, which the provider owns and the videos only observe.
 */
#include "engine/platform/local_rewarded_video.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/guard.h"
#include "engine/base/log.h"

namespace eng {

// Defined below; only this file knows it.
class LocalVideo;

struct LocalRewardedVideoProvider::State {
  struct PendingLoad {
    std::shared_ptr<RewardedVideoLoadListener> listener;
    RewardedVideoRequest request;
    float remaining = 0;
  };
  struct Playing {
    std::shared_ptr<LocalVideo> video;
    float remaining = 0;
  };

  float loadSeconds;
  float watchSeconds;
  std::vector<PendingLoad> loads;
  std::vector<Playing> playing;
};

// Moves from Ready to Playing to Finished and never back.
class LocalVideo final : public RewardedVideo, public std::enable_shared_from_this<LocalVideo> {
 public:
  LocalVideo(std::weak_ptr<LocalRewardedVideoProvider::State> state, RewardedVideoRequest request)
      : state_(std::move(state)), request_(std::move(request)) {}

  void Show() override {
    if (phase_ == Phase::Playing) {
      Log::Warning("Rewarded video: Show while the video is playing; ignored");
      return;
    }
    auto state = state_.lock();
    if (phase_ == Phase::Finished || !state) {
      // A video plays once; the provider that made it may be gone with its engine.
      Log::Warning("Rewarded video: this video cannot be shown again");
      if (auto* listener = interaction()) listener->OnFailed();
      return;
    }
    phase_ = Phase::Playing;
    // The queue's shared pointer keeps the video alive until it finishes, even if the game drops
    // its own. shared_from_this needs an object already held by a shared_ptr, hence the
    // make_shared in Advance.
    state->playing.push_back({shared_from_this(), state->watchSeconds});
    if (auto* listener = interaction()) listener->OnShown();
  }

  void Finish() {
    // Set before the callbacks, so a Show from inside one of them fails instead of starting a
    // second play.
    phase_ = Phase::Finished;
    if (auto* listener = interaction()) {
      listener->OnRewardVerified(true, request_.rewardAmount, request_.rewardName);
      listener->OnCompleted();
      listener->OnClosed();
    }
  }

 private:
  enum class Phase { Ready, Playing, Finished };
  std::weak_ptr<LocalRewardedVideoProvider::State> state_;
  RewardedVideoRequest request_;
  Phase phase_ = Phase::Ready;
};

LocalRewardedVideoProvider::LocalRewardedVideoProvider(float loadSeconds, float watchSeconds)
    : state_(std::make_shared<State>()) {
  state_->loadSeconds = loadSeconds;
  state_->watchSeconds = watchSeconds;
}

// Waiting loads and running videos are dropped with the state, without a callback.
LocalRewardedVideoProvider::~LocalRewardedVideoProvider() = default;

void LocalRewardedVideoProvider::Load(const RewardedVideoRequest& request,
                                      std::shared_ptr<RewardedVideoLoadListener> listener) {
  if (!listener) {
    Log::Error("Rewarded video: a load without a listener is refused");
    return;
  }
  state_->loads.push_back({std::move(listener), request, state_->loadSeconds});
}

void LocalRewardedVideoProvider::Advance(float realSeconds) {
  // Listeners may load or show again while they run: take what is due first.
  std::vector<State::PendingLoad> due;
  // With a 0.5 s wait and steps of 0.2 s, a load has 0.3, 0.1, then -0.1 s left and is due on the
  // third call.
  for (auto& load : state_->loads) load.remaining -= realSeconds;
  auto loadsDone = std::stable_partition(state_->loads.begin(), state_->loads.end(),
                                         [](const State::PendingLoad& l) { return l.remaining > 0; });
  std::move(loadsDone, state_->loads.end(), std::back_inserter(due));
  state_->loads.erase(loadsDone, state_->loads.end());

  // Collected before any listener runs, so a video shown from OnLoaded below starts its countdown
  // at the next Advance.
  std::vector<State::Playing> finished;
  for (auto& play : state_->playing) play.remaining -= realSeconds;
  auto playsDone = std::stable_partition(state_->playing.begin(), state_->playing.end(),
                                         [](const State::Playing& p) { return p.remaining > 0; });
  std::move(playsDone, state_->playing.end(), std::back_inserter(finished));
  state_->playing.erase(playsDone, state_->playing.end());

  // Listeners are game code: one that throws is logged and the others still hear.
  for (auto& load : due) {
    Guarded("rewarded video load listener", [&] {
      load.listener->OnLoaded(std::make_shared<LocalVideo>(state_, load.request));
      load.listener->OnCached();
    });
  }
  // One guard spans the callbacks of a video: if one throws, those after it are skipped.
  for (auto& play : finished) Guarded("rewarded video listener", [&] { play.video->Finish(); });
}

}  // namespace eng
