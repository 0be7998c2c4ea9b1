#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/sequence.h"

namespace {

using Journal = std::vector<std::string>;

class Host : public eng::Component {
 public:
  Journal journal;
  eng::Sequence Waits(eng::WaitAwaiter wait, std::string label) {
    journal.push_back(label + ":begin");
    co_await std::move(wait);
    journal.push_back(label + ":end@" + std::to_string(eng::Time::frameCount()));
  }
  eng::Sequence Child() {
    journal.push_back("child:begin");
    co_await eng::NextFrame();
    journal.push_back("child:end");
  }
  eng::Sequence Parent() {
    journal.push_back("parent:begin");
    co_await Child();
    journal.push_back("parent:end");
  }
  eng::Sequence Throws() {
    co_await eng::NextFrame();
    throw std::runtime_error("sequence failed");
  }
  eng::Sequence ParentOfThrowing() {
    co_await Throws();
    journal.push_back("unreachable");
  }
};

class Sequences : public ::testing::Test {
 protected:
  eng::Engine engine;
  Host& host = engine.CreateObject("host").AddComponent<Host>();
};

TEST_F(Sequences, RunAtOnceToTheFirstWait) {
  host.StartSequence(host.Waits(eng::NextFrame(), "a"));
  EXPECT_EQ(host.journal, (Journal{"a:begin"}));
  engine.RunFrame(0.02f);
  EXPECT_EQ(host.journal.back(), "a:end@1");
}

struct WaitCase {
  const char* name;
  eng::WaitAwaiter (*make)();
  float timeScale;
  int expectedFrame;  // frame at which the wait ends; 0: never within 20 frames
};

class WaitKinds : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitKinds, EndAtTheirFrame) {
  eng::Engine engine;
  auto& host = engine.CreateObject("host").AddComponent<Host>();
  engine.SetTimeScale(GetParam().timeScale);
  host.StartSequence(host.Waits(GetParam().make(), "w"));
  engine.RunFrames(20, 0.02f);
  std::string expected = GetParam().expectedFrame ? "w:end@" + std::to_string(GetParam().expectedFrame) : "w:begin";
  EXPECT_EQ(host.journal.back(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitKinds,
    ::testing::Values(WaitCase{"NextFrame", [] { return eng::NextFrame(); }, 1, 1},
                      WaitCase{"NextStep", [] { return eng::NextStep(); }, 1, 1},
                      WaitCase{"EndOfFrame", [] { return eng::EndOfFrame(); }, 1, 1},
                      WaitCase{"Seconds", [] { return eng::Seconds(0.1); }, 1, 5},
                      WaitCase{"SecondsAtHalfSpeed", [] { return eng::Seconds(0.1); }, 0.5f, 10},
                      WaitCase{"SecondsStopped", [] { return eng::Seconds(0.1); }, 0, 0},
                      WaitCase{"RealSecondsStopped", [] { return eng::RealSeconds(0.1); }, 0, 5},
                      WaitCase{"NextStepStopped", [] { return eng::NextStep(); }, 0, 0},
                      WaitCase{"ZeroSecondsWaitsAFrame", [] { return eng::Seconds(0); }, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sequences, UntilIsCheckedEveryFrame) {
  int counter = 0;
  host.StartSequence(host.Waits(eng::Until([&] { return ++counter >= 3; }), "u"));
  engine.RunFrames(5, 0.02f);
  EXPECT_EQ(host.journal.back(), "u:end@3");
}

TEST_F(Sequences, AwaitingAChildRunsItToItsEndFirst) {
  host.StartSequence(host.Parent());
  EXPECT_EQ(host.journal, (Journal{"parent:begin", "child:begin"}));
  engine.RunFrame(0.02f);
  EXPECT_EQ(host.journal, (Journal{"parent:begin", "child:begin", "child:end", "parent:end"}));
}

TEST_F(Sequences, DeactivatingTheOwnerEndsItsSequences) {
  host.StartSequence(host.Parent());
  host.object().SetActive(false);
  host.object().SetActive(true);
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(host.journal.back(), "child:begin");
  EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(Sequences, DestroyingTheOwnerEndsItsSequences) {
  host.StartSequence(host.Waits(eng::NextFrame(), "a"));
  engine.DestroyImmediate(host.object());
  EXPECT_EQ(engine.sequences().runningCount(), 0u);
  engine.RunFrames(2, 0.02f);
}

TEST_F(Sequences, StartingOnAnInactiveOwnerIsALoggedNoOp) {
  host.object().SetActive(false);
  eng::LogCapture log;
  auto handle = host.StartSequence(host.Waits(eng::NextFrame(), "a"));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(host.journal.empty());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1u);
}

TEST_F(Sequences, StopOneByHandleAndAllOfAComponent) {
  auto first = host.StartSequence(host.Waits(eng::NextFrame(), "a"));
  host.StartSequence(host.Waits(eng::NextFrame(), "b"));
  host.StopSequence(first);
  EXPECT_FALSE(engine.sequences().IsRunning(first));
  engine.RunFrame(0.02f);
  EXPECT_EQ(host.journal, (Journal{"a:begin", "b:begin", "b:end@1"}));
  host.StartSequence(host.Waits(eng::NextFrame(), "c"));
  host.StopAllSequences();
  engine.RunFrame(0.02f);
  EXPECT_EQ(host.journal.back(), "c:begin");
}

TEST_F(Sequences, AFailureInsideAChildEndsTheSequenceAndIsLogged) {
  eng::LogCapture log;
  host.StartSequence(host.ParentOfThrowing());
  engine.RunFrames(2, 0.02f);
  EXPECT_TRUE(log.Contains("sequence failed", eng::LogLevel::Exception));
  EXPECT_TRUE(host.journal.empty());
  EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(Sequences, ASequenceCanStopItself) {
  struct SelfStopper : eng::Component {
    int after = 0;
    eng::Sequence Run() {
      co_await eng::NextFrame();
      StopAllSequences();
      co_await eng::NextFrame();
      ++after;
    }
  };
  auto& s = engine.CreateObject("s").AddComponent<SelfStopper>();
  s.StartSequence(s.Run());
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(s.after, 0);
  EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

}  // namespace
