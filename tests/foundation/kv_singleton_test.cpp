#include "foundation/kv_singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Every test has its own singleton classes: an instance lives for the process.
// So only the first run in a process can watch one being made; a repeated run
// (--gtest_repeat) skips those tests.
#define SKIP_IF_ALREADY_MADE(T) \
  if (T::HasInstance()) GTEST_SKIP() << #T " was made by an earlier run in this process"

class SlowToMake : public KvSingleton<SlowToMake> {
 public:
  static inline std::atomic<int> made{0};
  SlowToMake() {
    ++made;
    // Long enough for every racing thread to reach the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
};

TEST(KvSingleton, ThreadsRacingOnInstanceMakeOneInstance) {
  SKIP_IF_ALREADY_MADE(SlowToMake);
  constexpr int kThreads = 8;
  std::latch start(kThreads);
  std::vector<SlowToMake*> seen(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      seen[i] = &SlowToMake::Instance();
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(SlowToMake::made.load(), 1);
  for (SlowToMake* instance : seen) EXPECT_EQ(instance, seen[0]);
}

class WithInit : public KvSingleton<WithInit> {
 public:
  void Init() override { initCalls++; }
  int initCalls = 0;
};

TEST(KvSingleton, InstanceDoesNotRunInit) {
  SKIP_IF_ALREADY_MADE(WithInit);
  WithInit& instance = WithInit::Instance();
  EXPECT_TRUE(WithInit::HasInstance());
  EXPECT_EQ(instance.initCalls, 0);
  EXPECT_FALSE(instance.inited);
  instance.Init();
  instance.Init();  // nothing in the base stops a second call
  EXPECT_EQ(WithInit::Instance().initCalls, 2);
}

class FailsFirstTime : public KvSingleton<FailsFirstTime> {
 public:
  static inline int attempts = 0;
  FailsFirstTime() {
    if (++attempts == 1) throw std::runtime_error("not yet");
  }
};

TEST(KvSingleton, ThrowingConstructorLeavesTheInstanceEmptyAndTheNextAccessTriesAgain) {
  SKIP_IF_ALREADY_MADE(FailsFirstTime);
  EXPECT_THROW(FailsFirstTime::Instance(), std::runtime_error);
  EXPECT_FALSE(FailsFirstTime::HasInstance());
  FailsFirstTime& instance = FailsFirstTime::Instance();
  EXPECT_EQ(FailsFirstTime::attempts, 2);
  EXPECT_EQ(&FailsFirstTime::Instance(), &instance);
}

class Inner : public KvSingleton<Inner> {};
class Outer : public KvSingleton<Outer> {
 public:
  Outer() : inner(&Inner::Instance()) {}
  Inner* inner;
};

TEST(KvSingleton, ConstructorMayUseAnotherSingleton) {
  EXPECT_EQ(Outer::Instance().inner, &Inner::Instance());
}

class AsksForItself : public KvSingleton<AsksForItself> {
 public:
  AsksForItself() { AsksForItself::Instance(); }
};

TEST(KvSingleton, ConstructorAskingForItsOwnInstanceFailsInsteadOfRecursing) {
  EXPECT_THROW(AsksForItself::Instance(), std::logic_error);
  EXPECT_FALSE(AsksForItself::HasInstance());
  EXPECT_THROW(AsksForItself::Instance(), std::logic_error);  // the guard was reset
}

class Base : public KvSingleton<Base> {
 public:
  static inline bool alive = false;
  Base() { alive = true; }
  ~Base() override { alive = false; }
};
class BuiltOnBase : public KvSingleton<BuiltOnBase> {
 public:
  BuiltOnBase() { Base::Instance(); }
  ~BuiltOnBase() override {
    if (!Base::alive) std::_Exit(3);
  }
};

TEST(KvSingletonDeathTest, ASingletonOutlivesTheOnesBuiltOnItAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        BuiltOnBase::Instance();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
