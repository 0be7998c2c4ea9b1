/*
 * Keeps a slot label over a player's head. SetPtnPlayer binds the player and its role; from then
 * on FixedUpdate projects the head through the main camera, moves the label there and switches it
 * on or off by the projected point. Until a player is bound, FixedUpdate does nothing.
 */
#include "net/role_p_tip.h"

#include "actors/role_base.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/net_game_player.h"
#include "net/slot_colour.h"

eng::Vector3 RolePTip::LabelPoint(const eng::Vector3& rolePosition, float height, float Ypos) {
  return rolePosition + eng::Vector3{0, height + Ypos, 0};
}

bool RolePTip::Shows(const eng::Vector3& p) { return p.x >= 0 && p.y >= 0 && p.z >= 0; }

void RolePTip::SetPtnPlayer(NetGamePlayer& _gamePlayer) {
  gamePlayer = &_gamePlayer;
  role = _gamePlayer.go ? _gamePlayer.go->GetComponent<RoleBase>() : nullptr;
  if (playerP) playerP->SetText(_gamePlayer.playerP);
  eng::Transform* badge = transform().Find("NOTip");
  netui::TintWithSlotColour(badge ? badge->object().GetComponent<eng::Image>() : nullptr, _gamePlayer.playerP);
  eng::Vector3 point;
  Place(point);
  if (tipsGo) tipsGo->SetActive(true);
}

bool RolePTip::Place(eng::Vector3& screenPoint) {
  eng::Camera* camera = eng::Camera::main();
  if (!camera || !role) return false;
  const eng::CharacterController* body = role->object().GetComponent<eng::CharacterController>();
  // A role with no character controller counts as height 0, so by default the label sits 1.7 above
  // its position.
  screenPoint = camera->WorldToScreenPoint(LabelPoint(role->transform().position(), body ? body->height() : 0, Ypos));
  transform().SetPosition(screenPoint);
  return true;
}

void RolePTip::FixedUpdate() {
  if (!gamePlayer) return;
  eng::Vector3 point;
  if (!Place(point) || !tipsGo) return;
  const bool shows = Shows(point);
  if (tipsGo->activeSelf() != shows) tipsGo->SetActive(shows);
}
