/*
 * Exercises singletons made on first access: one instance under racing threads, constructors that
 * fail or ask for themselves, and teardown by reset and at process exit. Several classes record
 * what happens in static members, because the record has to outlive the instance. Instances also
 * survive from one test to the next, so tests that need a fresh start call kv::ResetAllSingletons
 * first and set their static counters back by hand.
 */
#include "foundation/kv_singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "foundation/kv_event_center.h"
#include "foundation/singleton_reset.h"

namespace {

// Tests that watch an instance being made start from none, also when run
// again in the same process (--gtest_repeat).

class SlowToMake : public KvSingleton<SlowToMake> {
 public:
  // Atomic because a broken lock would let several threads run the constructor at once, and the
  // count must still be right then.
  static inline std::atomic<int> made{0};
  SlowToMake() {
    ++made;
    // Long enough for every racing thread to reach the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
};

TEST(KvSingleton, ThreadsRacingOnInstanceMakeOneInstance) {
  kv::ResetAllSingletons();
  SlowToMake::made = 0;
  constexpr int kThreads = 8;
  // Holds the threads until all eight have arrived. Without it the first could finish making the
  // instance before the last has started, and there would be no race.
  std::latch start(kThreads);
  std::vector<SlowToMake*> seen(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // The index is captured by value since the loop goes on changing i. Each thread writes its own
    // slot of seen, and the slots are read after the joins, so no lock is needed.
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
  kv::ResetAllSingletons();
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
    // The count goes up before the throw, so the second attempt sees 2 and succeeds.
    if (++attempts == 1) throw std::runtime_error("not yet");
  }
};

TEST(KvSingleton, ThrowingConstructorLeavesTheInstanceEmptyAndTheNextAccessTriesAgain) {
  kv::ResetAllSingletons();
  FailsFirstTime::attempts = 0;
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

// Inner is made while Outer is still being constructed, so making one singleton must not block or
// refuse making another.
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

// Kept outside both singletons, because their destructors write to it and the test reads it once
// they are gone.
std::vector<std::string>& Dropped() {
  static std::vector<std::string> dropped;
  return dropped;
}
class Older : public KvSingleton<Older> {
 public:
  ~Older() override { Dropped().push_back("older"); }
  int value = 0;
};
class Newer : public KvSingleton<Newer> {
 public:
  // Older is finished while Newer is still under construction. Newer therefore counts as the
  // newest although it was asked for first, and is dropped first.
  Newer() { Older::Instance(); }
  ~Newer() override { Dropped().push_back(Older::HasInstance() ? "newer, older still there" : "newer, older gone"); }
};

TEST(KvSingleton, TheResetDropsEveryLiveInstanceNewestFirstAndTheNextAccessMakesAFreshOne) {
  kv::ResetAllSingletons();
  Dropped().clear();
  Newer::Instance();
  Older::Instance().value = 7;

  kv::ResetAllSingletons();
  EXPECT_EQ(Dropped(), (std::vector<std::string>{"newer, older still there", "older"}));
  EXPECT_FALSE(Newer::HasInstance());
  EXPECT_FALSE(Older::HasInstance());
  EXPECT_EQ(Older::Instance().value, 0);
}

TEST(KvSingleton, TheResetEmptiesTheEventHub) {
  int heard = 0;
  // The delegate refers to the local counter. The send after the reset must reach a hub that no
  // longer knows this listener, so heard stays 0.
  KvEventCenter::Instance().AddListener<>("ResetProbe", eng::Delegate<void()>([&] { ++heard; }));
  kv::ResetAllSingletons();
  eng::LogCapture log;
  KvEventCenter::Instance().SendEvent("ResetProbe");
  EXPECT_EQ(heard, 0);
}

class Base : public KvSingleton<Base> {
 public:
  // A plain static bool can still be read after Base has been destroyed, which is just when
  // BuiltOnBase needs the answer.
  static inline bool alive = false;
  Base() { alive = true; }
  ~Base() override { alive = false; }
};
class BuiltOnBase : public KvSingleton<BuiltOnBase> {
 public:
  BuiltOnBase() { Base::Instance(); }
  ~BuiltOnBase() override {
    // Ends the process at once with code 3, which the death test tells apart from the expected 0.
    if (!Base::alive) std::_Exit(3);
  }
};

TEST(KvSingletonDeathTest, ASingletonOutlivesTheOnesBuiltOnItAtExit) {
  // This style runs the test program anew for the child, so singletons made by earlier tests do
  // not disturb the exit order.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        BuiltOnBase::Instance();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
