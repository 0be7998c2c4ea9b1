// The slot label ("P1" to "P4") kept on screen above a player's head, in
// the slot's colour; hidden while the point above the head is behind the
// camera or off its lower or left edge.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Object;
class Text;
}  // namespace eng
class NetGamePlayer;
class RoleBase;

class RolePTip : public eng::Component {
 public:
  // The point the label marks: `Ypos` above the top of the role's
  // character controller of height `height`.
  static eng::Vector3 LabelPoint(const eng::Vector3& rolePosition, float height, float Ypos);
  // A screen point (pixels, depth as z) at which the label shows. Nothing
  // checks the right or top edge.
  static bool Shows(const eng::Vector3& screenPoint);

  eng::Ref<eng::Object> tipsGo;
  eng::Ref<eng::Text> playerP;
  eng::Ref<NetGamePlayer> gamePlayer;
  eng::Ref<RoleBase> role;
  float Ypos = 1.7f;

  // Binds, colours, places and shows the label.
  void SetPtnPlayer(NetGamePlayer& _gamePlayer);
  void FixedUpdate() override;

 private:
  // Moves the label to the main camera's screen point of the role's head;
  // false when there is no camera or no role.
  bool Place(eng::Vector3& screenPoint);
};
