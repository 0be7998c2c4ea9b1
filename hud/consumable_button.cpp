/*
 * Runs a button whose taps depend on three separate things: the count, the cool-down and the tap
 * lock. FixedUpdate counts out the cool-down that a tap starts, while Update counts out the lock
 * that a throw drag leaves behind. Neither a tap nor a throw lowers m_Number here; it changes when
 * eh_Count receives a new count.
 */
#include "hud/consumable_button.h"

#include <cmath>
#include <string>

#include "actors/role_base.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "hud/local_role.h"
#include "net/net_state.h"

namespace {

const eng::Color kArmedRed{1, 0.19215687f, 0.19215687f, 1};

void SetActive(const eng::Ref<eng::Object>& go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

void SetShown(const eng::Ref<eng::Image>& image, bool shown) {
  if (image && image->object().activeSelf() != shown) image->object().SetActive(shown);
}

}  // namespace

bool ConsumableButton::NetPlay() { return NetState::instan && NetState::instan->isNet; }

void ConsumableButton::bindUIListener() {
  isStart = false;
  time = 0;
}

void ConsumableButton::eh_Count(int count) {
  m_Number = count;
  SetActive(open, count != 0);
  SetActive(close, count == 0);
  if (number) {
    number->color = count != 0 ? eng::Color::White() : redColor;
    number->SetText(std::to_string(count));
  }
}

void ConsumableButton::Tap() {
  if (!ready()) return;
  RoleBase* role = LocalRole();
  // Checked before the cool-down starts, so a tap without a role costs nothing.
  if (!role) return;
  Use(*role);
  isStart = true;
  time = 0;
  SetShown(cd, true);
  if (cd) cd->SetFillAmount(1);
  if (btn) btn->interactable = false;
}

void ConsumableButton::FixedUpdate() {
  if (!isStart) return;
  time += eng::Time::deltaTime();
  // After 2 s the fill is 1 - 2 / 5 = 0.6.
  if (cd) cd->SetFillAmount(1 - time / kCoolDown);
  if (time < kCoolDown) return;
  SetShown(cd, false);
  if (btn) btn->interactable = true;
  time = 0;
  isStart = false;
}

void ConsumableButton::Update() {
  if (tapLock_ <= 0) return;
  tapLock_ -= eng::Time::deltaTime();
  if (tapLock_ <= 0) isBtnOk = true;
}

void ConsumableButton::ShowThrowAid(bool shown) {
  SetShown(bg, shown);
  SetShown(fg, shown);
}

void ConsumableButton::OnBeginDrag(const eng::PointerEventData&) {}

void ConsumableButton::OnDrag(const eng::PointerEventData& eventData) {
  if (!NetPlay()) return;
  eng::Transform* area = object().transform().Find("Image");
  auto* rect = area ? area->object().GetComponent<eng::RectTransform>() : object().GetComponent<eng::RectTransform>();
  eng::Vector2 p{0, 0};
  if (!rect || !rect->ScreenPointToLocalPoint(eventData.position, p)) return;
  const float length = std::sqrt(p.x * p.x + p.y * p.y);
  if (!std::isfinite(length)) return;
  // The inner radius matters only until the drag has passed it once. A first move to 20 is
  // ignored, one to 35 shows the aid and locks taps, and a return to 20 still moves the knob.
  if (length < isDragR) {
    if (isBtnOk) return;
  } else if (isBtnOk) {
    ShowThrowAid(true);
    isBtnOk = false;
  }
  if (length > redR) {
    // A drag to (60, 80) has length 100, so p becomes (30, 40) on the ring's edge and
    // throwDirection the unit vector (0.6, 0.8).
    p = p * (redR / length);
    isThrow = true;
    throwDirection = p / redR;
    if (bg) bg->color = kArmedRed;
  } else {
    // Moving back inside redR before the release calls the throw off.
    isThrow = false;
    if (bg) bg->color = eng::Color::White();
  }
  if (fg) fg->transform().SetLocalPosition({p.x, p.y, 0});
}

void ConsumableButton::OnEndDrag(const eng::PointerEventData&) {
  if (!NetPlay()) return;
  ShowThrowAid(false);
  if (isThrow && m_Number > 0) {
    if (RoleBase* role = LocalRole()) role->NetSendThrowProp(kind(), throwDirection.x, throwDirection.y);
  }
  isThrow = false;
  if (fg) fg->transform().SetLocalPosition(oldPos);
  // A drag that stayed inside isDragR never locked taps, so it needs no delay.
  if (!isBtnOk) tapLock_ = kTapLockAfterDrag;
}
