// A one-line text input. A press on it focuses it (it becomes the selected
// control) and typed text goes to its end; Backspace removes the last
// character, Return ends the edit, and so does a press elsewhere. The text
// shows in the text component, the placeholder while the text is empty, and
// a blinking caret while focused. Every change runs the template's
// "onValueChanged" bindings, then the code listeners with the new text; the
// end of an edit runs "onEndEdit" likewise.
#pragma once

#include <string>
#include <string_view>

#include "engine/resources/operation_binding.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_system.h"

namespace eng {

class Graphic;
class Image;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  std::string text;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;  // characters; 0 for no limit
  bool readOnly = false;
  Color caretColor{0.2f, 0.2f, 0.2f, 1};
  float caretWidth = 2;
  float caretBlinkRate = 0.85f;  // seconds per blink
  BindingList onValueChangedBindings;
  BindingList onEndEditBindings;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  bool isFocused() const { return focused_; }
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  void ActivateInputField();
  void DeactivateInputField();

  // From the UI system while focused: typed text (invalid UTF-8 and control
  // characters are dropped) and editing keys.
  void AppendText(std::string_view utf8);
  void ProcessKey(EditKey key);

  void OnSelect() override;
  void OnDeselect() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  void Set(std::string value, bool notify);
  void EndEdit();
  void ShowCaret();

  bool focused_ = false;
  Ref<Image> caret_;
  float focusTime_ = 0;
};

}  // namespace eng
