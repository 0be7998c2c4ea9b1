// The user-interface system of an engine: the canvases, their layout, hit
// tests, the draw lists for the render backend, the selected control (which
// gets typed text) and the pointer dispatcher. In the frame it lays the
// canvases out at the start of the input phase, so widgets read current
// rectangles in their per-frame calls; the input module dispatches pointers
// after it (laying out again before each event), and the render backend asks
// for the draw lists when it draws (which lays out once more).
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/render/ui_draw_list.h"
#include "engine/render/ui_draw_source.h"

namespace eng {

class Canvas;
class Graphic;
class Joystick;
class Object;
class PointerDispatcher;
class RectTransform;

struct UiRaycastHit {
  Ref<Graphic> graphic;
  Ref<Object> object;
  Ref<Canvas> canvas;
};

// Keys an edited text field understands.
enum class EditKey { Backspace, Submit, Cancel };

class UiSystem : public EngineModule, public UiDrawSource {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  // Before the input module in the input phase.
  int order() const override { return -100; }
  void OnInput() override;

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  // Lays out every root canvas for the current screen size.
  void Layout();
  // The hit targets under a screen point as of the latest layout, topmost first.
  std::vector<UiRaycastHit> RaycastAll(const Vector2& screen) const;
  // The object of the topmost hit target, or nullptr.
  Object* Raycast(const Vector2& screen) const;

  // Lays out, then fills one list per root canvas, in the order to draw
  // them (world-space canvases first, then by sort order, then by age), and
  // the immediate-mode overlay last. Valid until the next call.
  const std::vector<UiDrawList>& BuildDrawLists() override;

  PointerDispatcher& pointers() { return *pointers_; }

  // The control that keyboard text goes to (a focused input field). A press
  // selects the first control from the hit upward; a press elsewhere clears it.
  Object* selected() const { return selected_.get(); }
  void SetSelected(Object* object);
  void SubmitText(std::string_view utf8);
  void SubmitEditKey(EditKey key);

  // The enabled joysticks, for the input module's keyboard driving.
  void AddJoystick(Joystick& joystick);
  void RemoveJoystick(Joystick& joystick);
  std::vector<Joystick*> joysticks() const;

 private:
  // The enabled root canvases in draw order, into roots_.
  void CollectRoots();
  // Calls `visit` with each hit target under the point, topmost first, while it returns true.
  template <class Visit>
  void ForEachHit(const Vector2& screen, Visit&& visit) const;
  void LayoutCanvas(Canvas& canvas);

  std::vector<Ref<Canvas>> canvases_;
  // As of the latest layout: hit tests walk these instead of sorting the
  // canvases again for every pointer event.
  std::vector<Ref<Canvas>> roots_;
  std::vector<UiDrawList> lists_;
  std::unique_ptr<PointerDispatcher> pointers_;
  Ref<Object> selected_;
  std::vector<Ref<Joystick>> joysticks_;
};

}  // namespace eng
