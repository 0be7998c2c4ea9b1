// The role spawn: the local player object asks the host for its role once
// the host holds its role data; the host checks the request against the
// room player of that connection, makes the role from its template and
// spawns it on every peer; every peer then sets the role up, the owner as
// its own (camera, input, HUD), the others as a team-mate's copy (card,
// markers).
#include <string>

#include "actors/fighting_objects_manager.h"
#include "actors/main_player_input.h"
#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "effects/follow_camera.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_runtime.h"
#include "engine/resources/resources.h"
#include "hud/grenade_ui.h"
#include "hud/ui_level.h"
#include "level/enemy_mgr.h"
#include "net/lobby_manager.h"
#include "net/net_figthting_big_ui.h"
#include "net/net_game_player.h"
#include "net/net_treatment.h"
#include "net/peer_values.h"
#include "net/role_p_tip.h"
#include "net/role_tip.h"
#include "net/sync_pos_rot.h"

namespace {

constexpr double kRoleDataWait = 0.1;

void RefuseInstRole(const std::string& reason) {
  netcat::Refuse(netcat::Message<&NetGamePlayer::CmdInstRole>::info, reason);
}

// A template of the HUD made under `parent`; nothing (logged) when missing.
eng::Object* MakeUnder(std::string_view path, eng::Transform* parent) {
  if (!parent) {
    eng::Log::Warning("NetGamePlayer: no place on the HUD for " + std::string(path));
    return nullptr;
  }
  const auto tmpl = eng::LoadTemplate(path);
  if (!tmpl) return nullptr;
  return &eng::Instantiate(*tmpl, parent);
}

}  // namespace

void NetGamePlayer::SendInstRole() {
  // A second request would spawn the player a second role.
  if (instRoleRunning_ || go) {
    eng::Log::Warning("NetGamePlayer: the role is asked for already");
    return;
  }
  // The wait runs on this object: an inactive one could never ask.
  if (!isActiveAndEnabled()) {
    eng::Log::Error("NetGamePlayer: the role is asked for on an inactive player object");
    return;
  }
  instRoleRunning_ = true;
  StartSequence(InstRole());
}

// The host may not hold the role data yet; it asks again every 0.1 s for as
// long as that takes.
eng::Sequence NetGamePlayer::InstRole() {
  while (!finishInfo) co_await eng::Seconds(kRoleDataWait);
  instRoleRunning_ = false;
  Send<&NetGamePlayer::CmdInstRole>(netCustomId, playerP, roleName, currectWeaponName, otherWeaponName,
                                     currectWeaponLv, otherWeaponLv, transform().position(), transform().rotation());
}

// Only the role, weapons and levels the host let that room player choose
// become a resource path and a fight set-up on every peer.
void NetGamePlayer::CmdInstRole(int _netId, std::string, std::string _roleName, std::string _currectWeaponName,
                                std::string _otherWeaponName, int _currectWeaponLv, int _otherWeaponLv,
                                eng::Vector3 _bornPos, eng::Quaternion _bornRot) {
  const LobbyPlayer* room = OwnerRoomPlayer();
  if (!room) return RefuseInstRole("no room player for this connection");
  if (!peer::IsRoleRow(_roleName) || _roleName != room->roleID)
    return RefuseInstRole("role \"" + _roleName + "\" is not this player's");
  if (!peer::IsWeaponRow(_currectWeaponName) || !peer::IsWeaponRow(_otherWeaponName))
    return RefuseInstRole("a weapon that is not a weapon row");
  if (!peer::IsWeaponLevel(_currectWeaponLv) || !peer::IsWeaponLevel(_otherWeaponLv))
    return RefuseInstRole("a weapon level outside 1 to 5");
  if (go) return RefuseInstRole("the role is spawned already");
  const std::string path = "Role/Prefabs/" + _roleName;
  if (!runtime()->IsSpawnable(path)) {
    eng::Log::Error("NetGamePlayer: no role template " + path);
    return;
  }
  eng::Object* role = runtime()->SpawnFromTemplate(path, _bornPos, _bornRot);
  if (!role) {
    eng::Log::Error("NetGamePlayer: the role " + path + " could not be spawned");
    return;
  }
  Send<&NetGamePlayer::RpcInstRole>(role->GetComponent<eng::NetIdentity>(), playerP, _netId, _roleName,
                                     _currectWeaponName, _otherWeaponName, _currectWeaponLv, _otherWeaponLv);
}

