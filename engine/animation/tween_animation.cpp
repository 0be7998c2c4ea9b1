/*
 * Checks authored tracks, compiles them and moves them by a progress value between 0 and 1. A play
 * call gives the tracks a direction and makes sure a ticker runs; Tick then spends the delay,
 * advances progress, writes the eased value and invokes the bound operations on arrival. Writes
 * and operations can run game code that destroys the component or changes its tracks. The walks
 * that write therefore hold a Ref to the component and compare tracksChanged_ after a write before
 * touching members again.
 */
#include "engine/animation/tween_animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/tween_module.h"
#include "engine/tween/tween_values.h"

namespace eng {

TweenAnimation::TweenAnimation() = default;
TweenAnimation::~TweenAnimation() = default;

void TweenAnimation::Awake() {
  // SetTracks, a play call or AddFloatTrack may have compiled already; compiling again would put
  // authored tracks back to progress 0, standing still.
  if (!compiledOnce_) Compile();
}

void TweenAnimation::Start() {
  if (autoPlay) PlayForward();
}

void TweenAnimation::SetTracks(std::vector<TweenTrack> newTracks) {
  tracks = std::move(newTracks);
  Compile();
}

void TweenAnimation::Compile() {
  compiledOnce_ = true;
  ++tracksChanged_;
  // Code-made tracks have no authored form; they survive a recompile.
  std::erase_if(compiled_, [](const Track& t) { return !t.setter; });
  // The code-made tracks are set aside and appended last, so authored tracks come first; the kept
  // ones hold on to their progress and direction.
  std::vector<Track> kept;
  kept.swap(compiled_);
  const TweenProperties& table = engine().Module<TweenProperties>();
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const TweenTrack& authored = tracks[i];
    const std::string where = "TweenAnimation on \"" + object().name() + "\", track " + std::to_string(i);
    Track t;
    t.property = table.Find(authored.property);
    if (!t.property) {
      Log::Error(where + ": unknown property \"" + authored.property + "\"; left out");
      continue;
    }
    const auto n = static_cast<std::size_t>(t.property->components);
    if (authored.from.size() != n || authored.to.size() != n) {
      Log::Error(where + ": \"" + authored.property + "\" takes " + std::to_string(n) +
                 " numbers in \"from\" and \"to\"; left out");
      continue;
    }
    for (std::size_t k = 0; k < n; ++k) {
      t.from[static_cast<int>(k)] = authored.from[k];
      t.to[static_cast<int>(k)] = authored.to[k];
    }
    // Remembered apart from the Ref, because a target that is null later means a destroyed object,
    // not the component's own.
    t.ownObject = !authored.target;
    t.target = authored.target;
    t.duration = authored.duration;
    // The negated comparison also catches NaN, which compares false with everything; isfinite
    // catches infinity.
    if (!(t.duration >= 0) || !std::isfinite(t.duration)) {
      Log::Error(where + ": the duration must be 0 or more seconds; 0 used");
      t.duration = 0;
    }
    t.delay = authored.delay;
    if (!(t.delay >= 0) || !std::isfinite(t.delay)) {
      Log::Error(where + ": the delay must be 0 or more seconds; 0 used");
      t.delay = 0;
    }
    if (!authored.ease.empty()) {
      if (auto ease = ParseEase(authored.ease)) {
        t.ease = *ease;
      } else {
        Log::Error(where + ": unknown ease \"" + authored.ease + "\"; " + std::string(EaseName(kDefaultEase)) +
                   " used");
      }
    }
    t.unscaled = authored.unscaled;
    compiled_.push_back(std::move(t));
  }
  for (Track& t : kept) compiled_.push_back(std::move(t));
}

// Adds a track that stands still at progress 0 until a play call. A bad duration or delay becomes
// 0 without a log entry.
void TweenAnimation::AddFloatTrack(std::function<void(float)> setter, float from, float to, float duration,
                                   float delay, Ease ease, bool unscaled) {
  if (!setter) return;
  if (!compiledOnce_) Compile();
  Track t;
  t.setter = std::make_shared<const std::function<void(float)>>(std::move(setter));
  t.from.x = from;
  t.to.x = to;
  t.duration = duration >= 0 && std::isfinite(duration) ? duration : 0;
  t.delay = delay >= 0 && std::isfinite(delay) ? delay : 0;
  t.ease = ease;
  t.unscaled = unscaled;
  compiled_.push_back(std::move(t));
  // push_back may move the tracks in memory, so a walk whose setter got here must not use its
  // reference again.
  ++tracksChanged_;
}

void TweenAnimation::PlayForward() { Play(+1); }
void TweenAnimation::PlayBackwards() { Play(-1); }

void TweenAnimation::Play(int direction) {
  if (!compiledOnce_) Compile();
  lastPlay_ = direction;
  bool moving = false;
  for (Track& t : compiled_) {
    // A track already at the end it is asked to go to stays still, so playing forward again after
    // arrival needs GoToStart or a backward play first.
    const bool arrived = direction > 0 ? t.progress >= 1 : t.progress <= 0;
    if (arrived) {
      t.direction = 0;
      continue;
    }
    if (t.direction == 0) {
      // Only a forward play from the very start waits out the delay.
      t.waited = direction > 0 && t.progress <= 0 ? 0 : t.delay;
    } else if (t.direction != direction) {
      // A reversal counts the delay as spent. A track already running this way matches neither
      // branch, so a repeated play call doesn't restart its delay.
      t.waited = t.delay;
    }
    t.direction = direction;
    moving = true;
  }
  if (moving) EnsureTicking();
}

