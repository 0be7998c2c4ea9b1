// The network enemy manager: one per play scene, on every peer. Only the host
// decides for enemies; this keeps the clients' copies in step. It numbers
// every networked enemy (its net enemy id, from 1 in each match), spawns a
// pose object "_PreNet/SyncEnemyPR" with it, makes every peer take the enemy
// from its own pool at the same born point, and mirrors the host's state
// changes, damage, deaths, targets and expiries on the clients, one command
// and client call each. Every command is the host's own (the relay sends
// them on the host only), so it runs at once inside its send step.
//
// Outside network play Instance() is a stand-alone registry on a hidden
// object of the current engine: the level's offline network stand-ins
// (EnemyFactoryManager::NetCreateZombie, the offline match of the tests and
// testing aids) register their enemies and replay damage on it.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/ref.h"
#include "engine/core/network_id.h"
#include "net/net_catalogue.h"

class EnemyBase;
class EnemyFactoryManager;
class SyncPosRot_Enemy;

class NetEnemyManager : public netcat::Networked<eng::NetBehaviour> {
 public:
  static constexpr const char* kSyncTemplate = "_PreNet/SyncEnemyPR";

  // The manager of the current play scene: the first that woke and is
  // still alive.
  static eng::Ref<NetEnemyManager> instance;
  // `instance`, or with none the stand-alone registry (made on first use).
  static NetEnemyManager& Instance();

  std::string_view netClassName() const override { return "NetEnemyManager"; }

  // Becomes `instance` when there is none; outside network play a scene's
  // manager destroys its own object.
  void Awake() override;
  void OnDestroy() override;
  // Every peer can make the pose objects the host spawns: the manager's own
  // spawn reaches a peer before any of theirs.
  void OnNetStart() override;
  // No synchronised variables: the layer's default state writer and reader
  // write and read nothing.

  // Every networked enemy this peer holds, by net enemy id, and the pose
  // synchroniser of each; an id stands in both or in neither (the offline
  // registrations alone have no synchroniser).
  std::map<int, eng::Ref<EnemyBase>> enemyDic;
  std::map<int, eng::Ref<SyncPosRot_Enemy>> syncDic;
  // This peer's level spawner; set by the level root's network set-up.
  eng::Ref<EnemyFactoryManager> enemyFactoryManger;
  int netEnemyId = 0;  // the last id given out

  // The registry. The enemy takes `netId` as its _netId and is known under it.
  void RegisterEnemy(int netId, EnemyBase& enemy);
  void ForgetEnemy(int netId);
  // The enemy known under `netId` on this peer, or none (also once it is gone).
  EnemyBase* FindEnemy(int netId) const;

  // "net_CreateZombie"(born-point index, monster name) on the host. In a
  // network match it is SendInstEnemy and the host's new enemy is returned;
  // without one (the offline stand-in) the enemy is made here with the next
  // FightingNetworking.AiNetNum: from the pool of that name at the next
  // position of that born point of enemyFactoryManger, hunting the host's
  // player in network defence. A missing spawner, a born point it lacks or
  // a name without a pool is logged and nothing is made. The enemy, or none.
  EnemyBase* RpcCreateZombie(int bornIndex, const std::string& name);

  // The send methods the relay calls on the host.
  void SendInstEnemy(int _i, const std::string& _thisWaveEnemyName);
  void SendChangeState(StateTypeEnum _stateType, int i, int _netId);
  void SendDoDamage(int _beforeHp, int _nowHp, bool _isCrit, int _netId, int AttackType);
  // Issue the command, then forget the enemy and destroy its pose object.
  void SendDeading_A(int _netId);
  void SendDeading_C(int _netId);
  void SendDeading_E(int _netId);
  void SendChangeTarget(eng::NetworkInstanceId _netRoleId, int _netEnemyId);
  void SendFindPlayerED(eng::NetworkInstanceId _netRoleId, int _netEnemyId);
  // For a held id: forget it and destroy its pose object, then issue the
  // command; for any other id nothing.
  void SendRefreshSelf(int _netId);

