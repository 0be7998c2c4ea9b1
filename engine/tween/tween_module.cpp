/*
 * Keeps an engine's tweens in reusable slots and steps them in start order. Add fills a slot and
 * returns a handle holding its index and generation; OnAdvance steps the live ones, and Finish
 * marks a slot dead when its tween ends or is killed. Compact later frees dead slots and raises
 * their generation, so old handles find nothing there. Callbacks may add or kill tweens during a
 * walk, which is why removal is put off until the walk is over.
 */
#include "engine/tween/tween_module.h"

#include <utility>

#include "engine/base/guard.h"

namespace eng {
namespace {

// A tween that is only a clock: the authored tween animations keep their own
// play heads and ride on the tween phase through one of these.
class Ticker final : public detail::TweenBase {
 public:
  explicit Ticker(std::function<bool(float, float)> tick) : tick_(std::move(tick)) {}
  // Replaces the shared timing, so delay, duration, loops and ease have no effect on a ticker;
  // pausing still works, as the module checks it before stepping.
  Status Step(float scaledDelta, float unscaledDelta) override {
    return tick_(scaledDelta, unscaledDelta) ? Status::Running : Status::Finished;
  }
  // A clock has no end value to write, so killing it with completion only runs its on-complete.
  void JumpToEnd() override {}

 protected:
  void Apply(float, float) override {}

 private:
  std::function<bool(float, float)> tick_;
};

}  // namespace

TweenModule::TweenModule(Engine& engine) : EngineModule(engine) {}
TweenModule::~TweenModule() = default;

Tween TweenModule::Add(std::unique_ptr<detail::TweenBase> tween) {
  if (!tween) return {};
  // Clears out tweens killed between advances once they are more than 32 and more than half the
  // list: 40 dead of 70 are compacted, 40 of 90 are left for later.
  if (!advancing_ && deadInOrder_ > 32 && deadInOrder_ * 2 > order_.size()) Compact();
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.tween = std::move(tween);
  slot.dead = false;
  // Start order is kept here and not by slot index, since a new tween may reuse a low slot.
  order_.push_back(index);
  return Tween(*this, index, slot.generation);
}

Tween TweenModule::AddTicker(const Tracked& owner, std::function<bool(float, float)> tick) {
  auto ticker = std::make_unique<Ticker>(std::move(tick));
  ticker->SetTarget(owner);
  return Add(std::move(ticker));
}

// A dead slot is not found even before it is compacted, so handles read as inactive as soon as
// their tween ends.
detail::TweenBase* TweenModule::Find(std::uint32_t index, std::uint32_t generation) const {
  if (index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[index];
  return slot.dead || slot.generation != generation ? nullptr : slot.tween.get();
}

void TweenModule::Finish(std::uint32_t index, bool callComplete) {
  Slot& slot = slots_[index];
  if (slot.dead) return;
  // Marked before the callback runs, so a callback that kills its own tween does nothing and
  // on-complete cannot run twice.
  slot.dead = true;
  ++deadInOrder_;
  detail::TweenBase& tween = *slot.tween;
  // A tween whose target went away calls nothing, not even its on-complete.
  if (!callComplete || !tween.onComplete || !tween.TargetAlive()) return;
  // The callback is moved to a local because it may call Add, which outside a walk can compact and
  // free this tween while the callback is still running.
  Delegate<void()> callback = std::move(tween.onComplete);
  tween.onComplete = Delegate<void()>();
  if (callback.IsTargetAlive()) Guarded("tween on-complete", [&callback] { callback(); });
}

void TweenModule::Kill(std::uint32_t index, bool complete) {
  detail::TweenBase* tween = slots_[index].tween.get();
  if (slots_[index].dead) return;
  if (complete && tween->TargetAlive()) {
    // The end value is written before on-complete runs; if that write fails, on-complete is
    // skipped.
    bool wrote = Guarded("tween", [tween] { tween->JumpToEnd(); });
    Finish(index, wrote);
    return;
  }
  Finish(index, false);
}

int TweenModule::KillTweensOf(const Tracked& target, bool complete) {
  const HandleId id = target.handle();
  int killed = 0;
  // Completing one may start others (on-complete chains); those are not killed.
  // Their Add must not compact the list under this walk: that would move
  // tweens still to be visited to places already passed.
  const bool wasAdvancing = std::exchange(advancing_, true);
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = order_[i];
    const Slot& slot = slots_[index];
    if (slot.dead || !slot.tween->hasTarget() || slot.tween->target() != id) continue;
    // `slot` must not be used after this call: a callback may add a tween and make slots_
    // reallocate.
    Kill(index, complete);
    ++killed;
  }
  advancing_ = wasAdvancing;
  return killed;
}

std::size_t TweenModule::activeCount() const {
  std::size_t n = 0;
  for (std::uint32_t index : order_) {
    const Slot& slot = slots_[index];
    // A tween whose target is gone keeps its slot until the next advance, so it is left out here.
    if (!slot.dead && slot.tween->TargetAlive()) ++n;
  }
  return n;
}

void TweenModule::OnAdvance(float deltaTime, float unscaledDeltaTime) {
  advancing_ = true;
  // Tweens started by a callback during this walk wait for the next frame.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = order_[i];
    if (slots_[index].dead) continue;
    // This pointer stays good if a callback makes slots_ grow, since the tween is held on the
    // heap; the slot itself is looked up again after the step.
    detail::TweenBase* tween = slots_[index].tween.get();
    if (!tween->TargetAlive()) {
      Finish(index, false);
      continue;
    }
    // Checked after the target, so a paused tween is still dropped when its target goes.
    if (tween->paused) continue;
    auto status = detail::TweenBase::Status::Running;
    bool ok = Guarded("tween", [&] { status = tween->Step(deltaTime, unscaledDeltaTime); });
    if (slots_[index].dead) continue;  // it was killed by what it wrote to
    if (!ok) {
      // A setter that throws would throw every frame: the tween goes.
      Finish(index, false);
    } else if (status == detail::TweenBase::Status::Finished) {
      Finish(index, true);
    }
  }
  // Must come before Compact, which returns at once while this is set.
  advancing_ = false;
  Compact();
}

