// A small screen-space UI for the UI tests: an engine at a chosen screen
// size, a canvas without a scaler (canvas units are pixels), widgets placed
// by their screen rectangle, and a component that notes every pointer event
// it gets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace uitest {

using Journal = std::vector<std::string>;

// Notes "<label>.<event>" for each event kind it was built to handle.
class PointerProbe : public eng::Component,
                     public eng::IPointerDownHandler,
                     public eng::IPointerUpHandler,
                     public eng::IPointerClickHandler,
                     public eng::IPointerEnterHandler,
                     public eng::IPointerExitHandler,
                     public eng::IBeginDragHandler,
                     public eng::IDragHandler,
                     public eng::IEndDragHandler {
 public:
  PointerProbe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void OnPointerDown(const eng::PointerEventData& d) override { Note("Down", d); }
  void OnPointerUp(const eng::PointerEventData& d) override { Note("Up", d); }
  void OnPointerClick(const eng::PointerEventData& d) override { Note("Click", d); }
  void OnPointerEnter(const eng::PointerEventData& d) override { Note("Enter", d); }
  void OnPointerExit(const eng::PointerEventData& d) override { Note("Exit", d); }
  void OnBeginDrag(const eng::PointerEventData& d) override { Note("BeginDrag", d); }
  void OnDrag(const eng::PointerEventData& d) override { Note("Drag", d); }
  void OnEndDrag(const eng::PointerEventData& d) override { Note("EndDrag", d); }
  eng::PointerEventData last;

 private:
  void Note(const char* what, const eng::PointerEventData& d) {
    journal_.push_back(label_ + "." + what);
    last = d;
  }
  Journal& journal_;
  std::string label_;
};

// Handles only clicks (a button without press feedback).
class ClickOnly : public eng::Component, public eng::IPointerClickHandler {
 public:
  ClickOnly(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void OnPointerClick(const eng::PointerEventData&) override { journal_.push_back(label_ + ".Click"); }

 private:
  Journal& journal_;
  std::string label_;
};

class UiFixture {
 public:
  explicit UiFixture(int width = 1334, int height = 750) {
    engine.device().SetScreenSize(width, height);
    canvasObject = &engine.CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<eng::Canvas>();
  }

  // An object under `parent` covering `screen` (in canvas units, from the
  // canvas's bottom-left), with an Image when `image` is set.
  eng::Object& Widget(eng::Object& parent, const std::string& name, const eng::Rect& screen, bool image = true) {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    auto& rt = eng::EnsureRectTransform(o);
    // Anchored at the parent's bottom-left; positions are made absolute below.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.sizeDelta = screen.size();
    rt.anchoredPosition = screen.min() - AbsoluteOrigin(parent);
    if (image) o.AddComponent<eng::Image>();
    return o;
  }
  eng::Object& Widget(const std::string& name, const eng::Rect& screen, bool image = true) {
    return Widget(*canvasObject, name, screen, image);
  }

  eng::UiSystem& ui() { return engine.Module<eng::UiSystem>(); }
  eng::PointerDispatcher& pointers() { return ui().pointers(); }

  // A tap: press and release at one point.
  void Tap(int pointer, const eng::Vector2& at) {
    pointers().Press(pointer, at);
    pointers().Release(pointer, at);
  }

  eng::Engine engine;
  eng::Object* canvasObject;
  eng::Canvas* canvas;

 private:
  // Where a widget's parent starts on the canvas (its bottom-left corner).
  eng::Vector2 AbsoluteOrigin(eng::Object& parent) {
    eng::Vector2 origin{0, 0};
    for (eng::Transform* t = &parent.transform(); t && &t->object() != canvasObject; t = t->parent()) {
      if (auto* rt = t->object().GetComponent<eng::RectTransform>()) origin += rt->anchoredPosition;
    }
    return origin;
  }
};

}  // namespace uitest
