// The run button: held, the local role runs (while it has stamina); let go,
// it walks. The key `key` (LeftShift by default) does the same. Its drags
// also turn the view (the look control).
//
// The HUD subsystem's own run button replaces this least version.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/input/key.h"
#include "engine/ui/pointer_handlers.h"
#include "hud/look_drag_forwarder.h"

class RunWalkUI : public eng::Component,
                  public eng::IPointerDownHandler,
                  public eng::IPointerUpHandler,
                  public LookDragForwarder {
 public:
  std::string key = "LeftShift";

  // Walking look, at every mode's set-up.
  void Init() {}
  void Start() override;
  void Update() override;
  void OnPointerDown(const eng::PointerEventData& eventData) override;
  void OnPointerUp(const eng::PointerEventData& eventData) override;

 private:
  static void Set(bool run);
  eng::Key key_ = eng::Key::None;
};
