// The rewarded-video wrapper over a scripted provider: the reward is given on
// completion only, a new video is asked for after every viewing, and a
// viewing closed early or failed frees the slot for a fresh video.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/data/rewarded_video_ad.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/platform/local_rewarded_video.h"
#include "engine/platform/scripted_rewarded_video.h"

namespace {

using eng::RewardedVideoOutcome;

// A screen offering a video: counts what the wrapper runs for it.
class Offer : public eng::Component {
 public:
  // Opening and rewarding are counted apart because they part ways when a viewing ends early: it
  // has opened, but must not reward.
  int opened = 0;
  int rewarded = 0;
  void Open() { ++opened; }
  void Reward() { ++rewarded; }
};

class RewardedVideoAd : public ::testing::Test {
 protected:
  RewardedVideoAd() {
    // The fixture and the service share one provider, so what a test scripts on it is what the
    // wrapper meets. It has to be set before the first LoadRewardAd().
    engine.Module<eng::RewardedVideoService>().SetProvider(ads);
    offer = engine.CreateObject("Offer").AddComponent<Offer>();
  }
  // The screens' pattern around one show.
  void OfferVideo() {
    // A video must have been loaded before this is called. A failed ASSERT leaves just this
    // helper, not the test that called it.
    ASSERT_TRUE(ad.isRewardReady());
    // Actions pile up when they are added, so those of an earlier offer are dropped first;
    // otherwise one viewing could pay out more than once.
    ad.RemoveAllCallBack();
    ad.AddshowOpen(Example::Action::Bind(offer.get(), &Offer::Open));
    ad.AddShowCallBack(Example::Action::Bind(offer.get(), &Offer::Reward));
    ad.ShowRewardAd();
  }
  // Counts the requests since the fixture was made. It never goes back, so a test with several
  // rounds compares it with an earlier reading.
  std::size_t requests() const { return ads->requests().size(); }

