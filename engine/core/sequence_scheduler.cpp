/*
 * Runs coroutine sequences on behalf of components. Start gives a sequence its own context and
 * runs it at once to its first wait; the wait's awaiter then calls Register, which stores in the
 * context what to resume and when. The three phase calls each walk the contexts through RunPass
 * and resume those whose wait is over. A context that ends during a walk is only marked, and
 * Compact erases it once the outermost walk is done. A sequence whose owner no longer lives is
 * ended instead of resumed.
 */
#include "engine/core/sequence_scheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace eng {
namespace {
constexpr double kClockSlack = 1e-5;

// Names a sequence for a logged failure; only then is the text made. The
// owner may have been destroyed by the very call that failed.
std::string Describe(std::string_view what, const SequenceContext& ctx) {
  std::string where(what);
  if (detail::IsAlive(ctx.ownerId)) {
    where += " of ";
    where += ctx.owner->typeName();
    where += " on ";
    where += ctx.owner->object().name();
  }
  return where;
}

// Rethrowing is the way to get at the message inside an exception_ptr. Both handlers log, so the
// failure goes no further than this call.
void LogFailure(std::string_view what, const SequenceContext& ctx, std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    LogGuardedException(Describe(what, ctx), e.what());
  } catch (...) {
    LogGuardedException(Describe(what, ctx), "unknown exception");
  }
}
}  // namespace

// ---------------------------------------------------------------- awaiters

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  // A finished child hands control straight to the parent that awaited it. A root has no
  // continuation; the no-op coroutine then returns control to the resume() call in
  // SequenceScheduler::Resume.
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
  // Parent and child share one context, so a wait inside the child registers the child's own
  // handle there and a later pass resumes the child directly, not the parent.
  child.promise().context = parent.promise().context;
  child.promise().continuation = parent;
  // The child is still suspended at its start; returning its handle is what sets it going.
  return child;
}

void Sequence::ChildAwaiter::await_resume() const {
  // The exception was stored when the child ended. Thrown here it surfaces at the parent's
  // co_await, where the parent may catch it.
  if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
  SequenceContext* context = h.promise().context;
  context->scheduler->Register(*context, h, kind, amount, std::move(predicate));
}

// ---------------------------------------------------------------- scheduler

SequenceScheduler::~SequenceScheduler() { contexts_.clear(); }

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
  if (!sequence) return {};
  const Object& object = owner.object();
  if (!object.activeInHierarchy() || object.IsDestroying()) {
    Log::Warning("StartSequence: " + std::string(owner.typeName()) + " on " + object.name() +
                 " is inactive; the sequence was not started");
    return {};
  }
  // Held by pointer because promises keep the context's address, which must not change when
  // contexts_ grows.
  auto context = std::make_unique<SequenceContext>();
  SequenceContext& ctx = *context;
  ctx.scheduler = this;
  ctx.id = nextId_++;
  ctx.owner = &owner;
  ctx.ownerId = owner.handle();
  ctx.root = std::move(sequence);
  ctx.root.handle_.promise().context = &ctx;
  ctx.resume = ctx.root.handle_;
  contexts_.push_back(std::move(context));
  // Copied out before Resume: a sequence that ends without waiting is finished and compacted
  // there, which can free ctx. The caller then gets a non-zero handle for which IsRunning is
  // false.
  SequenceHandle handle{ctx.id};
  Resume(ctx);
  return handle;
}

void SequenceScheduler::Register(SequenceContext& context, std::coroutine_handle<> h, WaitKind kind,
                                 double amount, std::function<bool()> predicate) {
  if ((kind == WaitKind::Seconds || kind == WaitKind::RealSeconds) && std::isnan(amount)) {
    // No clock ever reaches a time that is not a number: the sequence would hang unseen.
    Log::Error(Describe("a wait of seconds that is not a number in sequence", context) + " waits no time");
    amount = 0;
  }
  context.resume = h;
  context.wait = kind;
  context.predicate = std::move(predicate);
  switch (kind) {
    // The pass counter goes up before each pass and a wait needs stamp < counter. A wait begun
    // during pass 5 is stamped 5, so pass 6 is the first that can end it.
    case WaitKind::NextStep: context.stamp = stepPasses_; break;
    case WaitKind::EndOfFrame: context.stamp = endPasses_; break;
    case WaitKind::Seconds:
      context.stamp = time_.frameCount;
      // Inside a physics step the wait counts from that step's time: Seconds(0.5) begun in the
      // step at 1.0 wakes once the frame clock reaches 1.5.
      context.wakeTime = (time_.inFixedStep ? time_.fixedTime : time_.time) + amount;
      break;
    case WaitKind::RealSeconds:
      context.stamp = time_.frameCount;
      context.wakeTime = time_.unscaledTime + amount;
      break;
    default: context.stamp = time_.frameCount; break;
  }
}

