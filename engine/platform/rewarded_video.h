// Rewarded video: the platform service that loads a video advertisement and
// plays it, reporting whether the player watched it to the end. There is no
// advertising network here: the game gets a local provider that "plays" a
// video for a short while (LocalRewardedVideoProvider), tests script the
// outcomes (ScriptedRewardedVideoProvider). Main thread only: every listener
// call runs on it, from a Load or Show call or from the frame.
#pragma once

#include <memory>
#include <string>

#include "engine/base/engine_module.h"

namespace eng {

// What the game asks for; providers may ignore what they cannot honour.
struct RewardedVideoRequest {
  std::string placementId;
  bool supportDeepLink = true;
  int imageWidth = 1080;
  int imageHeight = 1920;
  std::string rewardName;
  int rewardAmount = 1;
  std::string userId;
  std::string mediaExtra;
  int orientation = 1;  // 1 horizontal, 0 vertical
};

// Events of a video being shown. OnClosed may follow OnCompleted (the player
// closes the finished video) or come alone (closed before the end).
class RewardedVideoInteractionListener {
 public:
  virtual ~RewardedVideoInteractionListener() = default;
  virtual void OnShown() {}
  virtual void OnBarClicked() {}
  virtual void OnClosed() {}
  virtual void OnCompleted() {}
  virtual void OnFailed() {}
  virtual void OnRewardVerified(bool /*verified*/, int /*amount*/, const std::string& /*name*/) {}
};

// Progress of the download of an application that a video advertises.
class AppDownloadListener {
 public:
  virtual ~AppDownloadListener() = default;
  virtual void OnIdle() {}
  virtual void OnDownloadActive() {}
  virtual void OnDownloadPaused() {}
  virtual void OnDownloadFailed() {}
  virtual void OnDownloadFinished() {}
  virtual void OnInstalled() {}
};

// One loaded video. Show it once; its listeners hear what happens.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  void SetInteractionListener(std::shared_ptr<RewardedVideoInteractionListener> listener) {
    interaction_ = std::move(listener);
  }
  void SetDownloadListener(std::shared_ptr<AppDownloadListener> listener) { download_ = std::move(listener); }
  virtual void Show() = 0;

 protected:
  // Providers report through these; a missing listener hears nothing.
  RewardedVideoInteractionListener* interaction() const { return interaction_.get(); }
  AppDownloadListener* download() const { return download_.get(); }

 private:
  std::shared_ptr<RewardedVideoInteractionListener> interaction_;
  std::shared_ptr<AppDownloadListener> download_;
};

// The result of one load request.
class RewardedVideoLoadListener {
 public:
  virtual ~RewardedVideoLoadListener() = default;
  virtual void OnLoadFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnLoaded(std::shared_ptr<RewardedVideo> /*video*/) {}
  // The video's file is on the device (after OnLoaded).
  virtual void OnCached() {}
};

class RewardedVideoProvider {
 public:
  virtual ~RewardedVideoProvider() = default;
  // Answers later (or at once) through `listener`, exactly once.
  virtual void Load(const RewardedVideoRequest& request, std::shared_ptr<RewardedVideoLoadListener> listener) = 0;
  // Real time passing, also while the game is paused.
  virtual void Advance(float /*realSeconds*/) {}
};

// The engine's provider. Holders keep it through a shared pointer, so a video
// or request they hold stays valid; the engine advances it every frame.
class RewardedVideoService : public EngineModule {
 public:
  explicit RewardedVideoService(Engine& engine);

  // The local provider until SetProvider replaces it.
  const std::shared_ptr<RewardedVideoProvider>& provider() const { return provider_; }
  // An empty provider is refused with a logged error.
  void SetProvider(std::shared_ptr<RewardedVideoProvider> provider);

  void OnAdvance(float deltaTime, float unscaledDeltaTime) override;

 private:
  std::shared_ptr<RewardedVideoProvider> provider_;
};

}  // namespace eng
