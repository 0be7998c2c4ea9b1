/*
 * Keeps a table of enemies by net id on each peer and replays the host's decisions about them on
 * the clients. A Send method issues a command, the command issues a client call, and the receiving
 * peer turns the id back into its own enemy through ClientCopy, which yields nothing on the host.
 * RpcInstEnemy fills enemyDic and syncDic together, and Forget empties both and notes the id in
 * goneIds_, so late calls for it stay quiet. With no active server, spawning makes the enemy
 * locally and numbers it from FightingNetworking instead.
 */
#include "net/net_enemy_manager.h"

#include <string>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "enemies/ai_enemy_a.h"
#include "enemies/ai_enemy_c.h"
#include "enemies/ai_enemy_e.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_runtime.h"
#include "foundation/singleton_reset.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"
#include "net/lobby_manager.h"
#include "net/net_state.h"
#include "net/peer_values.h"
#include "net/sync_pos_rot.h"

eng::Ref<NetEnemyManager> NetEnemyManager::instance;

namespace {

// Held apart from `instance`, so a scene manager that wakes later takes over at once: Instance()
// looks at `instance` first.
eng::Ref<NetEnemyManager> g_standAlone;
bool g_makingStandAlone = false;  // Instance() is attaching the registry

// Only the reference is dropped here; the next Instance() call without a scene manager builds a
// new registry.
void DropStandAlone() { g_standAlone.reset(); }

const NetState* State() { return NetState::instan.get(); }
// No NetState at all counts as offline.
bool NetworkPlay() { return State() && State()->isNet; }

void Miss(const std::string& what) { eng::Log::Error("NetEnemyManager: " + what); }

}  // namespace

NetEnemyManager& NetEnemyManager::Instance() {
  if (instance) return *instance;
  if (!g_standAlone) {
    eng::Object& go = eng::Engine::Current().CreateObject("NetEnemyManager (offline)");
    // The flag covers just the Awake that attaching the component triggers; standAlone_ cannot
    // serve for this, as it can only be set once AddComponent has returned.
    g_makingStandAlone = true;
    NetEnemyManager& made = go.AddComponent<NetEnemyManager>();
    g_makingStandAlone = false;
    made.standAlone_ = true;
    g_standAlone = &made;
    kv::RegisterLiveSingleton(&DropStandAlone);
  }
  return *g_standAlone;
}

void NetEnemyManager::Awake() {
  // Without this return, the registry would destroy its own object outside network play, or take
  // the place of `instance` within it.
  if (g_makingStandAlone) return;
  if (!NetworkPlay()) {
    eng::Destroy(object());
    return;
  }
  // A second manager in the scene stays alive but is not reached through Instance().
  if (!instance) instance = this;
}

void NetEnemyManager::OnNetStart() { RegisterSyncTemplate(); }

void NetEnemyManager::RegisterSyncTemplate() const {
  eng::NetRuntime* net = runtime();
  // The check makes repeated calls harmless: both OnNetStart and every CmdInstEnemy come through
  // here.
  if (net && !net->IsSpawnable(kSyncTemplate)) net->RegisterSpawnableTemplate(kSyncTemplate);
}

void NetEnemyManager::OnDestroy() {
  // Only the current holder clears the reference, so the end of a surplus manager or of the
  // stand-alone registry leaves the active one in place.
  if (instance.get() == this) instance.reset();
}

// ---- Registry -------------------------------------------------------------

void NetEnemyManager::RegisterEnemy(int netId, EnemyBase& enemy) {
  enemy._netId = netId;
  // An id already in use is overwritten without a word; RpcInstEnemy therefore tests for a held id
  // before it spawns.
  enemyDic[netId] = &enemy;
  // A reused id is live again, so a later lookup that fails is not mistaken for a late call.
  goneIds_.erase(netId);
}

void NetEnemyManager::ForgetEnemy(int netId) { Forget(netId); }

EnemyBase* NetEnemyManager::FindEnemy(int netId) const {
  const auto it = enemyDic.find(netId);
  // An entry whose reference is empty gives null, just like an id that was never registered.
  return it == enemyDic.end() ? nullptr : it->second.get();
}

