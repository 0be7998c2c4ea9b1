// Pose synchronisation. SyncPosRot sits on every player object and carries
// the pose of that player's role from its owner to every other peer;
// SyncPosRot_Enemy sits on the sync object the host spawns with every
// networked enemy and carries that enemy's pose from the host. The sender
// samples on the physics step and sends a position after a minimum time and
// movement, the angles on an interval of their own; the receivers follow a
// queue of received positions, catching up faster the longer it grows.
// Neither drives its own object: each moves another one (the role object,
// the pooled enemy).
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "net/net_catalogue.h"

namespace eng {
class Transform;
}  // namespace eng

class SyncPosRot : public netcat::Networked<eng::NetBehaviour> {
 public:
  std::string_view netClassName() const override { return "SyncPosRot"; }
  float sendInterval() const override { return 0.05f; }

  eng::Ref<eng::Transform> roleTransform;  // set by the role spawn; nothing happens while empty
  eng::Vector3 syncPos{0, 0, 0};           // synchronised, hook SyncPostionsValues
  std::vector<eng::Vector3> syncPosList;   // received, not yet reached, oldest first (followers only)
  float lerpRate = 0;                      // normalLerpRate once started
  float normalLerpRate = 18;
  float fasterLerpRate = 30;
  float moreLerpRate = 45;
  float MoreAndMoreLerpRate = 75;
  float maxLerpRate = 125;
  eng::Vector3 lastPos{0, 0, 0};  // the last position sent
  float threshold = 0.11f;
  bool useHistoriicalLerping = true;
  float closeEnough = 0.11f;
  float SendPosDeltaTime = 0.06f;  // then set by the speed tier
  float u_SendPosDeltaTime = 0;
  eng::Vector3 syncRot{0, 0, 0};  // synchronised
  float lerpRot = 0.2f;
  float SendRotDeltaTime = 0.1f;
  float u_SendRotDeltaTime = 0;

  // The hook: stores the value and, on a copy that follows, queues it.
  void SyncPostionsValues(eng::Vector3 lastPos);
  // Whether this copy follows the pose (every copy but the owner's).
  bool IsFollower() const;

  void Start() override;
  void FixedUpdate() override;
  bool OnSerialize(eng::NetWriter& writer, bool initial) override;
  void OnDeserialize(eng::NetReader& reader, bool initial) override;

  void CmdProvidePositionToServer(eng::Vector3 pos);
  void RpcProvidePositionToServer(eng::Vector3 pos);
  void CmdRotation(eng::Vector3 rotation);
};

class SyncPosRot_Enemy : public netcat::Networked<eng::NetBehaviour> {
 public:
  std::string_view netClassName() const override { return "SyncPosRot_Enemy"; }
  float sendInterval() const override { return 0.05f; }

  eng::Ref<eng::Transform> enemyTransform;  // set when the enemy spawns; nothing happens while empty
  bool isFar = false;                       // no player's role within maxDistance (host's test)
  float maxDistance = 80;
  float FarPosDeltaTime = 0.5f;
  float FarMaxAngles = 540;  // covers every yaw: a far enemy sends no rotation
  eng::Vector3 syncPos{0, 0, 0};  // synchronised, hook SyncPostionsValues
  std::vector<eng::Vector3> syncPosList;
  float lerpRate = 0;
  float normalLerpRate = 18;
  float fasterLerpRate = 30;
  float moreLerpRate = 45;
  float MoreAndMoreLerpRate = 75;
  float maxLerpRate = 125;
  eng::Vector3 lastPos{0, 0, 0};
  float threshold = 0.11f;
  bool useHistoriicalLerping = true;
  float closeEnough = 0.11f;
  float SendPosDeltaTime = 0.06f;
  float u_SendPosDeltaTime = 0;
  float onePosDeltaTime = 0.06f;
  float twoPosDeltaTime = 0.1f;
  float threePosDeltaTime = 0.2f;
  float fourPosDeltaTime = 0.26f;
  eng::Vector3 syncRot{0, 0, 0};  // synchronised
  float lerpRot = 0.2f;
  float SendRotDeltaTime = 0.2f;
  float u_SendRotDeltaTime = 0;
  float initMaxAngles = 5;
  float maxAngles = 5;
  float u_Angles = 0;  // the yaw of the last rotation sent

  void SyncPostionsValues(eng::Vector3 lastPos);
  // Every copy but the host's follows.
  bool IsFollower() const;
  // The host's far test against every registered player's role.
  void UpdateFar();

  void Start() override;
  void FixedUpdate() override;
  bool OnSerialize(eng::NetWriter& writer, bool initial) override;
  void OnDeserialize(eng::NetReader& reader, bool initial) override;

  void CmdProvidePositionToServer(eng::Vector3 pos);
  void RpcProvidePositionToServer(eng::Vector3 pos);
  void CmdSendRot(eng::Vector3 rotation);

 private:
  void ApplyFarSettings();
};

#define SYNC_POS_ROT_MESSAGES(X)                        \
  X(SyncPosRot, CmdProvidePositionToServer, Owner, -1)  \
  X(SyncPosRot, RpcProvidePositionToServer, Host, -1)   \
  X(SyncPosRot, CmdRotation, Owner, -1)
#define SYNC_POS_ROT_ENEMY_MESSAGES(X)                           \
  X(SyncPosRot_Enemy, CmdProvidePositionToServer, Host, -1)      \
  X(SyncPosRot_Enemy, RpcProvidePositionToServer, Host, -1)      \
  X(SyncPosRot_Enemy, CmdSendRot, Host, -1)

NET_CATALOGUE(SyncPosRot, SYNC_POS_ROT_MESSAGES)
NET_CATALOGUE(SyncPosRot_Enemy, SYNC_POS_ROT_ENEMY_MESSAGES)

using SyncPosRotVars = netcat::VarList<SyncPosRot, netcat::Var<&SyncPosRot::syncPos, &SyncPosRot::SyncPostionsValues>,
                                       netcat::Var<&SyncPosRot::syncRot>>;
using SyncPosRotEnemyVars =
    netcat::VarList<SyncPosRot_Enemy, netcat::Var<&SyncPosRot_Enemy::syncPos, &SyncPosRot_Enemy::SyncPostionsValues>,
                    netcat::Var<&SyncPosRot_Enemy::syncRot>>;