  // The messages. Every client call but RpcInstEnemy skips on the host and
  // for an id this peer does not hold.
  void CmdInstEnemy(int _netId, int _i, std::string _thisWaveEnemyName);
  void RpcInstEnemy(netcat::ObjectRef _syncEnemyPR, int _netId, int _i, std::string _thisWaveEnemyName);
  void CmdChangeState(StateTypeEnum _stateType, int i, int _netId);
  void RpcChangeState(StateTypeEnum _stateType, int i, int _netId);
  void CmdDoDamage(int _beforeHp, int _nowHp, bool _isCrit, int _netId, int AttackType);
  void RpcDoDamage(int _beforeHp, int _nowHp, bool _isCrit, int _netId, int AttackType);
  void CmdDeading_A(int _netId);
  void RpcDeading_A(int _netId);
  void CmdDeading_C(int _netId);
  void RpcDeading_C(int _netId);
  void CmdDeading_E(int _netId);
  void RpcDeading_E(int _netId);
  void CmdChangeTarget(eng::NetworkInstanceId _netRoleId, int _netEnemyId);
  void RpcChangeTarget(eng::NetworkInstanceId _netRoleId, int _netEnemyId);
  void CmdFindPlayerED(eng::NetworkInstanceId _netRoleId, int _netEnemyId);
  void RpcFindPlayerED(eng::NetworkInstanceId _netRoleId, int _netEnemyId);
  void CmdRefreshSelf(int _netId);
  void RpcRefreshSelf(int _netId);

 private:
  // Whether this copy is the host's: the layer's answer on a networked
  // object, the game's flags on the stand-alone registry.
  bool OnHost() const;
  // The enemy of a client call's id on a client, or none: on the host, or
  // for an id this peer does not hold (logged, unless this peer let the id
  // go: the host's calls for an enemy that just died here are honest).
  EnemyBase* ClientCopy(int netId, std::string_view message) const;
  // The pose object of `netId` goes and its entry with it.
  void DropSynchroniser(int netId);
  // Both entries of `netId` go; the id is remembered as gone.
  void Forget(int netId);
  // The offline stand-in of the spawn.
  EnemyBase* MakeOffline(int bornIndex, const std::string& name);
  // A spawn the host's spawner can make: a monster row and a born point of
  // the spawner; else one logged line naming `where`.
  bool SpawnNamesThisLevel(int _i, const std::string& name, std::string_view where) const;

  // The pose template as a spawnable of this peer, unless it is one.
  void RegisterSyncTemplate() const;

  bool standAlone_ = false;
  // The ids this peer let go: late calls for them are skipped quietly.
  std::set<int> goneIds_;
};

#define NET_ENEMY_MANAGER_MESSAGES(X)             \
  X(NetEnemyManager, CmdInstEnemy, Host, -1)      \
  X(NetEnemyManager, RpcInstEnemy, Host, -1)      \
  X(NetEnemyManager, CmdChangeState, Host, -1)    \
  X(NetEnemyManager, RpcChangeState, Host, -1)    \
  X(NetEnemyManager, CmdDoDamage, Host, -1)       \
  X(NetEnemyManager, RpcDoDamage, Host, -1)       \
  X(NetEnemyManager, CmdDeading_A, Host, -1)      \
  X(NetEnemyManager, RpcDeading_A, Host, -1)      \
  X(NetEnemyManager, CmdDeading_C, Host, -1)      \
  X(NetEnemyManager, RpcDeading_C, Host, -1)      \
  X(NetEnemyManager, CmdDeading_E, Host, -1)      \
  X(NetEnemyManager, RpcDeading_E, Host, -1)      \
  X(NetEnemyManager, CmdChangeTarget, Host, -1)   \
  X(NetEnemyManager, RpcChangeTarget, Host, -1)   \
  X(NetEnemyManager, CmdFindPlayerED, Host, -1)   \
  X(NetEnemyManager, RpcFindPlayerED, Host, -1)   \
  X(NetEnemyManager, CmdRefreshSelf, Host, -1)    \
  X(NetEnemyManager, RpcRefreshSelf, Host, -1)

NET_CATALOGUE(NetEnemyManager, NET_ENEMY_MANAGER_MESSAGES)