// Closes the gaps in place and keeps the order: 3, 0, 5 with 0 dead becomes 3, 5. Slots do not
// move, so live handles stay valid.
void TweenModule::Compact() {
  if (advancing_ || deadInOrder_ == 0) return;
  std::size_t out = 0;
  for (std::uint32_t index : order_) {
    Slot& slot = slots_[index];
    if (slot.dead) {
      slot.tween.reset();
      ++slot.generation;
      free_.push_back(index);
      continue;
    }
    order_[out++] = index;
  }
  order_.resize(out);
  deadInOrder_ = 0;
}

// ---------------------------------------------------------------- the handle

Tween::Tween(TweenModule& module, std::uint32_t index, std::uint32_t generation)
    : module_(&module), index_(index), generation_(generation) {}

detail::TweenBase* Tween::Get() const {
  TweenModule* module = module_.get();
  return module ? module->Find(index_, generation_) : nullptr;
}

bool Tween::IsActive() const {
  detail::TweenBase* tween = Get();
  return tween && tween->TargetAlive();
}

bool Tween::IsPlaying() const {
  detail::TweenBase* tween = Get();
  return tween && tween->TargetAlive() && !tween->paused;
}

Tween& Tween::SetDelay(float seconds) {
  // A negative or NaN delay becomes 0. Once the tween has begun, a new delay changes nothing.
  if (auto* tween = Get()) tween->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* tween = Get()) tween->ease = ease;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto* tween = Get()) tween->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* tween = Get()) {
    // Zero loops count as one; negative values are kept and mean forever.
    tween->loops = loops == 0 ? 1 : loops;
    tween->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(Delegate<void()> callback) {
  if (auto* tween = Get()) tween->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetTarget(const Tracked& target) {
  if (auto* tween = Get()) tween->SetTarget(target);
  return *this;
}

void Tween::Pause() {
  if (auto* tween = Get()) tween->paused = true;
}

void Tween::Resume() {
  if (auto* tween = Get()) tween->paused = false;
}

void Tween::Kill(bool complete) {
  // The module's Kill goes by index alone, so Get must first confirm that the slot still holds
  // this handle's tween.
  if (Get()) module_->Kill(index_, complete);
}

}  // namespace eng
