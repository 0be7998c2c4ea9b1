// A consumable's button (drink, drug, food): shows the count the role
// raises, and a press uses one while the shown count is above 0, then locks
// the button for `coolDown` seconds. In a network game a drag released
// farther than `throwDistance` pixels from its press hands one to a
// team-mate in the drag's direction instead. The key `key` presses it.
//
// The HUD subsystem's own buttons replace these least versions.
#pragma once

#include <string>

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "hud/base_ui.h"
#include "hud/cool_down.h"

class RoleBase;

class ConsumableButton : public BaseUI, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  eng::Ref<eng::Text> countText;  // template
  eng::Ref<eng::Image> lockImage;  // template
  float coolDown = 3;
  float throwDistance = 80;
  std::string key;

  void Start() override;
  void Update() override;
  void OnPointerDown(const eng::PointerEventData& eventData) override;
  void OnPointerUp(const eng::PointerEventData& eventData) override;

  void Press();
  int shownCount() const { return count_; }

 protected:
  // What the button hands out and how it uses one.
  virtual propType kind() const = 0;
  virtual void Use(RoleBase& role) = 0;
  void eh_Count(int count);

 private:
  CoolDown lock_;
  int count_ = 0;
  eng::Vector2 pressAt_{0, 0};
  eng::Key key_ = eng::Key::None;
};