void NetEnemyManager::Forget(int netId) {
  DropSynchroniser(netId);
  // Only an id that was really held is marked as gone; a message for one this peer never knew
  // still reaches the log.
  if (enemyDic.erase(netId)) goneIds_.insert(netId);
}

// The host destroys its pose object, which the layer removes on every
// client. A client only lets go of its copy: destroying it itself would make
// the host's removal name an object the client no longer has, a bad-input
// line on every death.
void NetEnemyManager::DropSynchroniser(int netId) {
  const auto it = syncDic.find(netId);
  if (it == syncDic.end()) return;
  if (SyncPosRot_Enemy* pose = it->second.get()) {
    // The pose lets go of the enemy first, so a client's inactive pose object keeps no hold on it.
    pose->enemyTransform.reset();
    if (OnHost())
      eng::Destroy(pose->object());
    else
      pose->object().SetActive(false);
  }
  syncDic.erase(it);
}

bool NetEnemyManager::OnHost() const {
  if (standAlone_ || !identity()) return FightingNetworking::Instance().isServer;
  return isServer();
}

EnemyBase* NetEnemyManager::ClientCopy(int netId, std::string_view message) const {
  // The host has already applied the change to its own enemy, so replaying it would apply it
  // twice. Testing this before the lookup also keeps the host from logging ids it has just
  // forgotten.
  if (OnHost()) return nullptr;
  EnemyBase* enemy = FindEnemy(netId);
  // For example, after enemy 7 dies here, a late RpcDoDamage for 7 is skipped silently, while one
  // for an unknown 8 is logged.
  if (!enemy && !goneIds_.count(netId)) {
    Miss("no enemy with net id " + std::to_string(netId) + "; " + std::string(message) + " skipped");
  }
  return enemy;
}

// ---- Spawn ----------------------------------------------------------------

EnemyBase* NetEnemyManager::RpcCreateZombie(int bornIndex, const std::string& name) {
  if (!standAlone_ && runtime() && runtime()->serverActive()) {
    // The host's enemy comes with the client call, at its next poll.
    SendInstEnemy(bornIndex, name);
    // Null here means "not yet", not failure: the enemy can be found by its id once RpcInstEnemy
    // has run.
    return nullptr;
  }
  return MakeOffline(bornIndex, name);
}

EnemyBase* NetEnemyManager::MakeOffline(int bornIndex, const std::string& name) {
  const std::string what = "\"net_CreateZombie\"(" + std::to_string(bornIndex) + ", \"" + name + "\")";
  if (!enemyFactoryManger) {
    Miss(what + " with no enemy spawner; nothing is made");
    return nullptr;
  }
  // With three born points, 0 to 2 pass, while -1 and 3 are logged and refused.
  if (bornIndex < 0 || bornIndex >= static_cast<int>(enemyFactoryManger->enemyBormPoint.size())) {
    Miss(what + ": the spawner has " + std::to_string(enemyFactoryManger->enemyBormPoint.size()) +
         " born points; nothing is made");
    return nullptr;
  }
  // Network defence: the enemies go for the host's player.
  eng::Object* target = nullptr;
  // In other modes, or while the host's player has no object, the spawner receives a null target.
  if (DataCenter::Instance().m_GameArgs.Mode == GameMode::Wifi_Defense) {
    const auto& host = LobbyManager::Instance().serverGamePlayer;
    if (host && host->go) target = host->go.get();
  }
  EnemyBase* enemy = enemyFactoryManger->spawnEnemy(bornIndex, name, target);
  if (!enemy) return nullptr;  // the spawner logged why
  // The enemy takes the current number and the counter then moves on: at 4 it gets id 4 and leaves
  // 5. A failed spawn has returned above and uses up no number.
  RegisterEnemy(FightingNetworking::Instance().AiNetNum++, *enemy);
  return enemy;
}

