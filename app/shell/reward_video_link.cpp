/*
 * Hands the port six callables in the order its record expects; each looks up Example::Inst() when
 * it is called, so linking does not touch the wrapper.
 */
#include "app/shell/reward_video_link.h"

#include "app/shell/rewarded_video_ad.h"
#include "hud/reward_video_port.h"

void LinkRewardVideoPort() {
  RewardVideoPort::Instance().Link({
      [] { return Example::Inst().isRewardReady(); },
      [] { Example::Inst().RemoveAllCallBack(); },
      [](RewardVideoPort::Action action) { Example::Inst().AddshowOpen(std::move(action)); },
      [](RewardVideoPort::Action action) { Example::Inst().AddShowCallBack(std::move(action)); },
      [] { Example::Inst().ShowRewardAd(); },
      [] { Example::Inst().LoadRewardAd(); },
  });
}
