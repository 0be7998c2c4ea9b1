// The rewarded-video wrapper every screen goes through (`Example`): it keeps
// at most one loaded video, requests one at start and after every viewing,
// runs the callers' open actions when a video starts and their reward
// actions only when it was watched to the end. A viewing closed early or
// failed lets go of its video and requests a new one, so the next offer gets
// a fresh video instead of one that can no longer play.
//
// The screens' pattern: when isRewardReady, RemoveAllCallBack, AddshowOpen
// (hide the waiting sign), AddShowCallBack (grant the reward), ShowRewardAd;
// otherwise LoadRewardAd.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/platform/rewarded_video.h"

class Example {
 public:
  using Action = eng::Delegate<void()>;

  // The game's one wrapper, made on first access (and again after the
  // tests' singleton reset).
  static Example& Inst();
  // The game uses Inst(); a wrapper of its own is for tests only.
  Example();
  ~Example();
  Example(const Example&) = delete;
  Example& operator=(const Example&) = delete;

  void LoadRewardAd();
  bool isRewardReady();
  void RemoveAllCallBack();
  void AddshowOpen(Action action);
  void AddShowCallBack(Action action);
  void ShowRewardAd();

  // Run when a video has been watched to the end, and when one starts
  // showing. An action whose owner is gone is skipped.
  std::vector<Action> showCallBack;
  std::vector<Action> showOpen;
  // The ad client, taken from the current engine on first use (and again
  // when the engine's provider changed: a new engine brings its own).
  std::shared_ptr<eng::RewardedVideoProvider> adNative;
  // The loaded video; empty when none is loaded.
  std::shared_ptr<eng::RewardedVideo> rewardAd;

  // The placement of the rewarded videos.
  static constexpr const char* kPlacementId = "duskfront_rewarded_video";

 private:
  class RewardVideoAdListener;
  class RewardAdInteractionListener;
  class AppDownloadListener;
  struct Alive;

  // Called by the listeners of the video `video`.
  void OnVideoLoaded(std::shared_ptr<eng::RewardedVideo> video);
  void OnVideoShown();
  void OnVideoCompleted(const eng::RewardedVideo* video);
  void OnVideoClosed(const eng::RewardedVideo* video);
  void OnVideoFailed(const eng::RewardedVideo* video);
  void Release(const eng::RewardedVideo* video);
  static void Run(const std::vector<Action>& actions);

  // Lets a listener that outlives its wrapper (a test's) see that it is gone.
  std::shared_ptr<Alive> alive_;
};
