// A consumable's button (drink, drug, food). The count the role raises
// shows on `number`: above 0 the usable look (`open`), white; at 0 the empty
// look (`close`) in `redColor`. A tap uses one item while the count is above
// 0, then closes the button for 5 s behind the radial fill `cd`. In a
// network game the button can also be dragged: beyond 30 units from its
// centre (`isDragR`) the ring (`bg`) and knob (`fg`) appear and taps lock;
// beyond 50 (`redR`) the ring turns red and a release throws one item in the
// drag's direction to the ground for a teammate. Taps stay locked for 0.2 s
// after any such drag. Outside network play a drag does nothing.
#pragma once

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "hud/base_ui.h"

class RoleBase;

class ConsumableButton : public BaseUI,
                         public eng::IBeginDragHandler,
                         public eng::IDragHandler,
                         public eng::IEndDragHandler {
 public:
  static constexpr float kCoolDown = 5;
  static constexpr float kTapLockAfterDrag = 0.2f;

  eng::Ref<eng::Text> number;  // the count ("drinkNumber" or "propNumber" in the template)
  eng::Color redColor{1, 0.2f, 0.2f, 1};
  eng::Ref<eng::Object> open;
  eng::Ref<eng::Object> close;
  eng::Ref<eng::Button> btn;
  eng::Ref<eng::Image> cd;
  int m_Number = 0;
  bool isStart = false;
  float time = 0;
  eng::Vector3 oldPos{0, 0, 0};
  eng::Ref<eng::Image> bg;
  eng::Ref<eng::Image> fg;
  bool isBtnOk = true;
  float redR = 50;
  float isDragR = 30;
  bool isThrow = false;
  eng::Vector2 throwDirection{0, 0};

  void FixedUpdate() override;
  void Update() override;
  void OnBeginDrag(const eng::PointerEventData& eventData) override;
  void OnDrag(const eng::PointerEventData& eventData) override;
  void OnEndDrag(const eng::PointerEventData& eventData) override;

  // The tap: uses one item when the count allows and the button is open.
  void Tap();
  // The button takes a tap now: an item left, no cool-down, no throw drag.
  bool ready() const { return m_Number > 0 && isBtnOk && !isStart; }

 protected:
  // What the button hands out and how it uses one.
  virtual propType kind() const = 0;
  virtual void Use(RoleBase& role) = 0;
  void bindUIListener() override;
  void eh_Count(int count);

 private:
  static bool NetPlay();
  void ShowThrowAid(bool shown);

  float tapLock_ = 0;  // seconds left of the lock after a throw drag
};
