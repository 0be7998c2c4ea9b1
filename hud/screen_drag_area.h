// The look control: a full-screen area behind the battle HUD's buttons. A
// drag on it, or one that a button over it forwards through the hub
// ("ScreenDrag_OnBeginDrag", "ScreenDrag_OnDrag", "ScreenDrag_OnEndDrag"),
// turns the local player and tilts the first-person camera: one degree of
// yaw per 5 pixels across (a drag to the right turns right), one degree of
// pitch per 10 pixels up or down (screen y grows upwards, so a drag upwards
// looks up). The camera stays within 45 degrees below and above the horizon.
// On a desktop the mouse's left button drags as a finger does.
#pragma once

#include <optional>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {
class Transform;
}

class ScreenDragArea : public eng::Component,
                       public eng::IBeginDragHandler,
                       public eng::IDragHandler,
                       public eng::IEndDragHandler {
 public:
  static constexpr float kPixelsPerYawDegree = 5;
  static constexpr float kPixelsPerPitchDegree = 10;
  // Local pitch of the camera, read back in [0, 360): positive looks down.
  static constexpr float kLowestPitch = 45;
  static constexpr float kHighestPitch = 315;

  // Where the clamp puts a camera whose local pitch reads `pitch`; none when
  // the pitch is within the limits (45, 180 and 315 themselves are).
  static std::optional<float> ClampedPitch(float pitch);

  void Awake() override;
  void OnDestroy() override;

  void OnBeginDrag(const eng::PointerEventData& eventData) override { eh_OnBeginDrag(&eventData); }
  void OnDrag(const eng::PointerEventData& eventData) override { eh_OnDrag(&eventData); }
  void OnEndDrag(const eng::PointerEventData& eventData) override { eh_OnEndDrag(&eventData); }

  // Finds the transforms still unset: the local player's and the main camera's.
  void eh_OnBeginDrag(const eng::PointerEventData* eventData);
  // Turns and tilts by the pointer's movement since its previous event.
  void eh_OnDrag(const eng::PointerEventData* eventData);
  void eh_OnEndDrag(const eng::PointerEventData* eventData);

  // Found at the start of the first drag and kept for the level (found
  // again only once the object is gone).
  eng::Ref<eng::Transform> roleTransform;
  eng::Ref<eng::Transform> cameraTransform;

 private:
  void Pitch(float degrees);
};
