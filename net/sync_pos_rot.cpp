#include "net/sync_pos_rot.h"

bool SyncPosRot::OnSerialize(eng::NetWriter& writer, bool initial) {
  return SyncPosRotVars::Write(*this, writer, initial, dirtyBits());
}
void SyncPosRot::OnDeserialize(eng::NetReader& reader, bool initial) { SyncPosRotVars::Read(*this, reader, initial); }
bool SyncPosRot_Enemy::OnSerialize(eng::NetWriter& writer, bool initial) {
  return SyncPosRotEnemyVars::Write(*this, writer, initial, dirtyBits());
}
void SyncPosRot_Enemy::OnDeserialize(eng::NetReader& reader, bool initial) {
  SyncPosRotEnemyVars::Read(*this, reader, initial);
}

void SyncPosRot::SyncPostionsValues(eng::Vector3) {}
void SyncPosRot::CmdProvidePositionToServer(eng::Vector3) {}
void SyncPosRot::RpcProvidePositionToServer(eng::Vector3) {}
void SyncPosRot::CmdRotation(eng::Vector3) {}
void SyncPosRot_Enemy::SyncPostionsValues(eng::Vector3) {}
void SyncPosRot_Enemy::CmdProvidePositionToServer(eng::Vector3) {}
void SyncPosRot_Enemy::RpcProvidePositionToServer(eng::Vector3) {}
void SyncPosRot_Enemy::CmdSendRot(eng::Vector3) {}
