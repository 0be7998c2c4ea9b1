// The run button: pressed, the local role runs (while it has stamina) and
// the button shows its running look (run icon and mask); let go, it walks
// again. A press while already running, or a release while walking, changes
// nothing and tells the role nothing. Its drags also turn the view (the
// look control). Hidden while held (the HUD slides away), it lets go as a
// release would, since no release reaches a hidden button.
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handlers.h"
#include "foundation/mvc.h"
#include "hud/look_drag_forwarder.h"

class UILevel;

class RunWalkUI : public ViewBase,
                  public eng::IPointerDownHandler,
                  public eng::IPointerUpHandler,
                  public LookDragForwarder {
 public:
  eng::Ref<eng::Object> walk;  // template: the walk icon
  eng::Ref<eng::Object> run;   // template: the run icon
  bool runWalk = false;        // running
  eng::Ref<UILevel> uilevel;
  eng::Ref<eng::Object> mask;  // template: shown while running

  std::string Name() const override { return "RunWalkUI"; }
  void HandleEvent(std::string_view, const std::any&) override {}

  // Walking look, at every mode's set-up (the mask keeps its state).
  void Init();
  // The looks alone, the role not told.
  void OpenRun();
  void OpenWalk();
  void OnRunWalkOnClick() {}
  void OnDisable() override;
  void OnPointerDown(const eng::PointerEventData& eventData) override;
  void OnPointerUp(const eng::PointerEventData& eventData) override;

  // What a press and a release do; also what the desktop's run key presses.
  void Press();
  void Release();

 private:
  void Show(bool running);
};