  eng::Engine engine;
  eng::LogCapture log;
  std::shared_ptr<eng::ScriptedRewardedVideoProvider> ads = std::make_shared<eng::ScriptedRewardedVideoProvider>();
  Example ad;
  eng::Ref<Offer> offer;
};

TEST_F(RewardedVideoAd, ARequestAsksForOneHorizontalRewardedVideo) {
  // The request is recorded at once, but the load stays open until the test calls DeliverLoad() or
  // FailLoad(), which lets the state in between be checked.
  ad.LoadRewardAd();
  ASSERT_EQ(requests(), 1u);
  const eng::RewardedVideoRequest& request = ads->requests().front();
  EXPECT_EQ(request.imageWidth, 1080);
  EXPECT_EQ(request.imageHeight, 1920);
  EXPECT_EQ(request.rewardName, "激励视频");
  EXPECT_EQ(request.rewardAmount, 1);
  EXPECT_EQ(request.userId, "user123");
  EXPECT_EQ(request.mediaExtra, "media_extra");
  EXPECT_EQ(request.orientation, 1);
  EXPECT_TRUE(request.supportDeepLink);
  EXPECT_FALSE(ad.isRewardReady()) << "not before the load has answered";
  ASSERT_TRUE(ads->DeliverLoad());
  EXPECT_TRUE(ad.isRewardReady());
  EXPECT_TRUE(log.Contains("OnRewardVideoAdLoad", eng::LogLevel::Info));
  EXPECT_TRUE(log.Contains("OnRewardVideoCached", eng::LogLevel::Info));
}

TEST_F(RewardedVideoAd, AVideoWatchedToTheEndRewardsOnceAndAsksForTheNext) {
  ad.LoadRewardAd();
  ads->DeliverLoad();
  // With an outcome scripted beforehand the viewing runs to its end inside ShowRewardAd(), so the
  // results can be checked straight after OfferVideo().
  ads->ScriptShow(RewardedVideoOutcome::Completed);
  OfferVideo();

  EXPECT_EQ(offer->opened, 1);
  EXPECT_EQ(offer->rewarded, 1);
  EXPECT_EQ(requests(), 2u) << "the next video is asked for at once";
  EXPECT_FALSE(ad.isRewardReady()) << "until it has loaded";
  EXPECT_TRUE(log.Contains("verify:True amount:1 name:激励视频", eng::LogLevel::Info));
  ads->DeliverLoad();
  EXPECT_TRUE(ad.isRewardReady());
}

// Without the release a closed or failed video stayed loaded: every later
// offer saw a ready video that could never play again, and no new one was asked for.
TEST_F(RewardedVideoAd, AViewingClosedEarlyOrFailedFreesTheSlotForAFreshVideo) {
  // The count of openings tells the two cases apart: a video closed early did open, while one
  // scripted to fail never gets that far.
  struct Case {
    const char* name;
    RewardedVideoOutcome outcome;
    int opened;
  };
  const Case cases[] = {{"closed early", RewardedVideoOutcome::ClosedEarly, 1},
                        {"failed", RewardedVideoOutcome::Failed, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same offer serves both cases, so its counts start again from zero.
    offer->opened = offer->rewarded = 0;
    // The first case starts with nothing loaded. The second finds the video delivered at the end
    // of the first, and asking again would make no request for DeliverLoad() to answer.
    if (!ad.isRewardReady()) {
      ad.LoadRewardAd();
      ASSERT_TRUE(ads->DeliverLoad());
    }
    // Read after the optional load above, so that the difference of one below can come only from
    // the viewing itself.
    const std::size_t before = requests();
    ads->ScriptShow(c.outcome);
    OfferVideo();

    EXPECT_EQ(offer->opened, c.opened);
    EXPECT_EQ(offer->rewarded, 0) << "no reward without the end";
    EXPECT_FALSE(ad.isRewardReady()) << "the spent video is released";
    EXPECT_EQ(requests(), before + 1) << "and a new one is asked for";

    ads->DeliverLoad();
    ads->ScriptShow(RewardedVideoOutcome::Completed);
    OfferVideo();
    EXPECT_EQ(offer->rewarded, 1) << "the next offer plays a fresh video";
    ads->DeliverLoad();  // answers the request that followed it
  }
}

TEST_F(RewardedVideoAd, AFailedViewingDropsTheRegisteredActions) {
  ad.LoadRewardAd();
  ads->DeliverLoad();
  // No outcome is scripted, so the video stays on screen and has opened when the failure arrives.
  // This covers a failure in the middle of a viewing, where the case table above has one before
  // the opening.
  OfferVideo();
  ASSERT_TRUE(ads->showing());
  EXPECT_EQ(offer->opened, 1);
  ads->FinishShow(RewardedVideoOutcome::Failed);
  // Both lists are emptied on failure, so a later viewing cannot run actions registered for this
  // one.
  EXPECT_TRUE(ad.showCallBack.empty());
  EXPECT_TRUE(ad.showOpen.empty());
  EXPECT_TRUE(log.Contains("rewardVideoAd error", eng::LogLevel::Error));
}

TEST_F(RewardedVideoAd, RewardActionsAddedTwiceBothRunAndOnesOfAGoneScreenAreSkipped) {
  eng::Ref<Offer> closedScreen = engine.CreateObject("Closed").AddComponent<Offer>();
  ad.LoadRewardAd();
  ads->DeliverLoad();
  ad.AddShowCallBack(Example::Action::Bind(offer.get(), &Offer::Reward));
  ad.AddShowCallBack(Example::Action::Bind(offer.get(), &Offer::Reward));
  ad.AddShowCallBack(Example::Action::Bind(closedScreen.get(), &Offer::Reward));
  // The object is gone only after a frame has run, and the reference then reads as empty. The
  // action bound to it is still in the wrapper's list when the video is shown.
  eng::Destroy(closedScreen->object());
  engine.RunFrame(0.02f);
  ASSERT_FALSE(closedScreen);

  ads->ScriptShow(RewardedVideoOutcome::Completed);
  ad.ShowRewardAd();
  // Three actions were added: the two equal ones both run, giving 2, and the one of the destroyed
  // screen is passed over without stopping the others.
  EXPECT_EQ(offer->rewarded, 2);
}

TEST_F(RewardedVideoAd, ShowingWithoutAVideoAsksForOneAndRunsNothing) {
  ad.AddshowOpen(Example::Action::Bind(offer.get(), &Offer::Open));
  ad.ShowRewardAd();
  EXPECT_TRUE(log.Contains("请先加载广告", eng::LogLevel::Error));
  // The one request comes from the failed attempt to show: the wrapper turns it into a load, so a
  // later offer can succeed. The open action stays unrun because the provider was never asked to
  // show anything.
  EXPECT_EQ(requests(), 1u);
  EXPECT_EQ(ads->showCount(), 0);
  EXPECT_EQ(offer->opened, 0);
}

TEST_F(RewardedVideoAd, AskingWhileAVideoIsLoadedKeepsIt) {
  ad.LoadRewardAd();
  ads->DeliverLoad();
  std::shared_ptr<eng::RewardedVideo> loaded = ad.rewardAd;
  ad.LoadRewardAd();
  EXPECT_TRUE(log.Contains("广告已经加载", eng::LogLevel::Error));
  EXPECT_EQ(requests(), 1u);
  // The very same object must remain; a replacement would throw away a video that is ready to
  // play.
  EXPECT_EQ(ad.rewardAd, loaded);
}

TEST_F(RewardedVideoAd, ALoadErrorIsLoggedAndNotRetried) {
  ad.LoadRewardAd();
  ads->FailLoad(40001, "no fill");
  EXPECT_TRUE(log.Contains("OnRewardError: no fill", eng::LogLevel::Error));
  // Still the one request from the call above: after a load error the wrapper waits for the next
  // LoadRewardAd() or attempt to show.
  EXPECT_EQ(requests(), 1u);
  EXPECT_FALSE(ad.isRewardReady());
}

TEST_F(RewardedVideoAd, TheAdvertisedDownloadIsOnlyLogged) {
  ad.LoadRewardAd();
  ads->DeliverLoad();
  // Nothing is scripted for this show, so the video is still running while the download steps are
  // reported, and it counts as ready until the viewing ends.
  ad.ShowRewardAd();
  using Step = eng::ScriptedRewardedVideoProvider::DownloadStep;
  for (Step step : {Step::Idle, Step::Active, Step::Paused, Step::Failed, Step::Finished, Step::Installed}) {
    ads->ReportDownload(step);
  }
  EXPECT_TRUE(log.Contains("下载中，点击下载区域暂停", eng::LogLevel::Info));
  EXPECT_TRUE(log.Contains("下载暂停，点击下载区域继续", eng::LogLevel::Info));
  EXPECT_TRUE(log.Contains("下载失败，点击下载区域重新下载", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("下载完成，点击下载区域重新下载", eng::LogLevel::Info));
  EXPECT_TRUE(log.Contains("安装完成，点击下载区域打开", eng::LogLevel::Info));
  EXPECT_TRUE(ad.isRewardReady()) << "downloads change nothing of the video";
}

TEST_F(RewardedVideoAd, TheGamesOwnProviderCompletesAShownVideoAfterAShortWhileOfRealTime) {
  // Half a second to load and one second to play. 30 frames of 0.02 s make 0.6 s, enough for the
  // load; 45 frames make 0.9 s of playing, just short of the end, and 10 more reach 1.1 s and the
  // reward.
  engine.Module<eng::RewardedVideoService>().SetProvider(std::make_shared<eng::LocalRewardedVideoProvider>(0.5f, 1.0f));
  ad.LoadRewardAd();
  engine.SetTimeScale(0);  // a paused game still plays its video
  engine.RunFrames(30, 0.02f);
  EXPECT_TRUE(ad.isRewardReady());
  OfferVideo();
  EXPECT_EQ(offer->opened, 1);
  engine.RunFrames(45, 0.02f);
  EXPECT_EQ(offer->rewarded, 0);
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(offer->rewarded, 1);
  EXPECT_FALSE(ad.isRewardReady());
  // The next load began when the viewing ended, about 0.1 s ago, so another 0.6 s takes it past
  // its half second.
  engine.RunFrames(30, 0.02f);
  EXPECT_TRUE(ad.isRewardReady()) << "and the next one loaded";
}

}  // namespace
