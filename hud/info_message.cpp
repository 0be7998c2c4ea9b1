/*
 * Plays a message as two tweens of equal length, one on the text's colour and one on the object's
 * height. Both entry points go through Show, which resets position, text and colour before OnBack
 * starts the tweens. Empty text doubles as the free mark that IsCanUse reads, so the clean-up has
 * to empty it.
 */
#include "hud/info_message.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

void InfoMessage::ShowInfoMessage(const eng::Ref<eng::Transform>& anchor, const std::string& text, float time,
                                  eng::Color color, int kind) {
  (void)anchor, (void)kind;
  Show(text, time, color);
}

void InfoMessage::ShowInfoMessage2(const eng::Ref<eng::Transform>& anchor, const std::string& text, float time,
                                   eng::Color color) {
  (void)anchor;
  Show(text, time, color);
}

void InfoMessage::Show(const std::string& text, float time, eng::Color color) {
  // A line taken again while it still moves starts afresh.
  eng::tween::Kill(transform());
  transform().SetLocalPosition({0, 0, 0});
  if (eng::Text* line = messageText.get()) {
    // The fade belongs to the text and the move to the transform, so each needs its own Kill.
    eng::tween::Kill(*line);
    line->SetText(text);
    line->color = color;
  }
  OnBack(time);
}

void InfoMessage::OnBack(float time) {
  // An infinite time also becomes 0; otherwise the line would never finish and free itself.
  const float t = std::isfinite(time) && time > 0 ? time : 0;
  if (eng::Text* line = messageText.get()) {
    eng::tween::To<eng::Color>(*line, [line] { return line->color; }, [line](eng::Color c) { line->color = c; }, endColor,
                               t)
        .SetEase(eng::Ease::InExpo);
  }
  // The clean-up hangs on the move and not the fade, so it also runs when messageText is unset.
  eng::tween::MoveLocalY(transform(), kRise, t)
      .SetEase(eng::Ease::InQuad)
      .OnComplete(eng::Delegate<void()>::Bind(this, &InfoMessage::OnComeBack));
}

void InfoMessage::OnComeBack() {
  transform().SetLocalPosition({0, 0, 0});
  ClearText();
}

void InfoMessage::ClearText() {
  if (eng::Text* line = messageText.get()) line->SetText("");
  object().SetActive(false);
}

// A line without a text object counts as free at any time, and so does one showing an empty
// message.
bool InfoMessage::IsCanUse() const {
  const eng::Text* line = messageText.get();
  return !line || line->text.empty();
}
