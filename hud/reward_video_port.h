// How the in-level panels reach the rewarded-video wrapper, which lives in
// the application shell above the HUD: the shell links its calls in at
// start-up (LinkRewardVideoPort). Until it has, no video is ever ready and a
// request for one does nothing.
//
// The panels' pattern: when isRewardReady, RemoveAllCallBack, AddshowOpen
// (hide the waiting sign), AddShowCallBack (grant the reward), ShowRewardAd;
// otherwise LoadRewardAd.
#pragma once

#include <functional>

#include "engine/base/delegate.h"
#include "foundation/kv_singleton.h"

class RewardVideoPort : public KvSingleton<RewardVideoPort> {
 public:
  using Action = eng::Delegate<void()>;

  struct Calls {
    std::function<bool()> isRewardReady;
    std::function<void()> removeAllCallBack;
    std::function<void(Action)> addShowOpen;
    std::function<void(Action)> addShowCallBack;
    std::function<void()> showRewardAd;
    std::function<void()> loadRewardAd;
  };

  void Link(Calls calls) { calls_ = std::move(calls); }
  bool linked() const { return static_cast<bool>(calls_.isRewardReady); }

  bool isRewardReady() const { return calls_.isRewardReady && calls_.isRewardReady(); }
  void RemoveAllCallBack() const { Run(calls_.removeAllCallBack); }
  void AddshowOpen(Action action) const {
    if (calls_.addShowOpen) calls_.addShowOpen(std::move(action));
  }
  void AddShowCallBack(Action action) const {
    if (calls_.addShowCallBack) calls_.addShowCallBack(std::move(action));
  }
  void ShowRewardAd() const { Run(calls_.showRewardAd); }
  void LoadRewardAd() const { Run(calls_.loadRewardAd); }

 private:
  static void Run(const std::function<void()>& call) {
    if (call) call();
  }
  Calls calls_;
};
