#include "hud/screen_drag_area.h"

#include <algorithm>
#include <cmath>

#include "actors/role_base.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/pointer_event.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/local_role.h"

namespace {

// The read-back pitch is only meaningful below a right angle: past straight
// down or up the engine reports the same view as a small pitch with yaw and
// roll 180, which the clamp would let through upside down. A fast flick on
// a large screen can move that far in one event, so the pitch is applied in
// pieces the clamp can always catch.
constexpr float kLargestPitchPiece = 30;
// From anywhere within the limits a quarter turn ends at a limit.
constexpr float kLargestPitchStep = 90;

}  // namespace

std::optional<float> ScreenDragArea::ClampedPitch(float pitch) {
  if (pitch > kLowestPitch && pitch < 180) return kLowestPitch;
  if (pitch > 180 && pitch < kHighestPitch) return kHighestPitch;
  return std::nullopt;
}

void ScreenDragArea::Awake() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::ScreenDrag_OnDrag, this, &ScreenDragArea::eh_OnDrag);
  hub.AddListener(ev::ScreenDrag_OnBeginDrag, this, &ScreenDragArea::eh_OnBeginDrag);
  hub.AddListener(ev::ScreenDrag_OnEndDrag, this, &ScreenDragArea::eh_OnEndDrag);
}

void ScreenDragArea::OnDestroy() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::ScreenDrag_OnDrag, this, &ScreenDragArea::eh_OnDrag);
  hub.RemoveListener(ev::ScreenDrag_OnBeginDrag, this, &ScreenDragArea::eh_OnBeginDrag);
  hub.RemoveListener(ev::ScreenDrag_OnEndDrag, this, &ScreenDragArea::eh_OnEndDrag);
}

void ScreenDragArea::eh_OnBeginDrag(const eng::PointerEventData*) {
  if (!roleTransform) {
    if (RoleBase* role = LocalRole()) roleTransform = eng::Ref<eng::Transform>(&role->transform());
  }
  if (!cameraTransform) {
    if (eng::Object* camera = engine().MainCamera()) cameraTransform = eng::Ref<eng::Transform>(&camera->transform());
  }
}

void ScreenDragArea::eh_OnDrag(const eng::PointerEventData* eventData) {
  if (!eventData) return;
  const eng::Vector2 delta = eventData->delta;
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
  if (eng::Transform* role = roleTransform.get()) {
    role->SetEulerAngles(role->eulerAngles() + eng::Vector3{0, delta.x / kPixelsPerYawDegree, 0});
  }
  Pitch(-delta.y / kPixelsPerPitchDegree);
}

void ScreenDragArea::eh_OnEndDrag(const eng::PointerEventData*) {}

void ScreenDragArea::Pitch(float degrees) {
  eng::Transform* camera = cameraTransform.get();
  if (!camera || degrees == 0) return;
  degrees = std::clamp(degrees, -kLargestPitchStep, kLargestPitchStep);
  const int pieces = static_cast<int>(std::ceil(std::fabs(degrees) / kLargestPitchPiece));
  const float piece = degrees / static_cast<float>(pieces);
  for (int i = 0; i < pieces; ++i) {
    camera->SetLocalEulerAngles(camera->localEulerAngles() + eng::Vector3{piece, 0, 0});
    if (const std::optional<float> clamped = ClampedPitch(camera->localEulerAngles().x)) {
      camera->SetLocalEulerAngles({*clamped, 0, 0});
    }
  }
}
