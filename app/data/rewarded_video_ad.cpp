#include "app/data/rewarded_video_ad.h"

#include <memory>
#include <utility>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "foundation/singleton_reset.h"

struct Example::Alive {
  Example* owner;
};

class Example::RewardVideoAdListener final : public eng::RewardedVideoLoadListener {
 public:
  explicit RewardVideoAdListener(std::weak_ptr<Alive> alive) : alive_(std::move(alive)) {}

  void OnLoadFailed(int, const std::string& message) override {
    // No retry: the next request comes when a caller asks or a viewing ends.
    eng::Log::Error("OnRewardError: " + message);
  }
  void OnLoaded(std::shared_ptr<eng::RewardedVideo> video) override {
    eng::Log::Info("OnRewardVideoAdLoad");
    if (auto alive = alive_.lock()) alive->owner->OnVideoLoaded(std::move(video));
  }
  void OnCached() override { eng::Log::Info("OnRewardVideoCached"); }

 private:
  std::weak_ptr<Alive> alive_;
};

// One per loaded video. It knows its video only by address, to tell it from a
// newer one: the video owns its listener, a stronger link would never let go.
class Example::RewardAdInteractionListener final : public eng::RewardedVideoInteractionListener {
 public:
  RewardAdInteractionListener(std::weak_ptr<Alive> alive, const eng::RewardedVideo* video)
      : alive_(std::move(alive)), video_(video) {}

  void OnShown() override {
    eng::Log::Info("rewardVideoAd show");
    if (Example* owner = Owner()) owner->OnVideoShown();
  }
  void OnBarClicked() override { eng::Log::Info("rewardVideoAd bar click"); }
  void OnClosed() override {
    eng::Log::Info("rewardVideoAd close");
    // A finished video closes too; only a close before the end frees the slot here.
    if (ended_) return;
    ended_ = true;
    if (Example* owner = Owner()) owner->OnVideoClosed(video_);
  }
  void OnCompleted() override {
    if (ended_) return;  // the reward is given once per video
    ended_ = true;
    eng::Log::Info("rewardVideoAd complete");
    if (Example* owner = Owner()) owner->OnVideoCompleted(video_);
  }
  void OnFailed() override {
    eng::Log::Error("rewardVideoAd error");
    if (ended_) return;
    ended_ = true;
    if (Example* owner = Owner()) owner->OnVideoFailed(video_);
  }
  void OnRewardVerified(bool verified, int amount, const std::string& name) override {
    eng::Log::Info(std::string("verify:") + (verified ? "True" : "False") + " amount:" + std::to_string(amount) +
                   " name:" + name);
  }

 private:
  Example* Owner() const {
    auto alive = alive_.lock();
    return alive ? alive->owner : nullptr;
  }
  std::weak_ptr<Alive> alive_;
  const eng::RewardedVideo* video_;
  bool ended_ = false;
};

class Example::AppDownloadListener final : public eng::AppDownloadListener {
 public:
  void OnDownloadActive() override { eng::Log::Info("下载中，点击下载区域暂停"); }
  void OnDownloadPaused() override { eng::Log::Info("下载暂停，点击下载区域继续"); }
  void OnDownloadFailed() override { eng::Log::Error("下载失败，点击下载区域重新下载"); }
  void OnDownloadFinished() override { eng::Log::Info("下载完成，点击下载区域重新下载"); }
  void OnInstalled() override { eng::Log::Info("安装完成，点击下载区域打开"); }
};

Example& Example::Inst() {
  static std::unique_ptr<Example> inst;
  if (!inst) {
    inst = std::make_unique<Example>();
    kv::RegisterLiveSingleton([] { inst.reset(); });
  }
  return *inst;
}

Example::Example() : alive_(std::make_shared<Alive>(Alive{this})) {}
Example::~Example() = default;

void Example::LoadRewardAd() {
  if (rewardAd) {
    eng::Log::Error("广告已经加载");
    return;
  }
  eng::RewardedVideoRequest request;
  request.placementId = kPlacementId;
  request.supportDeepLink = true;
  request.imageWidth = 1080;
  request.imageHeight = 1920;
  request.rewardName = "激励视频";
  request.rewardAmount = 1;
  request.userId = "user123";
  request.mediaExtra = "media_extra";
  request.orientation = 1;

  const auto& current = eng::Engine::Current().Module<eng::RewardedVideoService>().provider();
  if (adNative != current) adNative = current;
  adNative->Load(request, std::make_shared<RewardVideoAdListener>(alive_));
}

bool Example::isRewardReady() {
  eng::Log::Info("isRewardReady");
  return rewardAd != nullptr;
}

void Example::RemoveAllCallBack() {
  showCallBack.clear();
  showOpen.clear();
  eng::Log::Info("RemoveAllCallBack");
}

void Example::AddshowOpen(Action action) {
  showOpen.push_back(std::move(action));
  eng::Log::Info("AddshowOpen");
}

void Example::AddShowCallBack(Action action) {
  showCallBack.push_back(std::move(action));
  eng::Log::Info("AddShowCallBack");
}

void Example::ShowRewardAd() {
  if (!rewardAd) {
    eng::Log::Error("请先加载广告");
    LoadRewardAd();
    return;
  }
  // Held here: a video that ends inside Show is released while Show runs.
  std::shared_ptr<eng::RewardedVideo> video = rewardAd;
  video->Show();
}

void Example::OnVideoLoaded(std::shared_ptr<eng::RewardedVideo> video) {
  if (!video) return;
  video->SetInteractionListener(std::make_shared<RewardAdInteractionListener>(alive_, video.get()));
  video->SetDownloadListener(std::make_shared<AppDownloadListener>());
  rewardAd = std::move(video);
}

void Example::OnVideoShown() { Run(showOpen); }

void Example::OnVideoCompleted(const eng::RewardedVideo* video) {
  Run(showCallBack);
  Release(video);
  LoadRewardAd();
}

void Example::OnVideoClosed(const eng::RewardedVideo* video) {
  // A video closed before its end cannot be shown again; keeping it would
  // report a ready video that never plays and block every later offer.
  Release(video);
  LoadRewardAd();
}

void Example::OnVideoFailed(const eng::RewardedVideo* video) {
  RemoveAllCallBack();
  // As for a close: a video that failed is of no more use.
  Release(video);
  LoadRewardAd();
}

void Example::Release(const eng::RewardedVideo* video) {
  if (rewardAd.get() == video) rewardAd.reset();
}

void Example::Run(const std::vector<Action>& actions) {
  // A copy: an action may add or remove actions.
  const std::vector<Action> copy = actions;
  for (const Action& action : copy) {
    if (!action || !action.IsTargetAlive()) continue;
    eng::Guarded("rewarded video action", [&] { action(); });
  }
}
