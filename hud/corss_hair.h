// The crosshair: four arms that spread while the player moves, is hit or
// shoots, and come back.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "hud/base_ui.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

// Drives one arm along its own outward direction. The arm's rest place is
// its local position when the driver is made.
class DtaItem {
 public:
  // `owner` keeps the tween's completion call alive only while it lives.
  DtaItem(eng::Object& arm, const eng::Tracked& owner);

  // Sends the arm `offset` pixels out over `t` seconds, and back the same
  // way when `needBack`. The same target asked again (every physics step
  // while walking) leaves the running tween alone.
  void DoOffset(int offset, bool needBack, float t);
  // Back to rest over the current time.
  void Reback();

  eng::Vector3 normalPos;
  eng::Vector3 endPos;
  eng::Vector3 dir;
  eng::Ref<eng::Object> gameObject;
  eng::Ref<eng::Transform> transform;
  eng::Tween tweener;
  bool needBack = false;
  float time = 0;

 private:
  void doPlay();
  void onPlayComplete();

  const eng::Tracked* owner_;
};

class CorssHair : public BaseUI {
 public:
  void eh_showBody(bool show);
  void eh_EnlargeCrossHairBody(int offset, bool back);
  void eh_RebackCorssHair();
  void eh_onShot(int offset, float time);

  // Seconds an arm takes to spread while moving or hit.
  static constexpr float kSpreadTime = 0.3f;

  eng::Ref<eng::Object> body;
  eng::Ref<eng::Object> leftAnim;
  eng::Ref<eng::Object> topAnim;
  eng::Ref<eng::Object> rightAnim;
  eng::Ref<eng::Object> bottomAnim;
  // Made on wake, left, top, right, bottom; an arm the template lacks has none.
  std::vector<DtaItem> dtaItems;

 protected:
  void addEventListener() override;
  void removeEventListener() override;
};
