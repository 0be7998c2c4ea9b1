/*
 * Exercises sequences, the coroutines a component starts and the engine resumes at set points of
 * its frames. A sequence runs at once up to its first wait, and later frames resume it when that
 * wait ends. The test components write labelled steps to a journal, often with the frame number,
 * so the checks cover both the order and the frame of each resume. The later tests end sequences
 * in awkward places: from inside their own body, from a child, from a wait condition, or by
 * destroying the owner. There a running count of zero shows that nothing was left behind.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/sequence.h"

namespace {

using Journal = std::vector<std::string>;

class Host : public eng::Component {
 public:
  Journal journal;
  // Both parameters are taken by value, so they live in the coroutine's own storage. A reference
  // to the caller's temporary would dangle after the first wait.
  eng::Sequence Waits(eng::WaitAwaiter wait, std::string label) {
    journal.push_back(label + ":begin");
    co_await std::move(wait);
    // The first RunFrame() counts as frame 1, so "a:end@1" means the wait ended in the first frame
    // after the start.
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
  // Throws after a wait, so the exception comes out while the engine resumes the sequence and not
  // inside StartSequence().
  eng::Sequence Throws() {
    co_await eng::NextFrame();
    throw std::runtime_error("sequence failed");
  }
  eng::Sequence ParentOfThrowing() {
    // The child's exception leaves through this co_await, so the line after it is not reached.
    co_await Throws();
    journal.push_back("unreachable");
  }
};

class Sequences : public ::testing::Test {
 protected:
  eng::Engine engine;
  // Declared after the engine, which must exist before it can create the object.
  Host& host = engine.CreateObject("host").AddComponent<Host>();
};

TEST_F(Sequences, RunAtOnceToTheFirstWait) {
  host.StartSequence(host.Waits(eng::NextFrame(), "a"));
  EXPECT_EQ(host.journal, (Journal{"a:begin"}));
  engine.RunFrame(0.02f);
  EXPECT_EQ(host.journal.back(), "a:end@1");
}

struct WaitCase {
  // Becomes the suffix of the test's name, where GoogleTest does not allow spaces.
  const char* name;
  // A plain function pointer, so the lambdas given for it cannot capture. The wait is made inside
  // the test, when the log capture is already in place.
  eng::WaitAwaiter (*make)();
  float timeScale;
  int expectedFrame;  // frame at which the wait ends; 0: never within 20 frames
  // The number of error lines the wait must log; only the not-a-number cases expect one.
  std::size_t errors = 0;
};

class WaitKinds : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitKinds, EndAtTheirFrame) {
  eng::Engine engine;
  auto& host = engine.CreateObject("host").AddComponent<Host>();
  engine.SetTimeScale(GetParam().timeScale);
  eng::LogCapture log;
  host.StartSequence(host.Waits(GetParam().make(), "w"));
  engine.RunFrames(20, 0.02f);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), GetParam().errors);
  // A wait that never ends leaves "w:begin" as the last entry, which is what an expected frame of
  // 0 stands for.
  std::string expected = GetParam().expectedFrame ? "w:end@" + std::to_string(GetParam().expectedFrame) : "w:begin";
  EXPECT_EQ(host.journal.back(), expected);
}

// At 0.02 s a frame, 0.1 s takes 5 frames, and 10 at half speed, where each frame adds 0.01 s. At
// scale 0 game time and steps stand still, so those waits never end, while real seconds still take
// 5 frames. Zero, negative and not-a-number times each wait one frame.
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
                      WaitCase{"ZeroSecondsWaitsAFrame", [] { return eng::Seconds(0); }, 1, 1},
                      WaitCase{"NegativeSecondsWaitsAFrame", [] { return eng::Seconds(-1); }, 1, 1},
                      WaitCase{"SecondsThatAreNotANumberWaitAFrame",
                               [] { return eng::Seconds(std::numeric_limits<double>::quiet_NaN()); }, 1, 1, 1},
                      WaitCase{"RealSecondsThatAreNotANumberWaitAFrame",
                               [] { return eng::RealSeconds(std::numeric_limits<double>::quiet_NaN()); }, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sequences, UntilIsCheckedEveryFrame) {
  int counter = 0;
  // The counter goes up with every check, so ending at frame 3 shows one check a frame, the first
  // in frame 1 and none at the start.
  host.StartSequence(host.Waits(eng::Until([&] { return ++counter >= 3; }), "u"));
  engine.RunFrames(5, 0.02f);
  EXPECT_EQ(host.journal.back(), "u:end@3");
}

TEST_F(Sequences, WaitForEndsOnceTheOperationIsDone) {
  struct Operation {
    bool done = false;
    bool isDone() const { return done; }
  } operation;
  // The wait sees the later change to done, so it watches this very object, which has to outlive
  // the wait.
  host.StartSequence(host.Waits(eng::WaitFor(operation), "op"));
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(host.journal.back(), "op:begin");
  operation.done = true;
  engine.RunFrame(0.02f);
  EXPECT_EQ(host.journal.back(), "op:end@4");
}

TEST_F(Sequences, AWaitBegunDuringAFramesCallsEndsInALaterFrame) {
  // Starts its waits from Update(), in the middle of frame 1. The end of that frame is still to
  // come, so EndOfFrame ends in it; NextFrame and Until hold to frame 2, even with a condition
  // that is already true.
  struct StartsOnUpdate : eng::Component {
    Host* host = nullptr;
    bool started = false;
    void Update() override {
      // Update() runs every frame, and without this guard frame 2 would start the three waits
      // again.
      if (started) return;
      started = true;
      host->StartSequence(host->Waits(eng::NextFrame(), "frame"));
      host->StartSequence(host->Waits(eng::Until([] { return true; }), "until"));
      host->StartSequence(host->Waits(eng::EndOfFrame(), "end"));
    }
  };
  engine.CreateObject("starter").AddComponent<StartsOnUpdate>().host = &host;
  engine.RunFrames(2, 0.02f);
  EXPECT_EQ(host.journal, (Journal{"frame:begin", "until:begin", "end:begin", "end:end@1", "frame:end@2",
                                   "until:end@2"}));
}

TEST_F(Sequences, AwaitingAChildRunsItToItsEndFirst) {
  host.StartSequence(host.Parent());
  EXPECT_EQ(host.journal, (Journal{"parent:begin", "child:begin"}));
  // One frame is enough for both: the child's wait ends, and its return resumes the parent in the
  // same frame.
  engine.RunFrame(0.02f);
  EXPECT_EQ(host.journal, (Journal{"parent:begin", "child:begin", "child:end", "parent:end"}));
}

TEST_F(Sequences, DeactivatingTheOwnerEndsItsSequences) {
  host.StartSequence(host.Parent());
  // Switching the owner off ends the parent and its child for good; switching it on again does not
  // bring them back.
  host.object().SetActive(false);
  host.object().SetActive(true);
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(host.journal.back(), "child:begin");
  EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(Sequences, DestroyingTheOwnerEndsItsSequences) {
  host.StartSequence(host.Waits(eng::NextFrame(), "a"));
  // The host reference dangles from here on. The frames run below would resume a sequence left
  // behind on a destroyed component.
  engine.DestroyImmediate(host.object());
  EXPECT_EQ(engine.sequences().runningCount(), 0u);
  engine.RunFrames(2, 0.02f);
}

TEST_F(Sequences, StartingOnAnInactiveOwnerIsALoggedNoOp) {
  host.object().SetActive(false);
  eng::LogCapture log;
  // The call to Waits() only creates the sequence. Its body runs when StartSequence() takes it on,
  // so after the refusal even "a:begin" is missing.
  auto handle = host.StartSequence(host.Waits(eng::NextFrame(), "a"));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(host.journal.empty());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1u);
}

TEST_F(Sequences, StopOneByHandleAndAllOfAComponent) {
  auto first = host.StartSequence(host.Waits(eng::NextFrame(), "a"));
  host.StartSequence(host.Waits(eng::NextFrame(), "b"));
  // The first sequence has already written its beginning, and only its resume is prevented; the
  // second, on the same component, goes on.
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
  // The child fails in the first frame. The empty journal shows that the parent was not resumed,
  // and the count of zero that it ended too.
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
      // The body is running at this moment, so the call cannot cut it off here. It goes on to the
      // next co_await and is not resumed from there.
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

// A wait condition runs game code, which may end the very sequence that waits on it.
struct ConditionCase {
  const char* name;
  // Given both the owner and the sequence's own handle; each case uses the one it needs.
  void (*stop)(eng::Component& owner, eng::SequenceHandle self);
};

class WaitConditionThatEndsItsSequence : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(WaitConditionThatEndsItsSequence, EndsItWithoutResumingIt) {
  struct Waiter : eng::Component {
    eng::SequenceHandle self;
    void (*stop)(eng::Component&, eng::SequenceHandle) = nullptr;
    int resumed = 0;
    eng::Sequence Run() {
      int polls = 0;  // the condition reads the sequence's own state
      // The sequence is stopped in the middle of its own condition, which then still reads polls
      // from the coroutine's storage. That storage must therefore last until the condition
      // returns, and the true it returns must not resume the sequence.
      co_await eng::Until([&] {
        ++polls;
        stop(*this, self);
        return polls > 0;
      });
      ++resumed;
    }
  };
  eng::Engine engine;
  auto& waiter = engine.CreateObject("waiter").AddComponent<Waiter>();
  waiter.stop = GetParam().stop;
  // The handle is stored only after StartSequence() returns. That is early enough, because an
  // Until condition is first checked in a later frame.
  waiter.self = waiter.StartSequence(waiter.Run());
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(waiter.resumed, 0);
  EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitConditionThatEndsItsSequence,
    ::testing::Values(
        ConditionCase{"StopAll", [](eng::Component& c, eng::SequenceHandle) { c.StopAllSequences(); }},
        ConditionCase{"StopByHandle", [](eng::Component& c, eng::SequenceHandle h) { c.StopSequence(h); }},
        ConditionCase{"DeactivateTheOwner", [](eng::Component& c, eng::SequenceHandle) { c.object().SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sequences, AFailingWaitConditionEndsTheSequenceAndIsLoggedWithItsOwner) {
  eng::LogCapture log;
  // The condition is called by the engine between resumes, so its exception does not pass through
  // the sequence's body. The sequence still ends, and "u:end" is not written.
  host.StartSequence(host.Waits(eng::Until([]() -> bool { throw std::runtime_error("bad condition"); }), "u"));
  engine.RunFrames(2, 0.02f);
  EXPECT_TRUE(log.Contains("wait condition of", eng::LogLevel::Exception));
  EXPECT_TRUE(log.Contains("bad condition", eng::LogLevel::Exception));
  EXPECT_EQ(host.journal, (Journal{"u:begin"}));
  EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(Sequences, OneSequenceMayStopAnotherOrItsOwnChildFromItsResume) {
  struct Pair : eng::Component {
    Journal journal;
    eng::SequenceHandle other;
    eng::Sequence Waiter(std::string label) {
      co_await eng::NextFrame();
      journal.push_back(label);
    }
    eng::Sequence Stopper() {
      co_await eng::NextFrame();
      StopSequence(other);
      journal.push_back("stopper");
    }
    eng::Sequence SelfStoppingChild() {
      co_await eng::NextFrame();
      // Ends the whole chain from its innermost part: neither the child's next wait nor the parent
      // waiting on it comes back.
      StopAllSequences();  // from inside a child: the parent goes too
      co_await eng::NextFrame();
      journal.push_back("child after stop");
    }
    eng::Sequence ParentOfSelfStopping() {
      co_await SelfStoppingChild();
      journal.push_back("parent after child");
    }
  };
  // The stopped one waits in the same phase, before and after the stopper in the list.
  for (bool stoppedFirst : {true, false}) {
    // A new engine for each pass, which hides the fixture's own, so the journal and the running
    // count start empty.
    eng::Engine engine;
    auto& pair = engine.CreateObject("pair").AddComponent<Pair>();
    // The handle is stored before any frame runs in both orders, so the stopper finds it set. If
    // the waiter started first, it is resumed before the stop and has already finished.
    if (stoppedFirst) pair.other = pair.StartSequence(pair.Waiter("stopped"));
    pair.StartSequence(pair.Stopper());
    if (!stoppedFirst) pair.other = pair.StartSequence(pair.Waiter("stopped"));
    engine.RunFrames(2, 0.02f);
    // One resumed before the stop has run; one after it never does.
    EXPECT_EQ(pair.journal, stoppedFirst ? (Journal{"stopped", "stopper"}) : (Journal{"stopper"}));
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
  }
  eng::Engine engine;
  auto& pair = engine.CreateObject("pair").AddComponent<Pair>();
  pair.StartSequence(pair.ParentOfSelfStopping());
  engine.RunFrames(3, 0.02f);
  EXPECT_TRUE(pair.journal.empty());
  EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(Sequences, AFailureAfterItsOwnerWasDestroyedInTheSameResumeIsStillLogged) {
  struct Doomed : eng::Component {
    eng::Sequence Run() {
      co_await eng::NextFrame();
      // Destroys the component whose member function this is. Nothing after this line may touch
      // its members, and the exception has to be logged without help from the owner.
      engine().DestroyImmediate(object());
      throw std::runtime_error("failed after the owner went");
    }
  };
  eng::LogCapture log;
  auto& doomed = engine.CreateObject("doomed").AddComponent<Doomed>();
  doomed.StartSequence(doomed.Run());
  engine.RunFrames(2, 0.02f);
  EXPECT_TRUE(log.Contains("failed after the owner went", eng::LogLevel::Exception));
  EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

}  // namespace
