#include "net/sync_pos_rot.h"

#include <string>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/net/net_runtime.h"
#include "net/lobby_manager.h"
#include "net/net_state.h"
#include "net/pose_follow.h"

namespace {

// The speed tier the lobby object sets for both play scenes; without a
// NetState every match runs at the default (0.06 s for players, 0.06 s at
// first for enemies).
int SceneSyncSpeed() {
  const NetState* state = NetState::instan.get();
  return state ? static_cast<int>(state->syncSpeed) : 0;
}

template <class S>
posesync::Follow FollowOf(const S& s) {
  posesync::Follow follow;
  follow.closeEnough = s.closeEnough;
  follow.rates = {s.normalLerpRate, s.fasterLerpRate, s.moreLerpRate, s.MoreAndMoreLerpRate, s.maxLerpRate};
  return follow;
}

// The hook's part both share: where no client runs there is nothing to
// follow; a sender stores the value but keeps no queue nothing would read.
template <class S>
void StorePosition(S& s, const eng::Vector3& position) {
  if (!s.runtime() || !s.runtime()->clientActive()) {
    eng::Log::Warning(std::string(s.netClassName()) + ": SyncPostionsValues called where no client runs");
    return;
  }
  s.syncPos = position;
  if (s.IsFollower()) posesync::Queue(s.syncPosList, position);
}

void TurnToward(eng::Transform& actor, const eng::Vector3& euler, float factor) {
  actor.SetRotation(eng::Slerp(actor.rotation(), eng::Euler(euler), factor));
}

// The position half of a step: the sender sends once the interval passed and
// the actor moved, every other copy follows.
template <auto Command, class S>
void PositionStep(S& s, eng::Transform& actor, bool sender, float dt) {
  if (!sender) {
    FollowOf(s).Step(actor, s.syncPosList, s.syncPos, s.useHistoriicalLerping, s.lerpRate, dt);
    return;
  }
  s.u_SendPosDeltaTime += dt;
  const eng::Vector3 now = actor.position();
  if (posesync::ShouldSendPosition(s.u_SendPosDeltaTime, s.SendPosDeltaTime, s.lastPos, now, s.threshold))
    s.template Send<Command>(now);
}

// Unspawned this step (the object goes at the frame's end): nothing more
// to send or follow.
template <class S>
bool LeftTheNetwork(const S& s) {
  return s.identity() && !s.runtime();
}

}  // namespace

// ---- SyncPosRot -------------------------------------------------------------

bool SyncPosRot::OnSerialize(eng::NetWriter& writer, bool initial) {
  return SyncPosRotVars::Write(*this, writer, initial, dirtyBits());
}
void SyncPosRot::OnDeserialize(eng::NetReader& reader, bool initial) { SyncPosRotVars::Read(*this, reader, initial); }

bool SyncPosRot::IsFollower() const { return !isLocalPlayer(); }

void SyncPosRot::SyncPostionsValues(eng::Vector3 position) { StorePosition(*this, position); }

void SyncPosRot::Start() {
  if (!FightingNetworking::Instance().isUnet) {
    SetEnabled(false);
    return;
  }
  SendPosDeltaTime = posesync::PlayerPosInterval(SceneSyncSpeed());
  lerpRate = normalLerpRate;
}

void SyncPosRot::FixedUpdate() {
  if (!roleTransform || LeftTheNetwork(*this)) return;
  eng::Transform& role = *roleTransform;
  const float dt = engine().time().fixedDeltaTime;  // this engine's own step
  const bool owner = !IsFollower();
  PositionStep<&SyncPosRot::CmdProvidePositionToServer>(*this, role, owner, dt);
  // The angles go out on every interval, changed or not.
  if (owner) {
    u_SendRotDeltaTime += dt;
    if (u_SendRotDeltaTime > SendRotDeltaTime) {
      u_SendRotDeltaTime = 0;
      Send<&SyncPosRot::CmdRotation>(role.localEulerAngles());
    }
  } else {
    TurnToward(role, syncRot, lerpRot);
  }
}

void SyncPosRot::CmdProvidePositionToServer(eng::Vector3 pos) { Send<&SyncPosRot::RpcProvidePositionToServer>(pos); }

