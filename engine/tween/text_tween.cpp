/*
 * Types a new text over an old one and hands each changed result to a setter. Both public builders
 * go through Make, which gives a TextTween to the current engine's tween module to be stepped.
 * Begin takes in the old text once the delay is over, and Apply then builds each frame's text from
 * the old and new RevealText, comparing it with the last one written.
 */
#include "engine/tween/text_tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/tween/reveal_text.h"
#include "engine/tween/tween_module.h"
#include "engine/tween/value_tweens.h"

namespace eng::tween {
namespace {

class TextTween final : public detail::TweenBase {
 public:
  TextTween(std::function<std::string()> getter, std::function<void(const std::string&)> setter, std::string end,
            TextTweenOptions options, Random& random)
      : getter_(std::move(getter)),
        setter_(std::move(setter)),
        end_(std::move(end), options.richText),
        options_(options),
        random_(random) {}

 protected:
  // Counting the old text as already written means a first frame that changes nothing makes no
  // setter call. Without a getter the old text is empty.
  void Begin() override {
    std::string old = getter_ ? getter_() : std::string();
    last_ = old;
    start_ = RevealText(std::move(old), options_.richText);
  }

  void Apply(float eased, float) override {
    buffer_.clear();
    // An ease that overshoots 1 shows the end text in full; one that dips below 0 is clamped to 0
    // further down.
    if (eased >= 1) {
      buffer_ = end_.text();
    } else {
      const float e = std::clamp(eased, 0.0f, 1.0f);
      const std::size_t count = end_.visibleCount();
      // Rounds to the nearest character: 10 characters at 0.25 give 2.5, so 3 are shown.
      const auto shown = std::min(count, static_cast<std::size_t>(std::lround(static_cast<double>(count) * e)));
      if (options_.scramble == ScrambleMode::Numerals) {
        end_.AppendRevealed(shown, buffer_, &random_);
      } else {
        end_.AppendRevealed(shown, buffer_);
        const std::size_t old = start_.visibleCount();
        if (old > shown) {
          std::size_t rest = old - shown;
          // An old text longer than the new one shrinks away as the new one is typed.
          if (old > count) rest = static_cast<std::size_t>(std::lround(static_cast<double>(rest) * (1 - e)));
          // With 20 old and 10 new characters at 0.5, 5 are shown and 15 old ones remain; halved
          // to 7.5 and rounded to 8, that takes old places 5 up to 13.
          start_.AppendVisible(shown, shown + rest, buffer_);
        }
      }
    }
    if (buffer_ == last_) return;
    // The previous string's memory becomes the buffer for the next frame.
    std::swap(buffer_, last_);
    if (setter_) setter_(last_);
  }

 private:
  std::function<std::string()> getter_;
  std::function<void(const std::string&)> setter_;
  RevealText end_;
  RevealText start_;
  TextTweenOptions options_;
  Random& random_;
  std::string last_;    // what the setter was given last
  std::string buffer_;  // the next text, built here to reuse its memory
};

Tween Make(const Tracked* target, std::function<std::string()> getter, std::function<void(const std::string&)> setter,
           std::string end, float duration, TextTweenOptions options) {
  TweenModule& module = detail::CurrentTweens();
  auto tween = std::make_unique<TextTween>(std::move(getter), std::move(setter), std::move(end), options,
                                           module.engine().random());
  tween->duration = duration;
  if (target) tween->SetTarget(*target);
  return module.Add(std::move(tween));
}

}  // namespace

Tween Text(std::function<std::string()> getter, std::function<void(const std::string&)> setter, std::string end,
           float duration, TextTweenOptions options) {
  return Make(nullptr, std::move(getter), std::move(setter), std::move(end), duration, options);
}

Tween Text(const Tracked& target, std::function<std::string()> getter, std::function<void(const std::string&)> setter,
           std::string end, float duration, TextTweenOptions options) {
  return Make(&target, std::move(getter), std::move(setter), std::move(end), duration, options);
}

}  // namespace eng::tween
