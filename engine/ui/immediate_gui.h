// Immediate-mode drawing on top of everything, for testing aids (the
// on-screen log console, the frame-rate readout). A component that draws
// this way implements IImmediateGui and adds itself (usually when enabled);
// each time the draw lists are built, every such component that is active
// and enabled is called in the order added, and says what to draw in that
// pass. Rectangles are in screen pixels from the top-left corner: left, top,
// width, height.
//
// Input: a button reports a click when a pointer was pressed and released
// inside it since the previous pass; a slider follows a pointer that was
// pressed inside it for as long as it is held.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/base/ref.h"
#include "engine/core/rect.h"
#include "engine/render/texture_handle.h"
#include "engine/render/ui_draw_list.h"
#include "engine/text/text_layout.h"

namespace eng {

class Component;
class ImmediateGui;

class IImmediateGui {
 public:
  virtual ~IImmediateGui() = default;
  virtual void OnImmediateGui(ImmediateGui& gui) = 0;
};

struct GuiStyle {
  float fontSize = 14;
  Color textColor = Color::White();
  Color background = Color::Clear();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;

  static GuiStyle ButtonStyle() {
    GuiStyle s;
    s.background = {0.25f, 0.25f, 0.25f, 0.85f};
    s.alignment = TextAnchor::MiddleCenter;
    return s;
  }
};

class ImmediateGui : public EngineModule {
 public:
  explicit ImmediateGui(Engine& engine);

  // `drawer` must implement IImmediateGui; added twice it still draws once.
  void Add(Component& drawer);
  void Remove(Component& drawer);

  // Inside OnImmediateGui.
  bool Button(const Rect& rect, std::string_view label, const GuiStyle& style = GuiStyle::ButtonStyle());
  void Label(const Rect& rect, std::string_view text, const GuiStyle& style = GuiStyle{});
  void Box(const Rect& rect, const Color& color);
  void DrawTexture(const Rect& rect, TextureHandle texture, const Color& tint = Color::White());
  // A value between `topValue` (at the top) and `bottomValue`, dragged by a held pointer.
  float VerticalSlider(const Rect& rect, float value, float topValue, float bottomValue);

  // From the input module, screen pixels from the bottom-left like every pointer.
  void PointerDown(int pointerId, const Vector2& screen);
  void PointerMove(int pointerId, const Vector2& screen);
  void PointerUp(int pointerId, const Vector2& screen);
  // A press the platform took away (a cancelled touch, the window's focus
  // lost): let go without a click.
  void PointerCancel(int pointerId);
  void CancelAllPointers();

  // Runs a pass and returns what it drew (the UI system appends it last).
  UiDrawList Draw();

 private:
  struct Held {
    Vector2 press;    // top-left coordinates
    Vector2 current;
  };
  struct Click {
    Vector2 press;
    Vector2 release;
    bool used = false;
  };

  Vector2 ToTopLeft(const Vector2& screen) const;
  Rect ToScreen(const Rect& topLeft) const;
  void AddQuad(const Rect& topLeft, TextureHandle texture, const Color& color);

  std::vector<Ref<Component>> drawers_;
  std::map<int, Held> held_;
  std::vector<Click> clicks_;
  UiDrawList list_;
};

}  // namespace eng
