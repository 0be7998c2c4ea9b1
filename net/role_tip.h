// The edge arrow of another player who is off screen: it sits near the edge
// of the 1334 x 750 HUD, turned toward that player, with the player's slot
// in its colour. Hidden while the player is on screen or down.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Camera;
class Object;
class Text;
class Transform;
}  // namespace eng
class NetGamePlayer;
class RoleBase;

class RoleTip : public eng::Component {
 public:
  struct Arrow {
    float angle = 0;  // about the screen normal: 0 points up, negative turns clockwise
    eng::Vector2 at{0, 0};  // anchored position in the HUD
  };
  // The arrow toward `other` seen from `origin`: the ground-plane offset
  // read as a screen direction (world +x right, +z up), its length pushed
  // past the HUD and each axis clamped `posLong` inside the half sizes
  // `w` and `h`; so most directions end in a corner.
  static Arrow ArrowToward(const eng::Vector3& origin, const eng::Vector3& other, float w, float h, float posLong);
  // A screen point (pixels) counts as on screen inside the screen widened by
  // -`disLong` (and shifted 100 px down); the depth is not looked at.
  static bool OnScreen(const eng::Vector3& p, float w, float h, float disLong);

  eng::Ref<NetGamePlayer> gamePlayer;
  eng::Ref<RoleBase> thisRole;
  float w = 667;
  float h = 375;
  eng::Ref<eng::Object> tipsGo;
  eng::Ref<eng::Transform> directionTips;
  eng::Ref<eng::Text> playerP;
  float posLong = 50;
  float disLong = -150;
  bool isOkLook = false;

  // Binds and colours the arrow; the camera is not used.
  void SetPtnPlayer(NetGamePlayer& _gamePlayer, eng::Camera* uiCamera);
  void FixedUpdate() override;
  // Turns and places the arrow object `_go` toward `otherPosition`.
  void SetOthersAt(const eng::Vector3& playerPosition, const eng::Vector3& otherPosition, eng::Object& _go);

 private:
  void ShowArrow(bool show);
};