void TweenAnimation::Stop() {
  // Progress stays, so a later play goes on from here; the ticker ends at its next Tick, which
  // finds nothing moving.
  for (Track& t : compiled_) t.direction = 0;
}

void TweenAnimation::GoToStart() { JumpTo(0); }
void TweenAnimation::GoToEnd() { JumpTo(1); }

void TweenAnimation::JumpTo(float progress) {
  const Ref<TweenAnimation> self(this);
  const unsigned tracks = tracksChanged_;
  for (std::size_t i = 0; i < compiled_.size(); ++i) {
    Track& t = compiled_[i];
    t.direction = 0;
    t.progress = progress;
    Write(t);
    // The write may have destroyed this animation or replaced its tracks.
    if (!self || tracksChanged_ != tracks) return;
  }
}

bool TweenAnimation::isPlaying() const {
  // A track still waiting out its delay counts as playing, since its direction is set.
  return std::any_of(compiled_.begin(), compiled_.end(), [](const Track& t) { return t.direction != 0; });
}

void TweenAnimation::EnsureTicking() {
  // Inside Tick the running ticker goes on by itself when a track moves again.
  if (ticking_ || ticker_.IsActive()) return;
  ticker_ = engine().Module<TweenModule>().AddTicker(*this, [this](float scaled, float unscaled) {
    return Tick(scaled, unscaled);
  });
}

void TweenAnimation::Write(const Track& t) {
  // Unclamped, so an ease may overshoot: from 0 to 10, an eased 1.1 writes 11.
  const Vector4 value = LerpUnclamped(t.from, t.to, Evaluate(t.ease, t.progress));
  if (t.setter) {
    const auto setter = t.setter;
    (*setter)(value.x);
    return;
  }
  // A destroyed target skips the write alone; the track still advances and counts towards arrival.
  Object* target = t.ownObject ? &object() : t.target.get();
  if (target) t.property->write(*target, value);
}

bool TweenAnimation::Tick(float scaledDelta, float unscaledDelta) {
  const Ref<TweenAnimation> self(this);
  const unsigned tracks = tracksChanged_;
  // Stays set through the writes and operations, so a play call made inside them reuses this
  // ticker instead of adding a second.
  ticking_ = true;
  bool moving = false;
  bool arrived = false;  // a track reached the end of its play in this tick
  for (std::size_t i = 0; i < compiled_.size(); ++i) {
    Track& t = compiled_[i];
    if (t.direction == 0) continue;
    float dt = t.unscaled ? unscaledDelta : scaledDelta;
    if (!(dt > 0)) dt = 0;
    if (t.waited < t.delay) {
      t.waited += dt;
      if (t.waited < t.delay) {
        moving = true;
        continue;
      }
      // Time beyond the delay goes into progress: with delay 0.5, waited 0.48 and a step of 0.05,
      // 0.03 seconds are left.
      dt = t.waited - t.delay;
    }
    if (t.duration > 0) {
      // The clamp lands exactly on 0 or 1, which the arrival test below relies on.
      t.progress = std::clamp(t.progress + static_cast<float>(t.direction) * dt / t.duration, 0.0f, 1.0f);
    } else {
      t.progress = t.direction > 0 ? 1.0f : 0.0f;
    }
    // A code-made track's setter is game code: one that throws stops its own
    // track; the others, and later plays, go on.
    const bool written = Guarded("TweenAnimation track setter", [&] { Write(t); });
    // The members are gone here, so not even ticking_ may be reset.
    if (!self) return false;
    if (tracksChanged_ != tracks) {
      // The write replaced the tracks: `t` is gone, and the new ones start from a play call.
      ticking_ = false;
      return isPlaying();
    }
    if (!written) {
      // Not counted as arrived, so a play whose sole track throws invokes no operations.
      t.direction = 0;
      continue;
    }
    // Reads the direction after the write, because a setter may have reversed the play: at
    // progress 1 with direction -1 the track is still moving.
    if ((t.direction > 0 && t.progress >= 1) || (t.direction < 0 && t.progress <= 0)) {
      t.direction = 0;
      arrived = true;
    } else {
      moving = true;
    }
  }
  // Still on the way, or halted by Stop or a jump, which call nothing.
  if (moving || !arrived) {
    // With tracks of 1 and 2 seconds, the first arrival still finds the other moving, so the
    // operations wait for the second.
    ticking_ = false;
    return moving;
  }
  // Arrived. The operations may play this animation again, or destroy it.
  const BindingList bindings = lastPlay_ > 0 ? onEnd : onRewound;
  // Works on a local copy, which outlives the component if an operation destroys it.
  InvokeAll(bindings);
  if (!self) return false;
  ticking_ = false;
  // True when an operation started another play, which keeps the current ticker going.
  return isPlaying();
}

}  // namespace eng
