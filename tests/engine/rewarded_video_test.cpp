// The rewarded-video providers: the order of the events each scripted
// outcome reports, the game's local provider on real time, and the service
// that holds and advances the provider.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/platform/local_rewarded_video.h"
#include "engine/platform/rewarded_video.h"
#include "engine/platform/scripted_rewarded_video.h"

namespace {

using eng::RewardedVideoOutcome;
using Journal = std::vector<std::string>;

// Writes what a video reports; keeps the loaded videos.
class Listener : public eng::RewardedVideoLoadListener, public eng::RewardedVideoInteractionListener {
 public:
  // Keeps a reference, so the journal must outlive the listener and each video that still reports
  // to it.
  explicit Listener(Journal& journal) : journal_(journal) {}
  void OnLoadFailed(int code, const std::string& message) override {
    journal_.push_back("load failed " + std::to_string(code) + " " + message);
  }
  void OnLoaded(std::shared_ptr<eng::RewardedVideo> video) override {
    journal_.push_back("loaded");
    videos.push_back(std::move(video));
  }
  void OnCached() override { journal_.push_back("cached"); }
  void OnShown() override { journal_.push_back("shown"); }
  void OnBarClicked() override { journal_.push_back("bar clicked"); }
  void OnClosed() override { journal_.push_back("closed"); }
  void OnCompleted() override { journal_.push_back("completed"); }
  void OnFailed() override { journal_.push_back("failed"); }
  void OnRewardVerified(bool verified, int amount, const std::string& name) override {
    journal_.push_back("verified " + std::string(verified ? "yes " : "no ") + std::to_string(amount) + " " + name);
  }
  // Each load appends here, so back() is the newest video and the one the tests show.
  std::vector<std::shared_ptr<eng::RewardedVideo>> videos;

 private:
  Journal& journal_;
};

class Providers : public ::testing::Test {
 protected:
  // The listener holds the videos and each video its listener.
  ~Providers() override { listener->videos.clear(); }

  // Loads one video from `provider` and attaches the listener to it.
  void LoadOne(eng::RewardedVideoProvider& provider) {
    // Both values come back in the reward event: amount 2 and name "gift" are journalled as
    // "verified yes 2 gift".
    request.rewardName = "gift";
    request.rewardAmount = 2;
    provider.Load(request, listener);
  }
  void Attach() {
    // Calling back() on an empty vector is undefined, so the check comes first. A failed ASSERT
    // returns from this helper only; the calling test runs on.
    ASSERT_FALSE(listener->videos.empty());
    listener->videos.back()->SetInteractionListener(listener);
  }

