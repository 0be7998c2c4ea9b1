/*
 * Moves the arms of a crosshair out from their rest positions and back. Each hub event about
 * spreading goes to every DtaItem, which runs one tween at a time and decides at its end whether
 * to return. The drivers are built in addEventListener and take each arm's position at that moment
 * as its rest, so the arms must be at rest then.
 */
#include "hud/corss_hair.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

eng::Vector3 Normalised(const eng::Vector3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // An arm resting at the origin has no direction, so offsets leave it in place.
  if (!(length > 0)) return {0, 0, 0};
  return {v.x / length, v.y / length, v.z / length};
}

bool Same(const eng::Vector3& a, const eng::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A tween time that is not a number, or below 0, finishes at once.
float Duration(float t) { return std::isfinite(t) && t > 0 ? t : 0; }

}  // namespace

// Members initialise in the order of their declaration, so normalPos must be declared before
// endPos and dir, which read it.
DtaItem::DtaItem(eng::Object& arm, const eng::Tracked& owner)
    : normalPos(arm.transform().localPosition()),
      endPos(normalPos),
      dir(Normalised(normalPos)),
      gameObject(&arm),
      transform(&arm.transform()),
      owner_(&owner) {}

void DtaItem::DoOffset(int offset, bool back, float t) {
  time = Duration(t);
  const float o = static_cast<float>(offset);
  // Measured from the rest position, so repeated spreads do not add up: an arm resting at (-20, 0,
  // 0) with offset 10 goes to (-30, 0, 0).
  const eng::Vector3 target{normalPos.x + dir.x * o, normalPos.y + dir.y * o, normalPos.z + dir.z * o};
  // A repeat of the same target leaves the running tween and needBack alone, though the new time
  // is already stored.
  if (Same(target, endPos)) return;
  endPos = target;
  needBack = back;
  doPlay();
}

// Returns in the time stored by the last DoOffset.
void DtaItem::Reback() {
  needBack = false;
  endPos = normalPos;
  doPlay();
}

void DtaItem::doPlay() {
  tweener.Kill(false);
  eng::Transform* arm = transform.get();
  if (!arm) return;
  tweener = eng::tween::MoveLocal(*arm, endPos, time)
                .OnComplete(eng::Delegate<void()>::Owned(*owner_, [this] { onPlayComplete(); }));
}

void DtaItem::onPlayComplete() {
  tweener = {};
  eng::Transform* arm = transform.get();
  // After the outward leg the arm is away from rest and needBack starts the return; after the
  // return the positions match and the motion ends.
  if (!arm || Same(arm->localPosition(), normalPos) || !needBack) return;
  endPos = normalPos;
  doPlay();
}

void CorssHair::addEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::ShowCorssHairBody_0b, this, &CorssHair::eh_showBody);
  hub.AddListener(ev::EnlargeCorssHairBody_0i_1b, this, &CorssHair::eh_EnlargeCrossHairBody);
  hub.AddListener(ev::RebackCrossHairBody, this, &CorssHair::eh_RebackCorssHair);
  hub.AddListener(ev::EnlargeCorssHairBodyWhenShot_0i_1f, this, &CorssHair::eh_onShot);
  // The drivers' addresses are kept by their tweens: the list never grows after this.
  dtaItems.clear();
  dtaItems.reserve(4);
  for (const eng::Ref<eng::Object>& arm : {leftAnim, topAnim, rightAnim, bottomAnim}) {
    if (arm) {
      dtaItems.emplace_back(*arm, *this);
    } else {
      eng::Log::Error("CorssHair on " + object().name() + ": an arm is not set; it stays still");
    }
  }
}

void CorssHair::removeEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::ShowCorssHairBody_0b, this, &CorssHair::eh_showBody);
  hub.RemoveListener(ev::EnlargeCorssHairBody_0i_1b, this, &CorssHair::eh_EnlargeCrossHairBody);
  hub.RemoveListener(ev::RebackCrossHairBody, this, &CorssHair::eh_RebackCorssHair);
  hub.RemoveListener(ev::EnlargeCorssHairBodyWhenShot_0i_1f, this, &CorssHair::eh_onShot);
  // The completion callbacks point into dtaItems, so the tweens must stop before the panel goes.
  for (DtaItem& item : dtaItems) item.tweener.Kill(false);
}

void CorssHair::eh_showBody(bool show) {
  if (body) body->SetActive(show);
}

void CorssHair::eh_EnlargeCrossHairBody(int offset, bool back) {
  for (DtaItem& item : dtaItems) item.DoOffset(offset, back, kSpreadTime);
}

void CorssHair::eh_RebackCorssHair() {
  for (DtaItem& item : dtaItems) item.Reback();
}

// The spread always returns, and each leg takes the given time: 0.1 s out and 0.1 s back.
void CorssHair::eh_onShot(int offset, float time) {
  for (DtaItem& item : dtaItems) item.DoOffset(offset, true, time);
}