// Runs twice for a networked spawn: on the host before anything is sent, and again on each peer
// that receives the call, whose own spawner may differ.
bool NetEnemyManager::SpawnNamesThisLevel(int _i, const std::string& name, std::string_view where) const {
  const std::string what = std::string(where) + "(" + std::to_string(_i) + ", \"" + name + "\")";
  if (!peer::IsMonsterRow(name)) {
    Miss(what + ": not a monster of the table; nothing is made");
    return false;
  }
  if (!enemyFactoryManger) {
    Miss(what + " with no enemy spawner; nothing is made");
    return false;
  }
  const auto& points = enemyFactoryManger->enemyBormPoint;
  // The negative test comes first, so the cast to an unsigned index never sees a value below zero.
  // An empty slot in the list is refused as well.
  if (_i < 0 || _i >= static_cast<int>(points.size()) || !points[static_cast<std::size_t>(_i)]) {
    Miss(what + ": the spawner has " + std::to_string(points.size()) + " born points; nothing is made");
    return false;
  }
  return true;
}

void NetEnemyManager::SendInstEnemy(int _i, const std::string& _thisWaveEnemyName) {
  // A spawn no peer could make would leave a pose object behind everywhere.
  if (!SpawnNamesThisLevel(_i, _thisWaveEnemyName, "SendInstEnemy")) return;
  // Incremented before use, so from 0 the first enemy gets id 1; a spawn refused above consumes no
  // id.
  Send<&NetEnemyManager::CmdInstEnemy>(++netEnemyId, _i, _thisWaveEnemyName);
}

void NetEnemyManager::CmdInstEnemy(int _netId, int _i, std::string _thisWaveEnemyName) {
  eng::NetRuntime* net = runtime();
  if (!net) return;
  RegisterSyncTemplate();
  // The pose object has to exist before the client call goes out, because the call carries its
  // identity for each peer to find its own copy. Its position here is only the manager's.
  eng::Object* pose = net->SpawnFromTemplate(kSyncTemplate, transform().position(), eng::kIdentity);
  if (!pose) return;  // the layer said why
  Send<&NetEnemyManager::RpcInstEnemy>(pose->GetComponent<eng::NetIdentity>(), _netId, _i, _thisWaveEnemyName);
}

void NetEnemyManager::RpcInstEnemy(netcat::ObjectRef _syncEnemyPR, int _netId, int _i,
                                   std::string _thisWaveEnemyName) {
  const NetState* state = State();
  if (!state || (!state->isServer && !state->isNet)) return;
  const bool host = state->isServer;
  const std::string what = "RpcInstEnemy " + std::to_string(_netId);
  // Registering a second enemy under a held id would replace the first in the table, and later
  // messages could no longer reach it.
  if (FindEnemy(_netId)) {
    Miss(what + ": the id is held already; nothing is made");
    return;
  }
  SyncPosRot_Enemy* pose = _syncEnemyPR ? _syncEnemyPR->object().GetComponent<SyncPosRot_Enemy>() : nullptr;
  if (!pose) {
    Miss(what + ": no pose object came with it; nothing is made");
    return;
  }
  // Passing this also guarantees what the lines below rely on: the spawner is set, and _i names an
  // existing born point.
  if (!SpawnNamesThisLevel(_i, _thisWaveEnemyName, what)) return;
  const auto args = enemyFactoryManger->enemyInitInfoDic.find(_thisWaveEnemyName);
  if (args == enemyFactoryManger->enemyInitInfoDic.end()) {
    Miss(what + ": \"" + _thisWaveEnemyName + "\" has no spawn arguments in this level; nothing is made");
    return;
  }
  EnemyBormPoint& point = *enemyFactoryManger->enemyBormPoint[static_cast<std::size_t>(_i)];
  // The spawner places it at the born point's next position (host and
  // clients step their own copies of that index in the same order),
  // subscribes to its death, drop and sounds and lists it. The host turns
  // its enemy; a client's copy keeps its pooled rotation until the host's
  // pose reaches it.
  EnemyBase* enemy = host ? enemyFactoryManger->spawnEnemy(point, _thisWaveEnemyName, args->second)
                          : enemyFactoryManger->spawnEnemyCopy(point, _thisWaveEnemyName, args->second);
  if (!enemy) return;  // the pool said why
  // From here the pose object is tied to this enemy; DropSynchroniser undoes the link when the id
  // is forgotten.
  pose->enemyTransform = &enemy->transform();
  pose->transform().SetParent(&transform());
  RegisterEnemy(_netId, *enemy);
  syncDic[_netId] = pose;
  if (enemy->enemyController) enemy->enemyController->netObjectType = NetObjectType::Enemy;
  // In network defence every enemy goes for the host's player at once; in
  // survival it finds its target itself later.
  if (host && state->netFightingMode == NetFightingMode::DedfMode && enemy->enemyController) {
    const auto& server = LobbyManager::Instance().serverGamePlayer;
    if (server && server->go) enemy->enemyController->FindPlayer(server->go.get());
  }
}

