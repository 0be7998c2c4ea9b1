// Pose synchronisation. SyncPosRot sits on every player object and carries
// the pose of that player's role from its owner to every other peer;
// SyncPosRot_Enemy sits on the sync object the host spawns with every
// networked enemy and carries that enemy's pose from the host. The sender
// samples on the physics step and sends a position after a minimum time and
// movement, the angles on an interval of their own; the receivers follow a
// queue of received positions.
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

  eng::Ref<eng::Transform> roleTransform;
  eng::Vector3 syncPos{0, 0, 0};  // synchronised, hook SyncPostionsValues
  std::vector<eng::Vector3> syncPosList;
  eng::Vector3 syncRot{0, 0, 0};  // synchronised

  // The hook: stores the value and queues it.
  void SyncPostionsValues(eng::Vector3 lastPos);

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

  eng::Ref<eng::Transform> enemyTransform;
  eng::Vector3 syncPos{0, 0, 0};  // synchronised, hook SyncPostionsValues
  std::vector<eng::Vector3> syncPosList;
  eng::Vector3 syncRot{0, 0, 0};  // synchronised

  void SyncPostionsValues(eng::Vector3 lastPos);

  bool OnSerialize(eng::NetWriter& writer, bool initial) override;
  void OnDeserialize(eng::NetReader& reader, bool initial) override;

  void CmdProvidePositionToServer(eng::Vector3 pos);
  void RpcProvidePositionToServer(eng::Vector3 pos);
  void CmdSendRot(eng::Vector3 rotation);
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
