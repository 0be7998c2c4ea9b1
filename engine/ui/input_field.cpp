/*
 * Keeps one string of text and passes its edits through Set, which cleans, shortens, compares and
 * stores the value before it tells listeners. Typed text and Backspace build a new string and go
 * through SetText. Focus starts in OnSelect and ends in EndEdit, so activating or deactivating
 * only asks the UI system to change the selection. LateUpdate brings the text component,
 * placeholder and caret into line with the current state.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/utf8.h"
#include "engine/text/code_points.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {

// Cleaning comes first because the limit cuts at a decoded character's byte offset. With a limit
// of 3, typing "c" after "añb" gives offsets 0, 1, 3 and 4; the cut at byte 4 leaves "añb", which
// equals the old text, so no event is raised.
void InputField::Set(std::string value, bool notify) {
  value = ToValidUtf8(value);
  if (characterLimit > 0) {
    std::vector<CodePoint> cps = DecodeUtf8(value);
    if (cps.size() > static_cast<std::size_t>(characterLimit)) value.resize(cps[static_cast<std::size_t>(characterLimit)].offset);
  }
  if (value == text) return;
  text = std::move(value);
  // The text component is updated before listeners run, so they find the new text already in it.
  if (Text* t = textComponent.get()) t->text = text;
  if (!notify) return;
  Raise(onValueChangedBindings, onValueChanged, text);
}

void InputField::SetText(std::string value) { Set(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  engine().Module<UiSystem>().SetSelected(&object());
}

void InputField::DeactivateInputField() {
  UiSystem& ui = engine().Module<UiSystem>();
  if (ui.selected() == &object()) ui.SetSelected(nullptr);
}

// A read-only field can be selected but never becomes focused, so it shows no caret and takes no
// keys.
void InputField::OnSelect() {
  if (!IsInteractable() || readOnly) return;
  focused_ = true;
  focusTime_ = Time::unscaledTime();
}

void InputField::OnDeselect() { EndEdit(); }

// The focus flag is cleared before the event, so a second call, even from a listener, returns
// early and each edit ends once.
void InputField::EndEdit() {
  if (!focused_) return;
  focused_ = false;
  ShowCaret();
  Raise(onEndEditBindings, onEndEdit, text);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) DeactivateInputField();
  focused_ = false;
  ShowCaret();
}

void InputField::OnPointerClick(const PointerEventData&) {
  if (!focused_) ActivateInputField();
}

void InputField::AppendText(std::string_view utf8) {
  if (!focused_ || readOnly) return;
  std::string clean;
  for (const CodePoint& cp : DecodeUtf8(ToValidUtf8(utf8))) {
    // One line: line breaks (the Unicode line and paragraph separators too)
    // and other control characters (C0, delete, C1) do not go in.
    if (cp.value < 0x20 || (cp.value >= 0x7F && cp.value <= 0x9F) || cp.value == 0x2028 || cp.value == 0x2029) {
      continue;
    }
    AppendUtf8(clean, cp.value);
  }
  if (clean.empty()) return;
  // Text that would pass the character limit is cut in Set, so a long paste keeps its beginning.
  SetText(text + clean);
}

void InputField::ProcessKey(EditKey key) {
  if (!focused_) return;
  switch (key) {
    case EditKey::Backspace:
      if (!readOnly && !text.empty()) SetText(text.substr(0, DropLastCodePoint(text)));
      break;
    case EditKey::Submit:
    case EditKey::Cancel:
      // Both keys keep the text as typed. The direct EndEdit covers a focused field that is no
      // longer the selected one; if deselecting already ended the edit, it does nothing.
      DeactivateInputField();
      EndEdit();
      break;
  }
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  // The text member is public, so a direct assignment is picked up here, without the limit or an
  // event.
  if (Text* t = textComponent.get(); t && t->text != text) t->text = text;
  if (Graphic* p = placeholder.get(); p && p->enabled() != text.empty()) p->SetEnabled(text.empty());
  ShowCaret();
}

void InputField::ShowCaret() {
  Text* t = textComponent.get();
  Image* caret = caret_.get();
  // The blink is timed from the moment of focus, so the caret shows at once. A rate of 0.85 shows
  // it for the first 0.425 seconds of each cycle; zero or less keeps it steady.
  const bool blinkOn = caretBlinkRate <= 0 ||
                       std::fmod(Time::unscaledTime() - focusTime_, caretBlinkRate) < caretBlinkRate * 0.5f;
  const bool show = focused_ && t && t->isActiveAndEnabled() && blinkOn;
  if (!show) {
    if (caret) caret->object().SetActive(false);
    return;
  }
  if (!caret) {
    Object& o = engine().CreateObject("Caret");
    o.SetLayer(t->object().layer());
    o.transform().SetParent(&t->transform(), false);
    caret = &o.AddComponent<Image>();
    caret->raycastTarget = false;
    caret_ = Ref<Image>(caret);
  }
  caret->object().SetActive(true);
  caret->color = caretColor;
  // After the last character, on its line; at the alignment's edge when empty.
  const TextLayout& layout = t->layout();
  const Vector2 extents = t->rectTransform().rect().size();
  // The remainder gives the horizontal alignment: 0 is the left edge, 1 the middle and 2 the right
  // edge.
  const int column = static_cast<int>(t->alignment) % 3;
  float x = column == 0 ? 0 : column == 1 ? extents.x * 0.5f : extents.x;
  float top = 0;
  float height = static_cast<float>(t->fontSize) * 1.2f;
  if (!layout.lines.empty()) {
    const LaidOutLine& last = layout.lines.back();
    top = last.top;
    height = last.height;
    if (last.glyphCount > 0) {
      const PlacedGlyph& g = layout.glyphs[last.firstGlyph + last.glyphCount - 1];
      x = g.pen.x + g.advance;
    }
  }
  RectTransform& rt = caret->rectTransform();
  // Anchoring and pivoting at the parent's top-left corner lets the layout's x and top serve
  // directly as the caret's position.
  rt.anchorMin = rt.anchorMax = {0, 1};
  rt.pivot = {0, 1};
  rt.sizeDelta = {caretWidth, height};
  rt.anchoredPosition = {x, top};
}

}  // namespace eng
