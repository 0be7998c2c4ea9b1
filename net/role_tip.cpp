/*
 * Points an arrow at another player from the edge of the HUD. SetPtnPlayer binds the player; each
 * FixedUpdate then projects that player's role through the main camera, shows the arrow only if
 * the point fails OnScreen, and picks the origin for the direction. SetOthersAt turns and places
 * the arrow by what ArrowToward computes from the two world positions.
 */
#include "net/role_tip.h"

#include <algorithm>

#include "actors/role_base.h"
#include "effects/follow_camera.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "net/lobby_manager.h"
#include "net/net_game_player.h"
#include "net/slot_colour.h"

RoleTip::Arrow RoleTip::ArrowToward(const eng::Vector3& origin, const eng::Vector3& other, float w, float h,
                                    float posLong) {
  const eng::Vector3 d{other.x - origin.x, other.z - origin.z, 0};
  Arrow arrow;
  arrow.angle = eng::Angle(eng::Vector3{0, 1, 0}, d) * (d.x > 0 ? -1.0f : 1.0f);
  // With w 667, h 375 and posLong 50 the length is 1324. An offset of 10 in both x and z gives
  // about (936, 936), clamped to (617, 325), at angle -45; an offset straight along +z gives (0,
  // 325) at angle 0.
  const eng::Vector3 q = eng::Normalized(d) * (2 * std::max(w, h) - 10);
  arrow.at = {std::clamp(q.x, posLong - w, w - posLong), std::clamp(q.y, posLong - h, h - posLong)};
  return arrow;
}

bool RoleTip::OnScreen(const eng::Vector3& p, float w, float h, float disLong) {
  // With the default sizes and margin, x passes between -150 and 1484 and y between -250 and 800.
  return p.x > disLong && p.y > disLong - 100 && p.x < 2 * w - disLong && p.y < 2 * h - disLong - 100;
}

void RoleTip::SetPtnPlayer(NetGamePlayer& _gamePlayer, eng::Camera* /*uiCamera*/) {
  gamePlayer = &_gamePlayer;
  thisRole = _gamePlayer.go ? _gamePlayer.go->GetComponent<RoleBase>() : nullptr;
  w = 667;
  h = 375;
  if (playerP) playerP->SetText(_gamePlayer.playerP);
  eng::Transform* badge = transform().Find("NOTip");
  netui::TintWithSlotColour(badge ? badge->object().GetComponent<eng::Image>() : nullptr, _gamePlayer.playerP);
}

void RoleTip::ShowArrow(bool show) {
  if (tipsGo && tipsGo->activeSelf() != show) tipsGo->SetActive(show);
}

void RoleTip::FixedUpdate() {
  if (!thisRole || thisRole->netDie) {
    ShowArrow(false);
    return;
  }
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  const eng::Vector3 other = thisRole->transform().position();
  const eng::Vector3 p = camera->WorldToScreenPoint(other);
  // When the camera carries a FollowPlayer and this object has a RectTransform, SetOthersAt
  // replaces this position with the edge one in the same step.
  transform().SetPosition(p);
  isOkLook = OnScreen(p, w, h, disLong);
  ShowArrow(!isOkLook);
  // The direction is read from whom the camera follows: a spectator's
  // camera follows a teammate, and then the arrow points from that one.
  const FollowPlayer* follow = camera->object().GetComponent<FollowPlayer>();
  if (!follow) return;
  const auto& local = LobbyManager::Instance().mainGamePlayer;
  const eng::Transform* target = follow->player.get();
  // With no target, or with the local player's own object as target, the direction starts at the
  // camera's position.
  const bool followsLocal = !target || (local && local->go && &local->go->transform() == target);
  const eng::Vector3 origin = followsLocal ? camera->transform().position() : target->position();
  SetOthersAt(origin, other, object());
}

void RoleTip::SetOthersAt(const eng::Vector3& playerPosition, const eng::Vector3& otherPosition, eng::Object& _go) {
  const Arrow arrow = ArrowToward(playerPosition, otherPosition, w, h, posLong);
  if (directionTips) directionTips->SetLocalEulerAngles({0, 0, arrow.angle});
  if (eng::RectTransform* rect = _go.GetComponent<eng::RectTransform>()) rect->anchoredPosition = arrow.at;
}
