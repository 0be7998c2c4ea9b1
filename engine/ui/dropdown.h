// A drop-down: a caption showing the chosen option, and on a click a list of
// the options below it, on top of the whole canvas. Choosing an option sets
// the value (running the template's "onValueChanged" bindings, then the code
// listeners with the new index) and closes the list; a press anywhere else
// closes it too. The list is built by the drop-down itself from the look
// settings below.
#pragma once

#include <string>
#include <vector>

#include "engine/resources/operation_binding.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  std::vector<std::string> options;
  int value = 0;
  Ref<Text> captionText;
  float itemHeight = 40;  // canvas units
  int itemFontSize = 24;
  Color listColor{1, 1, 1, 1};
  Color itemColor{1, 1, 1, 1};
  Color chosenItemColor{0.8f, 0.9f, 1, 1};
  Color itemTextColor{0.2f, 0.2f, 0.2f, 1};
  BindingList onValueChangedBindings;
  UiEvent<int> onValueChanged;

  // Clamped to the options; nothing changes without options.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  bool expanded() const { return static_cast<bool>(list_); }

  void Start() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  friend class DropdownItem;
  friend class DropdownBlocker;
  void Set(int index, bool notify);
  void OnItemChosen(int index);

  Ref<Object> blocker_;
  Ref<Object> list_;
};

// The parts of an open list; made and owned by the drop-down.
class DropdownItem : public Component, public IPointerClickHandler {
 public:
  Ref<Dropdown> owner;
  int index = 0;
  void OnPointerClick(const PointerEventData& eventData) override;
};

class DropdownBlocker : public Component, public IPointerDownHandler {
 public:
  Ref<Dropdown> owner;
  void OnPointerDown(const PointerEventData& eventData) override;
};

}  // namespace eng
