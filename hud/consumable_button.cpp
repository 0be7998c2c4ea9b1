#include "hud/consumable_button.h"

#include <cmath>

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "engine/core/time.h"
#include "engine/input/input_module.h"
#include "engine/input/key_names.h"
#include "engine/ui/pointer_event.h"
#include "hud/local_role.h"

void ConsumableButton::Start() {
  key_ = eng::KeyFromName(key);
  lock_.Show(lockImage);
}

void ConsumableButton::eh_Count(int count) {
  count_ = count;
  if (countText) countText->SetText(std::to_string(count));
}

void ConsumableButton::Press() {
  RoleBase* role = LocalRole();
  if (!role || count_ <= 0 || lock_.running()) return;
  Use(*role);
  lock_.Start(coolDown);
  lock_.Show(lockImage);
}

void ConsumableButton::OnPointerDown(const eng::PointerEventData& eventData) { pressAt_ = eventData.position; }

void ConsumableButton::OnPointerUp(const eng::PointerEventData& eventData) {
  const eng::Vector2 drag{eventData.position.x - pressAt_.x, eventData.position.y - pressAt_.y};
  const float length = std::sqrt(drag.x * drag.x + drag.y * drag.y);
  if (FightingNetworking::Instance().isUnet && length > throwDistance) {
    RoleBase* role = LocalRole();
    if (role && count_ > 0) role->NetSendThrowProp(kind(), drag.x / length, drag.y / length);
    return;
  }
  Press();
}

void ConsumableButton::Update() {
  lock_.Tick(eng::Time::deltaTime());
  lock_.Show(lockImage);
  if (key_ != eng::Key::None && eng::Input::GetKeyDown(key_)) Press();
}