// ---- Mirrors ----------------------------------------------------------------

void NetEnemyManager::SendChangeState(StateTypeEnum _stateType, int i, int _netId) {
  // The pattern of the mirrors below: the command passes its arguments on unchanged, and only the
  // client call acts on them.
  Send<&NetEnemyManager::CmdChangeState>(_stateType, i, _netId);
}
void NetEnemyManager::CmdChangeState(StateTypeEnum _stateType, int i, int _netId) {
  Send<&NetEnemyManager::RpcChangeState>(_stateType, i, _netId);
}
void NetEnemyManager::RpcChangeState(StateTypeEnum _stateType, int i, int _netId) {
  EnemyBase* enemy = ClientCopy(_netId, "RpcChangeState");
  if (enemy && enemy->enemyController) enemy->enemyController->NetChangeState(_stateType, i);
}

// Carries the hit points both before and after the hit, so a client's copy is handed the host's
// result.
void NetEnemyManager::SendDoDamage(int _beforeHp, int _nowHp, bool _isCrit, int _netId, int AttackType) {
  Send<&NetEnemyManager::CmdDoDamage>(_beforeHp, _nowHp, _isCrit, _netId, AttackType);
}
void NetEnemyManager::CmdDoDamage(int _beforeHp, int _nowHp, bool _isCrit, int _netId, int AttackType) {
  Send<&NetEnemyManager::RpcDoDamage>(_beforeHp, _nowHp, _isCrit, _netId, AttackType);
}
void NetEnemyManager::RpcDoDamage(int _beforeHp, int _nowHp, bool _isCrit, int _netId, int AttackType) {
  if (EnemyBase* enemy = ClientCopy(_netId, "RpcDoDamage")) enemy->NetDoDamage(_beforeHp, _nowHp, _isCrit, AttackType);
}

namespace {

// A client's copy of a death of one kind: its pose object goes, the copy
// runs the kind's own death and is forgotten. A copy of another kind is a
// message this peer cannot apply: it changes nothing.
template <class Kind>
void ClientDeath(NetEnemyManager& manager, EnemyBase* enemy, int netId, std::string_view message) {
  if (!enemy) return;
  // An enemy without a controller fails the cast too, and is logged and left registered like one
  // of another kind.
  Kind* controller = dynamic_cast<Kind*>(enemy->enemyController.get());
  if (!controller) {
    Miss("the enemy of net id " + std::to_string(netId) + " is not of the kind " + std::string(message) +
         " names; skipped");
    return;
  }
  // The controller was fetched before the table lets go, and forgetting destroys the pose link but
  // not the enemy, so its death can still run.
  manager.ForgetEnemy(netId);
  controller->NetDeading();
}

}  // namespace

void NetEnemyManager::SendDeading_A(int _netId) {
  Send<&NetEnemyManager::CmdDeading_A>(_netId);
  // The host drops its entry here because the client call it has just caused does nothing on the
  // host.
  Forget(_netId);
}
void NetEnemyManager::SendDeading_C(int _netId) {
  Send<&NetEnemyManager::CmdDeading_C>(_netId);
  Forget(_netId);
}
void NetEnemyManager::SendDeading_E(int _netId) {
  Send<&NetEnemyManager::CmdDeading_E>(_netId);
  Forget(_netId);
}
void NetEnemyManager::CmdDeading_A(int _netId) { Send<&NetEnemyManager::RpcDeading_A>(_netId); }
void NetEnemyManager::CmdDeading_C(int _netId) { Send<&NetEnemyManager::RpcDeading_C>(_netId); }
void NetEnemyManager::CmdDeading_E(int _netId) { Send<&NetEnemyManager::RpcDeading_E>(_netId); }

