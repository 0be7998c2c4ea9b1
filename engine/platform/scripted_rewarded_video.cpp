/*
 * Queues loads until a test answers them, oldest first; a delivered load creates a video that can
 * call back into the provider. Showing that video lands in OnShow, which either plays the next
 * scripted outcome at once or keeps the video in waiting_ until FinishShow. Outcomes are used up
 * in the order of shows, whichever video is shown. The provider has to be owned by a shared_ptr
 * before DeliverLoad, because videos get their back reference from weak_from_this.
 */
#include "engine/platform/scripted_rewarded_video.h"

#include <utility>

#include "engine/base/log.h"

namespace eng {

class ScriptedRewardedVideoProvider::Video final : public RewardedVideo,
                                                   public std::enable_shared_from_this<Video> {
 public:
  Video(std::weak_ptr<ScriptedRewardedVideoProvider> provider, RewardedVideoRequest request)
      : provider_(std::move(provider)), request_(std::move(request)) {}

  void Show() override {
    if (auto provider = provider_.lock()) {
      provider->OnShow(shared_from_this());
    } else {
      Log::Error("ScriptedRewardedVideoProvider: a video was shown after its provider was gone");
    }
  }

  void Open() {
    if (auto* l = interaction()) l->OnShown();
  }
  void Play(RewardedVideoOutcome outcome) {
    RewardedVideoInteractionListener* l = interaction();
    if (!l) return;
    switch (outcome) {
      case RewardedVideoOutcome::Completed:
        l->OnRewardVerified(true, request_.rewardAmount, request_.rewardName);
        l->OnCompleted();
        l->OnClosed();
        break;
      case RewardedVideoOutcome::ClosedEarly:
        l->OnClosed();
        break;
      case RewardedVideoOutcome::Failed:
        l->OnFailed();
        break;
    }
  }
  void ClickBar() {
    if (auto* l = interaction()) l->OnBarClicked();
  }
  void Download(DownloadStep step) {
    AppDownloadListener* l = download();
    if (!l) return;
    switch (step) {
      case DownloadStep::Idle: l->OnIdle(); break;
      case DownloadStep::Active: l->OnDownloadActive(); break;
      case DownloadStep::Paused: l->OnDownloadPaused(); break;
      case DownloadStep::Failed: l->OnDownloadFailed(); break;
      case DownloadStep::Finished: l->OnDownloadFinished(); break;
      case DownloadStep::Installed: l->OnInstalled(); break;
    }
  }

 private:
  // Weak, because the provider holds the waiting video strongly and a strong pointer back would
  // form a cycle.
  std::weak_ptr<ScriptedRewardedVideoProvider> provider_;
  RewardedVideoRequest request_;
};

ScriptedRewardedVideoProvider::ScriptedRewardedVideoProvider() = default;
ScriptedRewardedVideoProvider::~ScriptedRewardedVideoProvider() = default;

void ScriptedRewardedVideoProvider::Load(const RewardedVideoRequest& request,
                                         std::shared_ptr<RewardedVideoLoadListener> listener) {
  // Recorded before the listener check, so a refused load still shows up in requests() but not in
  // pendingLoads().
  requests_.push_back(request);
  if (!listener) {
    Log::Error("ScriptedRewardedVideoProvider: a load without a listener is refused");
    return;
  }
  pending_.push_back({request, std::move(listener)});
}

bool ScriptedRewardedVideoProvider::DeliverLoad() {
  if (pending_.empty()) return false;
  // Taken off the queue before the listener runs, so a listener that calls Load again only appends
  // behind the remaining loads.
  Pending load = std::move(pending_.front());
  pending_.pop_front();
  load.listener->OnLoaded(std::make_shared<Video>(weak_from_this(), load.request));
  load.listener->OnCached();
  return true;
}

bool ScriptedRewardedVideoProvider::FailLoad(int code, const std::string& message) {
  if (pending_.empty()) return false;
  Pending load = std::move(pending_.front());
  pending_.pop_front();
  load.listener->OnLoadFailed(code, message);
  return true;
}

void ScriptedRewardedVideoProvider::ScriptShow(RewardedVideoOutcome outcome) { scripted_.push_back(outcome); }

bool ScriptedRewardedVideoProvider::showing() const { return waiting_ != nullptr; }

void ScriptedRewardedVideoProvider::OnShow(const std::shared_ptr<Video>& video) {
  ++showCount_;
  latest_ = video;
  if (scripted_.empty()) {
    // Set before OnShown fires, so a listener that asks showing() or calls FinishShow from there
    // finds this video.
    waiting_ = video;
    video->Open();
    return;
  }
  RewardedVideoOutcome outcome = scripted_.front();
  scripted_.pop_front();
  // A scripted failure reports OnFailed without OnShown; FinishShow(Failed) comes after OnShown
  // has already been sent.
  if (outcome != RewardedVideoOutcome::Failed) video->Open();
  video->Play(outcome);
}

bool ScriptedRewardedVideoProvider::FinishShow(RewardedVideoOutcome outcome) {
  if (!waiting_) return false;
  // The local pointer keeps the video alive during Play. Emptying waiting_ first lets a listener
  // show another video from its callback without that one being cleared afterwards.
  std::shared_ptr<Video> video = std::move(waiting_);
  waiting_.reset();
  video->Play(outcome);
  return true;
}

bool ScriptedRewardedVideoProvider::ReportDownload(DownloadStep step) {
  // After a scripted or finished show only the weak latest_ is left, so this succeeds just while
  // somebody else still holds the video.
  std::shared_ptr<Video> video = waiting_ ? waiting_ : latest_.lock();
  if (!video) return false;
  video->Download(step);
  return true;
}

bool ScriptedRewardedVideoProvider::ClickBar() {
  if (!waiting_) return false;
  waiting_->ClickBar();
  return true;
}

}  // namespace eng
