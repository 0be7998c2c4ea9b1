// A rewarded-video provider that tests drive by hand: every load waits until
// the test answers it, and every shown video plays the outcome the test
// scripted for it, or opens and waits for the test to finish it.
//
//   auto ads = std::make_shared<eng::ScriptedRewardedVideoProvider>();
//   engine.Module<eng::RewardedVideoService>().SetProvider(ads);
//   ... the game asks for a video ...
//   ads->DeliverLoad();                                   // the video is ready
//   ads->ScriptShow(eng::RewardedVideoOutcome::ClosedEarly);
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/rewarded_video.h"

namespace eng {

enum class RewardedVideoOutcome {
  Completed,    // opened, reward verified, watched to the end, closed
  ClosedEarly,  // opened, then closed before the end
  Failed,       // the video could not play: only the failure
};

class ScriptedRewardedVideoProvider : public RewardedVideoProvider,
                                      public std::enable_shared_from_this<ScriptedRewardedVideoProvider> {
 public:
  ScriptedRewardedVideoProvider();
  ~ScriptedRewardedVideoProvider() override;

  void Load(const RewardedVideoRequest& request, std::shared_ptr<RewardedVideoLoadListener> listener) override;

  // Every request ever made, in order.
  const std::vector<RewardedVideoRequest>& requests() const { return requests_; }
  int pendingLoads() const { return static_cast<int>(pending_.size()); }
  // The oldest waiting load succeeds (loaded, then cached) or fails. False
  // when no load is waiting.
  bool DeliverLoad();
  bool FailLoad(int code, const std::string& message);

  // The outcome of the next Show; shows with nothing scripted open and wait.
  void ScriptShow(RewardedVideoOutcome outcome);
  int showCount() const { return showCount_; }
  // Whether a shown video waits for FinishShow.
  bool showing() const;
  // Ends the waiting video: Completed and ClosedEarly go on from the open
  // state, Failed reports a failure during playback. False when none waits.
  bool FinishShow(RewardedVideoOutcome outcome);

  // The advertised application's download, reported to the waiting (or the
  // latest shown) video's download listener.
  enum class DownloadStep { Idle, Active, Paused, Failed, Finished, Installed };
  bool ReportDownload(DownloadStep step);
  // A click on the video's bar, reported to the waiting video.
  bool ClickBar();

  class Video;

 private:
  friend class Video;
  void OnShow(const std::shared_ptr<Video>& video);

  struct Pending {
    RewardedVideoRequest request;
    std::shared_ptr<RewardedVideoLoadListener> listener;
  };
  std::vector<RewardedVideoRequest> requests_;
  std::deque<Pending> pending_;
  std::deque<RewardedVideoOutcome> scripted_;
  std::shared_ptr<Video> waiting_;  // kept alive while it plays, as a real player would
  std::weak_ptr<Video> latest_;
  int showCount_ = 0;
};

}  // namespace eng