void NetEnemyManager::RpcDeading_A(int _netId) {
  ClientDeath<AI_Enemy_A>(*this, ClientCopy(_netId, "RpcDeading_A"), _netId, "RpcDeading_A");
}
void NetEnemyManager::RpcDeading_C(int _netId) {
  ClientDeath<AI_Enemy_C>(*this, ClientCopy(_netId, "RpcDeading_C"), _netId, "RpcDeading_C");
}
void NetEnemyManager::RpcDeading_E(int _netId) {
  ClientDeath<AI_Enemy_E>(*this, ClientCopy(_netId, "RpcDeading_E"), _netId, "RpcDeading_E");
}

namespace {

// The role object of the player object a peer names, or none (logged).
eng::Object* RoleOf(eng::NetworkInstanceId netRoleId, std::string_view message) {
  // A peer's objects mean nothing to another peer, so the message names the player by network id
  // and each client looks up its own role object.
  const auto& players = LobbyManager::Instance().netGamePlayerDic;
  const auto it = players.find(netRoleId);
  eng::Object* role = it != players.end() && it->second ? it->second->go.get() : nullptr;
  if (!role)
    Miss("no player role under network id " + std::to_string(netRoleId.value) + "; " + std::string(message) +
         " skipped");
  return role;
}

// A client's copy of a target message: the copy takes the named role.
void TakeTarget(EnemyBase* enemy, eng::NetworkInstanceId netRoleId, std::string_view message,
                void (AI_EnemyAbs::*take)(eng::Object&)) {
  // Testing the enemy first means that a message for a missing one does not add a second log line
  // about the role.
  if (!enemy || !enemy->enemyController) return;
  if (eng::Object* role = RoleOf(netRoleId, message)) (enemy->enemyController.get()->*take)(*role);
}

}  // namespace

// Differs from SendFindPlayerED only in the controller method that the clients run in the end.
void NetEnemyManager::SendChangeTarget(eng::NetworkInstanceId _netRoleId, int _netEnemyId) {
  Send<&NetEnemyManager::CmdChangeTarget>(_netRoleId, _netEnemyId);
}
void NetEnemyManager::CmdChangeTarget(eng::NetworkInstanceId _netRoleId, int _netEnemyId) {
  Send<&NetEnemyManager::RpcChangeTarget>(_netRoleId, _netEnemyId);
}
void NetEnemyManager::RpcChangeTarget(eng::NetworkInstanceId _netRoleId, int _netEnemyId) {
  TakeTarget(ClientCopy(_netEnemyId, "RpcChangeTarget"), _netRoleId, "RpcChangeTarget",
             &AI_EnemyAbs::NetGetAgainFindRole);
}

void NetEnemyManager::SendFindPlayerED(eng::NetworkInstanceId _netRoleId, int _netEnemyId) {
  Send<&NetEnemyManager::CmdFindPlayerED>(_netRoleId, _netEnemyId);
}
void NetEnemyManager::CmdFindPlayerED(eng::NetworkInstanceId _netRoleId, int _netEnemyId) {
  Send<&NetEnemyManager::RpcFindPlayerED>(_netRoleId, _netEnemyId);
}
void NetEnemyManager::RpcFindPlayerED(eng::NetworkInstanceId _netRoleId, int _netEnemyId) {
  TakeTarget(ClientCopy(_netEnemyId, "RpcFindPlayerED"), _netRoleId, "RpcFindPlayerED",
             &AI_EnemyAbs::NetFindPlayerED);
}

void NetEnemyManager::SendRefreshSelf(int _netId) {
  // A second expiry of the same enemy stops here, so the clients are told once.
  if (!enemyDic.contains(_netId)) return;
  // Unlike the deaths, the id is forgotten before the command, so a repeated call for it while the
  // command runs finds nothing to do.
  Forget(_netId);
  Send<&NetEnemyManager::CmdRefreshSelf>(_netId);
}
void NetEnemyManager::CmdRefreshSelf(int _netId) { Send<&NetEnemyManager::RpcRefreshSelf>(_netId); }
void NetEnemyManager::RpcRefreshSelf(int _netId) {
  EnemyBase* enemy = ClientCopy(_netId, "RpcRefreshSelf");
  if (!enemy) return;
  if (enemy->enemyController) enemy->enemyController->NetRefreshSelf();
  // Runs even when the enemy has no controller, so the client's table does not keep an entry the
  // host has dropped.
  Forget(_netId);
}
