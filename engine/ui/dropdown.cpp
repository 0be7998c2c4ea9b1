/*
 * Keeps a chosen index, its caption and a pop-up list in step. A click toggles the list, whose
 * rows and full-canvas blocker refer back to the drop-down; a row's click goes through
 * OnItemChosen to Set, which updates value and caption before it notifies. Show and Hide share
 * list_ and blocker_, and expanded() reads list_, so the two references are set and reset
 * together.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

RectTransform& MakeChild(Engine& engine, Transform& parent, std::string name) {
  Object& o = engine.CreateObject(std::move(name));
  o.SetLayer(parent.object().layer());
  o.transform().SetParent(&parent, false);
  return EnsureRectTransform(o);
}

void Stretch(RectTransform& rt) {
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  rt.anchoredPosition = {0, 0};
}

}  // namespace

// With three options an index of 7 becomes 2. If 2 is already the value, only the caption is
// refreshed, as the option's text may have changed, and no listener runs. Otherwise listeners run
// last and read the new value and caption.
void Dropdown::Set(int index, bool notify) {
  if (options.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
  if (index == value) {
    RefreshShownValue();
    return;
  }
  value = index;
  RefreshShownValue();
  if (!notify) return;
  Raise(onValueChangedBindings, onValueChanged, value);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

// Resets the value without notifying the listeners.
void Dropdown::ClearOptions() {
  options.clear();
  value = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.get();
  if (!caption) return;
  caption->text = (value >= 0 && value < static_cast<int>(options.size())) ? options[static_cast<std::size_t>(value)]
                                                                           : std::string();
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list hangs under the canvas root, not under the drop-down, so disabling this object would
  // not hide it.
  Hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  if (expanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::Show() {
  if (expanded() || options.empty()) return;
  RectTransform& self = rectTransform();
  Canvas* canvas = self.canvas();
  if (!canvas) {
    Log::Error("Dropdown " + object().name() + ": not on a laid-out canvas; the list cannot open");
    return;
  }
  Engine& e = engine();
  Transform& root = canvas->transform();

  // Made before the list so that it lies below it; the image is fully transparent but still takes
  // hits.
  RectTransform& blocker = MakeChild(e, root, "Blocker");
  Stretch(blocker);
  blocker.object().AddComponent<Image>().color = Color::Clear();
  blocker.object().AddComponent<DropdownBlocker>().owner = Ref<Dropdown>(this);
  blocker_ = Ref<Object>(&blocker.object());

  // The list hangs from the drop-down's lower edge, as wide as it.
  const Rect onCanvas = self.canvasRect();
  RectTransform& list = MakeChild(e, root, "Dropdown List");
  // Equal anchors make sizeDelta the full size, and the top-left pivot makes the list grow
  // downwards: three options of height 40 give 120 units.
  list.anchorMin = list.anchorMax = {0, 0};
  list.pivot = {0, 1};
  list.anchoredPosition = {onCanvas.xMin(), onCanvas.yMin()};
  list.sizeDelta = {onCanvas.width, itemHeight * static_cast<float>(options.size())};
  list.object().AddComponent<Image>().color = listColor;
  list_ = Ref<Object>(&list.object());

  for (std::size_t i = 0; i < options.size(); ++i) {
    RectTransform& item = MakeChild(e, list.transform(), "Item " + std::to_string(i));
    item.anchorMin = {0, 1};
    item.anchorMax = {1, 1};
    item.pivot = {0.5f, 1};
    item.sizeDelta = {0, itemHeight};
    // Measured from the list's top edge: with a height of 40, row 2 starts 80 units below it.
    item.anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
    item.object().AddComponent<Image>().color = static_cast<int>(i) == value ? chosenItemColor : itemColor;
    auto& chooser = item.object().AddComponent<DropdownItem>();
    chooser.owner = Ref<Dropdown>(this);
    chooser.index = static_cast<int>(i);

    RectTransform& label = MakeChild(e, item.transform(), "Item Label");
    Stretch(label);
    label.sizeDelta = {-20, 0};
    Text& text = label.object().AddComponent<Text>();
    text.text = options[i];
    text.fontSize = itemFontSize;
    text.color = itemTextColor;
    text.alignment = TextAnchor::MiddleLeft;
    // Lets hits reach the row's image instead of the label in front of it.
    text.raycastTarget = false;
  }
}

void Dropdown::Hide() {
  for (Ref<Object>* part : {&list_, &blocker_}) {
    if (Object* o = part->get()) {
      // Hidden at once; gone at the end of the frame.
      o->SetActive(false);
      Destroy(*o);
    }
    part->reset();
  }
}

void Dropdown::OnItemChosen(int index) {
  // Closed before the listeners run, so one that calls Show gets a new list instead of stopping at
  // the expanded() check.
  Hide();
  SetValue(index);
}

void DropdownItem::OnPointerClick(const PointerEventData&) {
  if (Dropdown* d = owner.get()) d->OnItemChosen(index);
}

void DropdownBlocker::OnPointerDown(const PointerEventData&) {
  if (Dropdown* d = owner.get()) d->Hide();
}

}  // namespace eng
