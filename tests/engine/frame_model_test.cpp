/*
 * Runs whole engines frame by frame with made-up frame times and checks how many fixed steps a
 * frame yields, what the clock reads in a phase, in what order the phases come, and which clock
 * inputs are refused. The components and modules defined here count calls or write into a journal
 * that the test owns, and the test compares the record once the frames are done. Journal pointers
 * must be set before the first frame, since the hooks write through them without a check. The
 * static eng::Time reads go to the current engine, which is shared by the whole process, so a test
 * must leave no engine behind.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/sequence.h"

namespace {

class StepCounter : public eng::Component {
 public:
  int steps = 0;
  int frames = 0;
  float stepDelta = 0;
  void FixedUpdate() override {
    ++steps;
    // Keeps the reading of the latest step only. It is taken inside the step, where the clock
    // shows the fixed step rather than the frame's delta.
    stepDelta = eng::Time::deltaTime();
  }
  void Update() override { ++frames; }
};

// The expected steps are the total scaled time divided by the fixed step of 0.02 s, rounded down.
// For slow motion that is 50 frames * 0.02 s * 0.2 = 0.2 s, so 10 steps.
struct StepCase {
  float timeScale;
  float frameDelta;
  int frames;
  int expectedSteps;
};

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

// Update must run once a frame whatever the steps do: at 0.05 s, 4 frames give 10 steps but 4
// updates, and with time stopped there are 10 updates and no step.
TEST_P(PhysicsSteps, StepsFollowScaledTimeThroughTheAccumulator) {
  const StepCase& c = GetParam();
  eng::Engine engine;
  auto& counter = engine.CreateObject("o").AddComponent<StepCounter>();
  engine.SetTimeScale(c.timeScale);
  engine.RunFrames(c.frames, c.frameDelta);
  EXPECT_EQ(counter.steps, c.expectedSteps);
  EXPECT_EQ(counter.frames, c.frames);
}

// Time that does not fill a step is carried over. Frames of 0.05 s make 2 steps and leave 0.01 s,
// then 3 steps and leave nothing, so four of them make 2 + 3 + 2 + 3 = 10. The clamped frame makes
// 16 because 0.333 / 0.02 is 16.65.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsSteps,
                         ::testing::Values(StepCase{1.0f, 0.02f, 10, 10},   // one step a frame
                                           StepCase{1.0f, 0.01f, 10, 5},    // every other frame
                                           StepCase{1.0f, 0.05f, 4, 10},    // 2.5 steps a frame
                                           StepCase{0.0f, 0.02f, 10, 0},    // stopped time
                                           StepCase{0.2f, 0.02f, 50, 10},   // slow motion
                                           StepCase{1.0f, 5.0f, 1, 16}));   // a long frame is clamped to 0.333 s

// At half speed a 0.04 s frame advances the game by 0.02 s, which is one step. The scale changes
// how often steps come, not their length: a step still reads 0.02 and not 0.01.
TEST(FrameModel, StepDeltaReadsTheFixedStepAndFrameDeltaIsScaled) {
  eng::Engine engine;
  auto& counter = engine.CreateObject("o").AddComponent<StepCounter>();
  engine.SetTimeScale(0.5f);
  engine.RunFrames(4, 0.04f);
  EXPECT_FLOAT_EQ(counter.stepDelta, 0.02f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.02f);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.04f);
  // The totals are sums of floats, so they get a wider tolerance than the single values above.
  EXPECT_NEAR(engine.time().time, 0.08f, 1e-5);
  EXPECT_NEAR(engine.time().unscaledTime, 0.16f, 1e-5);
  EXPECT_EQ(engine.time().frameCount, 4);
}

// The count goes up before the first step, so the first frame already reads 1, and the 3 steps
// that fit into 0.06 s all see that same number.
TEST(FrameModel, FrameCountStaysTheSameForEveryStepOfAFrame) {
  class FrameWatcher : public eng::Component {
   public:
    std::vector<std::int64_t> seen;
    void FixedUpdate() override { seen.push_back(eng::Time::frameCount()); }
  };
  eng::Engine engine;
  auto& w = engine.CreateObject("o").AddComponent<FrameWatcher>();
  engine.RunFrame(0.06f);
  EXPECT_EQ(w.seen, (std::vector<std::int64_t>{1, 1, 1}));
}

// Notes every phase of the frame into one journal, with the clock as the phase reads it.
struct PhaseModule : eng::EngineModule {
  using EngineModule::EngineModule;
  // Borrowed from the test. It is null until the test sets it, and a frame run before that would
  // write through a null pointer.
  std::vector<std::string>* journal = nullptr;
  void OnFrameBegin() override { journal->push_back("module.FrameBegin"); }
  void OnPhysicsStep(float) override { journal->push_back("module.PhysicsStep"); }
  void OnInput() override { journal->push_back("module.Input"); }
  void OnAdvance(float, float) override { journal->push_back("module.Advance"); }
  void OnRender() override { journal->push_back("module.Render"); }
};

// Destroys its own object in Update, so one frame shows the whole life of a component, from Start
// to OnDestroy.
struct PhaseComponent : eng::Component {
  std::vector<std::string>* journal = nullptr;
  // Points at a float of the test, because the object is destroyed within the frame, before the
  // test checks the value.
  float* stepTime = nullptr;
  void Start() override { journal->push_back("Start"); }
  void FixedUpdate() override {
    journal->push_back("FixedUpdate");
    *stepTime = eng::Time::time();
  }
  // Destruction is put off to the end of the frame: LateUpdate and the sequence waiting for the
  // end of the frame still run before OnDisable and OnDestroy.
  void Update() override {
    journal->push_back("Update");
    eng::Destroy(object());
  }
  void LateUpdate() override { journal->push_back("LateUpdate"); }
  void OnDisable() override { journal->push_back("OnDisable"); }
  void OnDestroy() override { journal->push_back("OnDestroy"); }
  // Both parameters are taken by value. A sequence outlives the call that starts it, so a
  // reference to a temporary label would dangle by the time the wait is over.
  eng::Sequence Wait(eng::WaitAwaiter wait, std::string label) {
    co_await std::move(wait);
    journal->push_back(label);
  }
};

TEST(FrameModel, OneFrameRunsItsPhasesInOrder) {
  // Declared before the engine so that it is destroyed after it, as the engine's parts hold a
  // pointer to it.
  std::vector<std::string> journal;
  eng::Engine engine;
  engine.Module<PhaseModule>().journal = &journal;
  float stepTime = -1;
  auto& c = engine.CreateObject("o").AddComponent<PhaseComponent>();
  c.journal = &journal;
  c.stepTime = &stepTime;
  // The three sequences begin to wait before the first frame, and each resumes at its own place
  // within that frame.
  c.StartSequence(c.Wait(eng::NextStep(), "seq.NextStep"));
  c.StartSequence(c.Wait(eng::NextFrame(), "seq.NextFrame"));
  c.StartSequence(c.Wait(eng::EndOfFrame(), "seq.EndOfFrame"));
  engine.RunFrame(0.03f);  // one step, with 0.01 s left in the accumulator
  EXPECT_EQ(journal, (std::vector<std::string>{"module.FrameBegin", "Start", "FixedUpdate", "module.PhysicsStep",
                                               "seq.NextStep", "module.Input", "Update", "seq.NextFrame",
                                               "module.Advance", "LateUpdate", "module.Render", "seq.EndOfFrame",
                                               "OnDisable", "OnDestroy"}));
  EXPECT_FLOAT_EQ(stepTime, 0.02f) << "inside a step the time is the step's, not the frame's 0.03";
}

// Throws from all the hooks that PhaseModule records, each with its own text so that the log tells
// them apart. An exception that got out of the module would keep PhaseModule from running in the
// same phase.
struct FailingModule : eng::EngineModule {
  using EngineModule::EngineModule;
  int order() const override { return -1; }  // runs before the module that keeps the journal
  void OnFrameBegin() override { throw std::runtime_error("frame begin failed"); }
  void OnPhysicsStep(float) override { throw std::runtime_error("step failed"); }
  void OnInput() override { throw std::runtime_error("input failed"); }
  void OnAdvance(float, float) override { throw std::runtime_error("advance failed"); }
  void OnRender() override { throw std::runtime_error("render failed"); }
};

// A frame of 0.02 s holds one step, so each of the five hooks throws once and five exceptions are
// logged.
TEST(FrameModel, AFailingModulePhaseIsLoggedAndTheOtherModulesAndPhasesStillRun) {
  std::vector<std::string> journal;
  eng::Engine engine;
  engine.Module<FailingModule>();
  engine.Module<PhaseModule>().journal = &journal;
  eng::LogCapture log;
  engine.RunFrame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"module.FrameBegin", "module.PhysicsStep", "module.Input",
                                               "module.Advance", "module.Render"}));
  EXPECT_EQ(log.CountAt(eng::LogLevel::Exception), 5u);
  EXPECT_TRUE(log.Contains("step failed", eng::LogLevel::Exception));
}

// The older engine goes first here, which must leave the newer one current. The next check shows
// that no earlier test left an engine alive.
TEST(FrameModel, TheCurrentEngineIsTheLatestMadeThatStillLivesWhateverOrderTheyGoIn) {
  EXPECT_FALSE(eng::Engine::HasCurrent());
  auto first = std::make_unique<eng::Engine>();
  auto second = std::make_unique<eng::Engine>();
  // Only the second engine runs, so a reading of 0.5 can't come from the first one's clock. The
  // value is above the 0.333 s clamp, which does not apply to unscaled time.
  second->RunFrame(0.5f);
  EXPECT_EQ(&eng::Engine::Current(), second.get());
  first.reset();
  ASSERT_TRUE(eng::Engine::HasCurrent());
  EXPECT_EQ(&eng::Engine::Current(), second.get());
  EXPECT_FLOAT_EQ(eng::Time::unscaledTime(), 0.5f) << "the clock read is the current engine's";
  second.reset();
  EXPECT_FALSE(eng::Engine::HasCurrent());
}

TEST(FrameModel, NegativeTimeScaleIsRefused) {
  eng::Engine engine;
  eng::LogCapture log;
  engine.SetTimeScale(-1);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
}

TEST(FrameModel, ClockInputsThatAreNotFiniteNumbersAreRefusedAndTheClockRunsOn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A new engine for each value starts again from a scale of 1, and a new capture from no errors.
  for (float scale : {nan, inf, -inf}) {
    eng::Engine engine;
    auto& counter = engine.CreateObject("o").AddComponent<StepCounter>();
    eng::LogCapture log;
    engine.SetTimeScale(scale);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f) << scale;
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u) << scale;
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(counter.steps, 2) << scale;
  }
  // A NaN added to the accumulator would stay there, and since it compares false with the step, no
  // later step would run.
  for (float frameTime : {nan, inf}) {
    eng::Engine engine;
    auto& counter = engine.CreateObject("o").AddComponent<StepCounter>();
    eng::LogCapture log;
    engine.RunFrame(frameTime);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u) << frameTime;
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(counter.steps, 2) << "a bad frame must not stop the steps that follow (" << frameTime << ")";
    // The refused frame adds nothing: 0.04 is the sum of the two good frames after it.
    EXPECT_NEAR(engine.time().time, 0.04f, 1e-5) << frameTime;
    EXPECT_NEAR(engine.time().unscaledTime, 0.04f, 1e-5) << frameTime;
    // Holds only because this clock too is fed by the frame times given, not by the wall clock.
    EXPECT_NEAR(engine.time().realtimeSinceStartup, 0.04, 1e-5) << frameTime;
  }
  // A step of zero or less would never leave the accumulator: the frame would never end.
  for (float step : {0.0f, -0.02f, nan}) {
    // The capture must come before the engine, because a bad step is reported while the engine is
    // being constructed.
    eng::LogCapture log;
    eng::Engine engine(eng::EngineConfig{{}, step});
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u) << step;
    // A refused step is replaced by 0.02 s, which is why the 0.04 s frame below makes two steps.
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f) << step;
    auto& counter = engine.CreateObject("o").AddComponent<StepCounter>();
    engine.RunFrame(0.04f);
    EXPECT_EQ(counter.steps, 2) << step;
  }
}

TEST(FrameModel, PerStepCallsRunInCreationOrder) {
  struct Ordered : eng::Component {
    std::vector<int>* out = nullptr;
    int id = 0;
    void FixedUpdate() override { out->push_back(id); }
  };
  eng::Engine engine;
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) {
    // The fields can be filled in after the component is added, since FixedUpdate first runs
    // within RunFrame.
    auto& c = engine.CreateObject("o" + std::to_string(i)).AddComponent<Ordered>();
    c.out = &order;
    c.id = i;
  }
  engine.RunFrame(0.02f);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace

namespace {

// A module made by another module during a phase must not make a third one run twice.
struct CountingModule : eng::EngineModule {
  using EngineModule::EngineModule;
  int renders = 0;
  int order() const override { return 50; }
  void OnRender() override { ++renders; }
};
struct LateMadeModule : eng::EngineModule {
  using EngineModule::EngineModule;
  int order() const override { return 10; }  // sorts before the modules made earlier
};
// Makes its module while the render phase is under way. With orders 10, 20 and 50 the new module
// sorts ahead of both others, so their places shift in the middle of the phase.
struct MakerModule : eng::EngineModule {
  using EngineModule::EngineModule;
  int order() const override { return 20; }
  void OnRender() override { engine().Module<LateMadeModule>(); }
};

TEST(FrameModel, AModuleMadeDuringAPhaseRunsNoOtherModuleTwice) {
  eng::Engine engine;
  engine.Module<MakerModule>();
  auto& counter = engine.Module<CountingModule>();
  engine.RunFrame(0.02f);
  EXPECT_EQ(counter.renders, 1);
  // By now the late module exists, so this frame checks the settled order and must add just one
  // render.
  engine.RunFrame(0.02f);
  EXPECT_EQ(counter.renders, 2);
}

}  // namespace
