#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "foundation/kv_processor.h"

namespace {

using Journal = std::vector<std::string>;

KvProcessor::Callback Note(Journal& journal, std::string label) {
  return KvProcessor::Callback([&journal, label](float step) {
    journal.push_back(label + "@" + std::to_string(static_cast<int>(step * 1000)));
  });
}

// A scene-like target: delegates bound to it know when it is gone.
struct Ticker : eng::Tracked {
  explicit Ticker(Journal& j) : journal(j) {}
  void Tick(float) { journal.push_back("ticker"); }
  Journal& journal;
};

}  // namespace

TEST(KvProcessor, BothListsRunEveryEntryInRegistrationOrderWithTheirStep) {
  KvProcessor processor;
  Journal journal;
  processor.RegisterUpdate(Note(journal, "frameA"));
  processor.RegisterUpdate(Note(journal, "frameB"));
  processor.RegisterFixedUpdate(Note(journal, "stepA"));
  processor.RegisterFixedUpdate(Note(journal, "stepB"));

  processor.TickFrame(0.016f);
  processor.TickPhysics(0.02f);

  EXPECT_EQ(journal, (Journal{"frameA@16", "frameB@16", "stepA@20", "stepB@20"}));
}

TEST(KvProcessor, ACallbackAddedTwiceRunsTwiceAndOneRemovalTakesOutOne) {
  KvProcessor processor;
  Journal journal;
  Ticker ticker(journal);
  processor.RegisterFixedUpdate(KvProcessor::Callback::Bind(&ticker, &Ticker::Tick));
  processor.RegisterFixedUpdate(KvProcessor::Callback::Bind(&ticker, &Ticker::Tick));

  processor.TickPhysics(0.02f);
  EXPECT_EQ(journal.size(), 2u);

  // A fresh delegate of the same target and method is "the same callback".
  processor.RemoveFixedUpdate(KvProcessor::Callback::Bind(&ticker, &Ticker::Tick));
  journal.clear();
  processor.TickPhysics(0.02f);
  EXPECT_EQ(journal.size(), 1u);
}

TEST(KvProcessor, RemovingACallbackThatIsNotThereChangesNothing) {
  KvProcessor processor;
  Journal journal;
  processor.RegisterFixedUpdate(Note(journal, "kept"));
  processor.RemoveFixedUpdate(Note(journal, "kept"));  // a lambda delegate equals only its own copies
  processor.TickPhysics(0.02f);
  EXPECT_EQ(journal, (Journal{"kept@20"}));
}

TEST(KvProcessor, ACallbackRegisteredDuringATickRunsInTheSameTick) {
  struct State {
    KvProcessor processor;
    Journal journal;
    bool added = false;
  } s;
  // One reference is small enough to sit inside the list's own storage, which
  // moves as the list grows: the running callback must not be moved with it.
  s.processor.RegisterFixedUpdate(KvProcessor::Callback([&s](float) {
    if (!s.added) {
      s.added = true;
      for (int i = 0; i < 64; ++i) s.processor.RegisterFixedUpdate(Note(s.journal, "late"));
    }
    s.journal.push_back("first");
  }));

  s.processor.TickPhysics(0.02f);

  ASSERT_EQ(s.journal.size(), 65u);
  EXPECT_EQ(s.journal.front(), "first");
  EXPECT_EQ(s.journal.back(), "late@20");
}

TEST(KvProcessor, ACallbackRemovingItselfMakesTheNextOneWaitATick) {
  KvProcessor processor;
  Journal journal;
  KvProcessor::Callback self;
  // The capture is too large for std::function's inline storage; it must stay
  // alive until the callback that removed itself has returned.
  self = KvProcessor::Callback([&, label = std::string(64, 's')](float) {
    processor.RemoveFixedUpdate(self);
    journal.push_back(label.substr(0, 4));
  });
  processor.RegisterFixedUpdate(self);
  processor.RegisterFixedUpdate(Note(journal, "next"));

  processor.TickPhysics(0.02f);
  EXPECT_EQ(journal, (Journal{"ssss"}));

  processor.TickPhysics(0.02f);
  EXPECT_EQ(journal, (Journal{"ssss", "next@20"}));
}

TEST(KvProcessor, AFailingCallbackEndsTheTickAndTheRestRunFromTheNextTick) {
  KvProcessor processor;
  Journal journal;
  int calls = 0;
  processor.RegisterUpdate(Note(journal, "before"));
  processor.RegisterUpdate(KvProcessor::Callback([&](float) {
    if (calls++ == 0) throw std::runtime_error("tick failed");
    journal.push_back("recovered");
  }));
  processor.RegisterUpdate(Note(journal, "after"));

  EXPECT_THROW(processor.TickFrame(0.016f), std::runtime_error);
  EXPECT_EQ(journal, (Journal{"before@16"}));

  processor.TickFrame(0.016f);
  EXPECT_EQ(journal, (Journal{"before@16", "before@16", "recovered", "after@16"}));
}

TEST(KvProcessor, ACallbackWhoseTargetIsGoneIsSkippedAndTheOthersRun) {
  KvProcessor processor;
  Journal journal;
  auto ticker = std::make_unique<Ticker>(journal);
  auto owner = std::make_unique<Ticker>(journal);
  processor.RegisterFixedUpdate(Note(journal, "before"));
  processor.RegisterFixedUpdate(KvProcessor::Callback::Bind(ticker.get(), &Ticker::Tick));
  processor.RegisterFixedUpdate(KvProcessor::Callback::Owned(*owner, [&](float) { journal.push_back("owned"); }));
  processor.RegisterFixedUpdate(Note(journal, "after"));

  processor.TickPhysics(0.02f);
  EXPECT_EQ(journal, (Journal{"before@20", "ticker", "owned", "after@20"}));

  ticker.reset();
  owner.reset();
  journal.clear();
  processor.TickPhysics(0.02f);
  EXPECT_EQ(journal, (Journal{"before@20", "after@20"}));
}

TEST(KvProcessor, ASkippedCallbackKeepsItsPlaceInTheWalk) {
  KvProcessor processor;
  Journal journal;
  KvProcessor::Callback first;
  first = KvProcessor::Callback([&](float) {
    journal.push_back("first");
    processor.RemoveFixedUpdate(first);
  });
  auto gone = std::make_unique<Ticker>(journal);
  processor.RegisterFixedUpdate(first);
  processor.RegisterFixedUpdate(KvProcessor::Callback::Bind(gone.get(), &Ticker::Tick));
  processor.RegisterFixedUpdate(Note(journal, "last"));
  gone.reset();

  // The entry after the one that removed itself waits a tick: that is the dead
  // one, still in the list. Had it been dropped, "last" would be the one waiting.
  processor.TickPhysics(0.02f);
  EXPECT_EQ(journal, (Journal{"first", "last@20"}));
}

TEST(KvProcessor, AnEmptyCallbackIsRefusedWithALoggedError) {
  KvProcessor processor;
  eng::LogCapture log;
  Journal journal;
  processor.RegisterUpdate(KvProcessor::Callback());
  processor.RegisterFixedUpdate(KvProcessor::Callback());
  processor.RegisterUpdate(Note(journal, "real"));

  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2u);
  EXPECT_NO_THROW(processor.TickFrame(0.016f));
  EXPECT_NO_THROW(processor.TickPhysics(0.02f));
  EXPECT_EQ(journal, (Journal{"real@16"}));
}