void NetGamePlayer::RpcInstRole(netcat::ObjectRef _syncRole, std::string _playerP, int, std::string _roleName,
                                std::string _currectWeaponName, std::string _otherWeaponName, int _currectWeaponLv,
                                int _otherWeaponLv) {
  if (!_syncRole) {
    eng::Log::Warning("NetGamePlayer: a role spawn names a role this peer does not hold");
    return;
  }
  SetUpRole(_syncRole->object(), _playerP, _roleName, _currectWeaponName, _otherWeaponName, _currectWeaponLv,
            _otherWeaponLv);
}

void NetGamePlayer::SetUpRole(eng::Object& role, const std::string& _playerP, const std::string& _roleName,
                              const std::string& _currectWeaponName, const std::string& _otherWeaponName,
                              int _currectWeaponLv, int _otherWeaponLv) {
  const bool local = isLocalPlayer();
  go = &role;
  goAni = role.GetComponent<eng::Animator>();
  if (!goAni) goAni = role.GetComponentInChildren<eng::Animator>(true);
  RoleBase* base = role.GetComponent<RoleBase>();
  FightingNetworking& fighting = FightingNetworking::Instance();
  if (local) {
    fighting.MainRole = &role;
    FightingObjectsManager::Instance().TheMainRole = base;
  }
  fighting.allRoleDic[netId()] = &role;
  const eng::Ref<UILevel> ui = UILevel::instance();
  if (base) {
    base->netObjectType = NetObjectType::GamePlayer;
    base->_netId = netId();
    if (local) {
      if (ui) ui->Net_SetMainRole(base);
      base->Init(_roleName);
      EnemyMgr::Instance().Init(*base);
      role.AddComponent<MainPlayerInput>().InitRoleInfo(_roleName);
      if (eng::Object* camera = engine().MainCamera()) camera->AddComponent<FollowPlayer>().Init(role);
      base->InitFightProps();
      if (ui && ui->grenadeUI) ui->grenadeUI->Init();
    } else {
      base->Init(_roleName);
      base->Net_InitFightProps(_currectWeaponName, _otherWeaponName, _currectWeaponLv, _otherWeaponLv);
      base->SetAnimatorWeight(1, 1);
    }
  } else {
    eng::Log::Warning("NetGamePlayer: the role " + _roleName + " has no RoleBase");
  }
  MakeCardAndMarkers(role, _playerP);
  if (SyncPosRot* sync = GetComponent<SyncPosRot>()) sync->roleTransform = &role.transform();
}

// Steps that need the level's HUD; a peer without one (a test, a scene
// being left) makes none of them.
void NetGamePlayer::MakeCardAndMarkers(eng::Object& role, const std::string& _playerP) {
  const bool local = isLocalPlayer();
  const eng::Ref<UILevel> ui = UILevel::instance();
  if (ui && ui->netInfo) {
    std::string position = "P1Pos";
    if (!local) {
      const eng::Ref<NetGamePlayer>& mine = LobbyManager::Instance().mainGamePlayer;
      position = NetFigthtingBigUI::CardPlace(
          NetFigthtingBigUI::CardPosition(peer::SlotNumber(_playerP), mine ? mine->playerPNum : 0, isServer()));
    }
    eng::Transform* anchor = position.empty() ? nullptr : ui->netInfo->Find(position);
    if (eng::Object* card =
            MakeUnder(local ? "_PreNet/NetFightMainRoleUI" : "_PreNet/NetFightOtherRoleUI", anchor)) {
      roleCard = card;
      if (NetFigthtingBigUI* big = card->GetComponent<NetFigthtingBigUI>()) {
        roleBigUI = big;
        big->gamePlayer = this;
        big->InitUI();
      }
    }
  }
  if (ui) {
    eng::Transform* tips = ui->transform().Find("RoleTips");
    if (!tips && ui->netInfo) tips = ui->netInfo->Find("RoleTips");
    if (!local) {
      if (eng::Object* arrow = MakeUnder("_PreNet/RoleTip", tips)) {
        tip01 = arrow;
        if (RoleTip* tip = arrow->GetComponent<RoleTip>()) tip->SetPtnPlayer(*this, nullptr);
      }
    }
    if (eng::Object* label = MakeUnder("_PreNet/RolePTip", tips)) {
      tip02 = label;
      if (RolePTip* tip = label->GetComponent<RolePTip>()) tip->SetPtnPlayer(*this);
    }
  }
  if (!ui) return;
  if (const auto tmpl = eng::LoadTemplate("_PreNet/NetTreatment")) {
    eng::Object& zone = eng::Instantiate(*tmpl, &role.transform());
    roleTreatmentPre = &zone;
    if (NetTreatment* treatment = zone.GetComponent<NetTreatment>())
      if (RoleBase* roleBase = role.GetComponentInChildren<RoleBase>(true)) treatment->Init(*roleBase);
    zone.SetActive(false);
  }
}
