// Runs the engine's timed sequences and resumes their waits at their phase.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/sequence.h"

namespace eng {

class Component;
struct TimeState;

class SequenceScheduler;

// One sequence and the wait it is in. The promises of the root and its awaited children point
// here, so its address must stay fixed while they live.
struct SequenceContext {
  SequenceScheduler* scheduler = nullptr;
  std::uint64_t id = 0;
  Sequence root;
  std::coroutine_handle<> resume;  // the innermost coroutine that waits
  Component* owner = nullptr;
  // Tested before owner is followed, since the component can be gone while the context remains.
  HandleId ownerId;
  WaitKind wait = WaitKind::None;
  // The step pass, end pass or frame count when the wait began, depending on its kind. The wait
  // can end only after that counter has moved on.
  std::int64_t stamp = 0;
  double wakeTime = 0;
  std::function<bool()> predicate;
  bool running = false;
  // Can be set while running is still true; the frame is then destroyed later, when control comes
  // back.
  bool finished = false;
};

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const TimeState& time) : time_(time) {}
  ~SequenceScheduler();

  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(SequenceHandle handle);
  void StopOwnedBy(const Component& owner);
  bool IsRunning(SequenceHandle handle) const;
  std::size_t runningCount() const;

  // Phases of the frame.
  void AfterPhysicsStep();
  void AfterFrameCalls();
  void AfterRender();

  // Used by the awaiters.
  void Register(SequenceContext& context, std::coroutine_handle<> h, WaitKind kind, double amount,
                std::function<bool()> predicate);

 private:
  template <class Ready>
  void RunPass(Ready&& ready);
  void Resume(SequenceContext& context);
  void Finish(SequenceContext& context);
  void Compact();

  const TimeState& time_;
  std::vector<std::unique_ptr<SequenceContext>> contexts_;
  // Starts at 1 because id 0 marks an empty handle.
  std::uint64_t nextId_ = 1;
  std::int64_t stepPasses_ = 0;
  std::int64_t endPasses_ = 0;
  // Number of walks over contexts_ now in progress, nested ones included; erasing waits until it
  // is 0.
  int depth_ = 0;
  bool needsCompact_ = false;
};

}  // namespace eng