  // Declared before the listener, which is built with a reference to it and is destroyed first.
  Journal journal;
  std::shared_ptr<Listener> listener = std::make_shared<Listener>(journal);
  eng::RewardedVideoRequest request;
};

TEST_F(Providers, EachScriptedOutcomeReportsItsEventsInOrder) {
  struct Case {
    const char* name;
    RewardedVideoOutcome outcome;
    Journal events;
  };
  const Case cases[] = {
      {"completed", RewardedVideoOutcome::Completed, {"shown", "verified yes 2 gift", "completed", "closed"}},
      {"closed early", RewardedVideoOutcome::ClosedEarly, {"shown", "closed"}},
      {"failed", RewardedVideoOutcome::Failed, {"failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own provider, so the counts of pending loads and shows start from zero.
    // The listener is shared and still holds the videos of earlier cases, which is why back() is
    // used below.
    auto ads = std::make_shared<eng::ScriptedRewardedVideoProvider>();
    LoadOne(*ads);
    ASSERT_EQ(ads->pendingLoads(), 1);
    EXPECT_TRUE(journal.empty()) << "a load waits for the script";
    ASSERT_TRUE(ads->DeliverLoad());
    EXPECT_EQ(journal, (Journal{"loaded", "cached"}));
    Attach();
    // The load events are dropped here so that the comparison below covers the show alone.
    journal.clear();

    // The outcome is set before Show(), which then reports the whole run before it returns. That
    // is why the journal can be compared, and showing() is already false, without any call to
    // Advance.
    ads->ScriptShow(c.outcome);
    listener->videos.back()->Show();
    EXPECT_EQ(journal, c.events);
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(ads->showCount(), 1);
    journal.clear();
  }
}

TEST_F(Providers, AnUnscriptedShowOpensAndWaitsForTheTest) {
  auto ads = std::make_shared<eng::ScriptedRewardedVideoProvider>();
  LoadOne(*ads);
  LoadOne(*ads);
  // One of the two requests is failed and the other delivered, so the third answer finds none
  // waiting and returns false.
  ASSERT_TRUE(ads->FailLoad(3, "no fill"));
  ASSERT_TRUE(ads->DeliverLoad());
  EXPECT_FALSE(ads->DeliverLoad()) << "both requests are answered";
  Attach();
  journal.clear();

  // With no outcome scripted, Show() reports "shown" and stays open until FinishShow() ends it.
  listener->videos.back()->Show();
  EXPECT_TRUE(ads->showing());
  EXPECT_TRUE(ads->ClickBar());
  // A failure after opening adds "failed" to the "shown" already reported, with no "closed". The
  // scripted failure in the test above reports "failed" alone.
  ASSERT_TRUE(ads->FinishShow(RewardedVideoOutcome::Failed));
  EXPECT_EQ(journal, (Journal{"shown", "bar clicked", "failed"}));
  EXPECT_FALSE(ads->FinishShow(RewardedVideoOutcome::Completed)) << "nothing waits any more";
  // Answered requests stay in the list, the failed one as well as the delivered one.
  EXPECT_EQ(ads->requests().size(), 2u);
}

TEST_F(Providers, TheLocalProviderLoadsAndPlaysOnRealTime) {
  // Half a second to load and one second to play. The steps are binary fractions, so 0.25 + 0.25
  // reaches 0.5 and 0.75 + 0.25 reaches 1.0 with no rounding error.
  eng::LocalRewardedVideoProvider local(0.5f, 1.0f);
  LoadOne(local);
  local.Advance(0.25f);
  EXPECT_TRUE(journal.empty());
  local.Advance(0.25f);
  EXPECT_EQ(journal, (Journal{"loaded", "cached"}));
  Attach();
  journal.clear();

  listener->videos.back()->Show();
  listener->videos.back()->Show();  // a second tap while it plays changes nothing
  EXPECT_EQ(journal, (Journal{"shown"}));
  local.Advance(0.75f);
  EXPECT_EQ(journal, (Journal{"shown"}));
  local.Advance(0.25f);
  EXPECT_EQ(journal, (Journal{"shown", "verified yes 2 gift", "completed", "closed"}));

  journal.clear();
  // The video was used up by the first show, so this one fails at once without "shown".
  listener->videos.back()->Show();
  EXPECT_EQ(journal, (Journal{"failed"})) << "a video plays once";
}

TEST(RewardedVideoService, AdvancesItsProviderOnRealTimeAndRefusesAnEmptyOne) {
  eng::Engine engine;
  eng::LogCapture log;
  auto& service = engine.Module<eng::RewardedVideoService>();
  ASSERT_TRUE(service.provider()) << "the game's local provider to begin with";

  auto local = std::make_shared<eng::LocalRewardedVideoProvider>(0.1f, 0.1f);
  service.SetProvider(local);
  // The null provider is turned down with an error and the one set just before stays in place.
  service.SetProvider(nullptr);
  EXPECT_TRUE(log.Contains("an empty provider is refused", eng::LogLevel::Error));
  EXPECT_EQ(service.provider(), local);

  Journal journal;
  auto listener = std::make_shared<Listener>(journal);
  // The load goes straight to the provider; the service's part is only to advance it as the engine
  // runs frames.
  local->Load({}, listener);
  // Game time stands still, so the load can finish only on real time: 10 frames of 0.02 s make 0.2
  // s, past the 0.1 s it needs.
  engine.SetTimeScale(0);
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(journal, (Journal{"loaded", "cached"}));
  listener->videos.clear();
}

}  // namespace