void SequenceScheduler::Resume(SequenceContext& ctx) {
  if (!detail::IsAlive(ctx.ownerId)) {
    Finish(ctx);
    return;
  }
  // While this is set, Finish leaves the coroutine frame alone and Compact keeps the context, so a
  // sequence may stop itself without its frame vanishing under it.
  ctx.running = true;
  // Cleared before resuming, since the coroutine sets its next wait through Register during the
  // call below.
  ctx.wait = WaitKind::None;
  ctx.resume.resume();
  ctx.running = false;
  auto root = ctx.root.handle_;
  if (root.done()) {
    if (root.promise().exception) LogFailure("sequence", ctx, root.promise().exception);
    Finish(ctx);
  } else if (ctx.finished) {
    Finish(ctx);
  }
}

// Ends a sequence and destroys its frame unless it is running. Outside any walk this also
// compacts, which may free ctx: callers must not touch it afterwards.
void SequenceScheduler::Finish(SequenceContext& ctx) {
  ctx.finished = true;
  ctx.wait = WaitKind::None;
  ctx.predicate = nullptr;
  if (!ctx.running) ctx.root.Reset();
  needsCompact_ = true;
  if (depth_ == 0) Compact();
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  for (auto& ctx : contexts_) {
    if (ctx->id == handle.id && !ctx->finished) {
      Finish(*ctx);
      // Finish may have erased from contexts_, so the loop must not go on.
      return;
    }
  }
}

void SequenceScheduler::StopOwnedBy(const Component& owner) {
  ++depth_;  // finishing one must not compact the list under this walk
  for (std::size_t i = 0; i < contexts_.size(); ++i) {
    SequenceContext& ctx = *contexts_[i];
    if (ctx.owner == &owner && !ctx.finished) Finish(ctx);
  }
  --depth_;
  if (depth_ == 0 && needsCompact_) Compact();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  return std::any_of(contexts_.begin(), contexts_.end(),
                     [&](const auto& ctx) { return ctx->id == handle.id && !ctx->finished; });
}

std::size_t SequenceScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(contexts_.begin(), contexts_.end(), [](const auto& ctx) { return !ctx->finished; }));
}

template <class Ready>
void SequenceScheduler::RunPass(Ready&& ready) {
  ++depth_;
  // Sequences started during this pass are appended past count and left for a later one. Walking
  // by index stays valid when the list reallocates, and nothing is erased while depth_ is above 0.
  const std::size_t count = contexts_.size();
  for (std::size_t i = 0; i < count; ++i) {
    SequenceContext& ctx = *contexts_[i];
    if (ctx.finished || ctx.running || ctx.wait == WaitKind::None) continue;
    // A wait condition may have ended the sequence it belongs to.
    if (ready(ctx) && !ctx.finished) Resume(ctx);
  }
  --depth_;
  if (depth_ == 0 && needsCompact_) Compact();
}

void SequenceScheduler::AfterPhysicsStep() {
  ++stepPasses_;
  RunPass([this](const SequenceContext& c) { return c.wait == WaitKind::NextStep && c.stamp < stepPasses_; });
}

void SequenceScheduler::AfterFrameCalls() {
  RunPass([this](SequenceContext& c) {
    // Even Seconds(0) or a condition already true waits for a later frame: begun in frame 10, it
    // ends in frame 11 at the earliest.
    if (c.stamp >= time_.frameCount) return false;
    switch (c.wait) {
      case WaitKind::NextFrame: return true;
      // The clock sums float steps: allow for their rounding so that 5 steps of 0.02 make 0.1.
      case WaitKind::Seconds: return time_.time + kClockSlack >= c.wakeTime;
      case WaitKind::RealSeconds: return time_.unscaledTime + kClockSlack >= c.wakeTime;
      case WaitKind::Until: {
        // The condition is game code and may end this very sequence: until it
        // returns, keep it and the sequence's frame (whose locals it often reads) alive.
        std::function<bool()> predicate = std::move(c.predicate);
        bool ready = false;
        c.running = true;
        const bool ok = Guarded([&c] { return Describe("wait condition", c); },
                                [&] { ready = predicate && predicate(); });
        c.running = false;
        // If the condition stopped its own sequence, the first Finish kept the frame because
        // running was set; this one releases it. A condition that fails ends its sequence too. The
        // context itself lasts until the pass is over, so RunPass can still read finished.
        if (!ok || c.finished) {
          Finish(c);
          return false;
        }
        c.predicate = std::move(predicate);
        return ready;
      }
      default: return false;
    }
  });
}

void SequenceScheduler::AfterRender() {
  ++endPasses_;
  RunPass([this](const SequenceContext& c) { return c.wait == WaitKind::EndOfFrame && c.stamp < endPasses_; });
}

void SequenceScheduler::Compact() {
  needsCompact_ = false;
  // A finished context that is still running is kept, because Resume or the wait check goes on
  // using it after the game code returns.
  std::erase_if(contexts_, [](const auto& ctx) { return ctx->finished && !ctx->running; });
}

}  // namespace eng