void SyncPosRot::RpcProvidePositionToServer(eng::Vector3 pos) {
  SetSyncVar(syncPos, pos, SyncPosRotVars::BitOf<&SyncPosRot::syncPos>(),
             [this](const eng::Vector3& value) { SyncPostionsValues(value); });
}

void SyncPosRot::CmdRotation(eng::Vector3 rotation) {
  SetSyncVar(syncRot, rotation, SyncPosRotVars::BitOf<&SyncPosRot::syncRot>());
}

// ---- SyncPosRot_Enemy -------------------------------------------------------

bool SyncPosRot_Enemy::OnSerialize(eng::NetWriter& writer, bool initial) {
  return SyncPosRotEnemyVars::Write(*this, writer, initial, dirtyBits());
}
void SyncPosRot_Enemy::OnDeserialize(eng::NetReader& reader, bool initial) {
  SyncPosRotEnemyVars::Read(*this, reader, initial);
}

bool SyncPosRot_Enemy::IsFollower() const { return !isServer(); }

void SyncPosRot_Enemy::SyncPostionsValues(eng::Vector3 position) { StorePosition(*this, position); }

void SyncPosRot_Enemy::Start() {
  if (!FightingNetworking::Instance().isUnet) {
    SetEnabled(false);
    return;
  }
  if (const auto near = posesync::EnemyNearPosInterval(SceneSyncSpeed())) SendPosDeltaTime = *near;
  lerpRate = normalLerpRate;
  maxAngles = initMaxAngles;
}

void SyncPosRot_Enemy::UpdateFar() {
  if (!enemyTransform) return;
  std::vector<eng::Vector3> roles;
  for (const auto& [id, player] : LobbyManager::Instance().netGamePlayerDic)
    if (player && player->go) roles.push_back(player->go->transform().position());
  isFar = posesync::IsFar(enemyTransform->position(), roles, maxDistance);
}

void SyncPosRot_Enemy::ApplyFarSettings() {
  if (isFar) {
    SendPosDeltaTime = FarPosDeltaTime;
    maxAngles = FarMaxAngles;
    return;
  }
  // Outside the tiers the interval in force stays, so an enemy that was far
  // once keeps the far interval.
  if (const auto near = posesync::EnemyNearPosInterval(SceneSyncSpeed())) SendPosDeltaTime = *near;
  maxAngles = initMaxAngles;
}

void SyncPosRot_Enemy::FixedUpdate() {
  if (LeftTheNetwork(*this)) return;
  const bool host = isServer();
  if (host) UpdateFar();
  ApplyFarSettings();
  if (!enemyTransform) return;
  eng::Transform& enemy = *enemyTransform;
  const float dt = engine().time().fixedDeltaTime;  // this engine's own step
  PositionStep<&SyncPosRot_Enemy::CmdProvidePositionToServer>(*this, enemy, host, dt);
  if (host) {
    u_SendRotDeltaTime += dt;
    if (u_SendRotDeltaTime > SendRotDeltaTime) {
      const float y = enemy.localEulerAngles().y;
      // Inside the band nothing goes and the gathered time is kept.
      if (y > u_Angles + maxAngles || y < u_Angles - maxAngles) {
        u_SendRotDeltaTime = 0;
        u_Angles = y;
        Send<&SyncPosRot_Enemy::CmdSendRot>(enemy.localEulerAngles());
      }
    }
  } else {
    TurnToward(enemy, syncRot, lerpRot);
  }
}

void SyncPosRot_Enemy::CmdProvidePositionToServer(eng::Vector3 pos) {
  Send<&SyncPosRot_Enemy::RpcProvidePositionToServer>(pos);
}

void SyncPosRot_Enemy::RpcProvidePositionToServer(eng::Vector3 pos) {
  SetSyncVar(syncPos, pos, SyncPosRotEnemyVars::BitOf<&SyncPosRot_Enemy::syncPos>(),
             [this](const eng::Vector3& value) { SyncPostionsValues(value); });
}

void SyncPosRot_Enemy::CmdSendRot(eng::Vector3 rotation) {
  SetSyncVar(syncRot, rotation, SyncPosRotEnemyVars::BitOf<&SyncPosRot_Enemy::syncRot>());
}
