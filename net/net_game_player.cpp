// The player object's life on each peer: registration and removal, the role
// data, the host's player object, the mode set-up flags and a client's waits
// for the host's net object ids. The role spawn is in
// net_game_player_role.cpp.
#include "net/net_game_player.h"

#include <string>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/net/net_identity.h"
#include "engine/ui/rect_transform.h"
#include "hud/ui_level.h"
#include "level/oil_base.h"
#include "level/prop_base.h"
#include "level/trap_base.h"
#include "net/lobby_manager.h"
#include "net/peer_values.h"

namespace {

// A client looks for an id this often, 0.2 s apart, before it gives up.
constexpr int kIdLooks = 10;
constexpr double kIdLookWait = 0.2;

// The local room player: the one this peer's connection owns.
LobbyPlayer* LocalRoomPlayer(const eng::NetRuntime* runtime) {
  for (const eng::Ref<LobbyPlayer>& room : LobbyManager::Instance().roomPlayerList)
    if (room && room->runtime() == runtime && room->isLocalPlayer()) return room.get();
  return nullptr;
}

// "P3Pos" gives 3; 0 for a name of another form.
int CardPositionOf(const eng::Transform& card) {
  const eng::Transform* parent = card.parent();
  if (!parent) return 0;
  const std::string& name = parent->object().name();
  if (name.size() != 5 || name[0] != 'P' || name.substr(2) != "Pos" || name[1] < '1' || name[1] > '4') return 0;
  return name[1] - '0';
}

}  // namespace

eng::NetworkInstanceId NetGamePlayer::netId() const {
  if (identity()) return NetBehaviour::netId();
  return offlineNetId_;
}

bool NetGamePlayer::OnSerialize(eng::NetWriter& writer, bool initial) {
  return NetGamePlayerVars::Write(*this, writer, initial, dirtyBits());
}

void NetGamePlayer::OnDeserialize(eng::NetReader& reader, bool initial) { NetGamePlayerVars::Read(*this, reader, initial); }

// ---- Registration and removal ------------------------------------------------

void NetGamePlayer::Awake() {}

void NetGamePlayer::OnNetStart() { Register(); }

// The host hands the object back after a return to the lobby; it is still
// this peer's own.
void NetGamePlayer::OnStartLocalPlayer() {
  if (isInstMyself) LobbyManager::Instance().mainGamePlayer = this;
}

void NetGamePlayer::OnNetDestroy() { Unregister(); }

void NetGamePlayer::OnDestroy() { Unregister(); }

void NetGamePlayer::Register() {
  if (isInstMyself) return;
  LobbyManager& lobby = LobbyManager::Instance();
  if (isLocalPlayer()) {
    object().SetName("MyGamePlayer");
    lobby.mainGamePlayer = this;
  }
  registeredLocal_ = isLocalPlayer();
  registeredId_ = netId();
  lobby.netGamePlayerDic[registeredId_] = this;
  isInstMyself = true;
  if (transform().parent()) transform().SetSiblingIndex(1);
  FightingNetworking::Instance().allPlayerNum = static_cast<int>(lobby.netGamePlayerDic.size());
}

void NetGamePlayer::Unregister() {
  if (!isInstMyself) return;
  isInstMyself = false;
  LobbyManager& lobby = LobbyManager::Instance();
  FightingNetworking& fighting = FightingNetworking::Instance();
  if (!registeredLocal_) {
    // A dead team-mate's role stays where it fell.
    if (go) {
      const RoleBase* role = go->GetComponent<RoleBase>();
      if (!role || !role->netDie) go->SetActive(false);
    }
    // A scene being left may be taking them down already.
    for (const eng::Ref<eng::Object>& marker : {tip01, tip02})
      if (marker && !marker->IsDestroying()) eng::Destroy(*marker);
    if (roleCard && !roleCard->IsDestroying()) {
      eng::Destroy(*roleCard);
      const eng::Ref<UILevel> ui = UILevel::instance();
      for (const auto& [id, other] : lobby.netGamePlayerDic) {
        if (!other || other.get() == this || other->registeredLocal_ || !other->roleCard || !ui || !ui->netInfo) continue;
        if (other->runtime() != runtime() || other->playerPNum <= playerPNum) continue;
        const int k = CardPositionOf(other->roleCard->transform());
        eng::Transform* up = k > 1 ? ui->netInfo->Find("P" + std::to_string(k - 1) + "Pos") : nullptr;
        if (!up) continue;
        other->roleCard->transform().SetParent(up, false);
        if (auto* rect = other->roleCard->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({0, 0});
      }
    }
  }
  // Only this copy's own entries: another copy may hold the same id.
  const eng::NetworkInstanceId id = registeredId_;
  if (auto it = lobby.netGamePlayerDic.find(id); it != lobby.netGamePlayerDic.end() && it->second.get() == this)
    lobby.netGamePlayerDic.erase(id);
  if (auto it = fighting.allRoleDic.find(id); it != fighting.allRoleDic.end() && go && it->second.get() == go.get())
    fighting.allRoleDic.erase(it);
  if (lobby.mainGamePlayer.get() == this) lobby.mainGamePlayer.reset();
  // Skipped while the scene is torn down and the local role is gone.
  if (const eng::Ref<NetGamePlayer>& local = lobby.mainGamePlayer; local && local->go)
    if (RoleBase* role = local->go->GetComponent<RoleBase>()) role->UpdateIsAllDie();
  fighting.allPlayerNum = static_cast<int>(lobby.netGamePlayerDic.size());
}

// ---- Role data ---------------------------------------------------------------

LobbyPlayer* NetGamePlayer::OwnerRoomPlayer() const {
  if (!identity()) return nullptr;
  const int owner = identity()->ownerConnection();
  if (owner == eng::NetIdentity::kNoConnection) return nullptr;
  for (const eng::Ref<LobbyPlayer>& room : LobbyManager::Instance().roomPlayerList)
    if (room && room->identity() && room->runtime() == runtime() && room->identity()->ownerConnection() == owner)
      return room.get();
  return nullptr;
}

void NetGamePlayer::SendRoleData() {
  const LobbyPlayer* room = LocalRoomPlayer(runtime());
  if (!room) eng::Log::Warning("NetGamePlayer: no local room player; the role data goes without a slot");
  const UserArgs& args = DataCenter::Instance().m_UserArgs;
  const std::string& first = args.equWeapon[0];
  const std::string& second = args.equWeapon[1];
  const RecorderCenter& store = RecorderCenter::Instance();
  Send<&NetGamePlayer::CmdRoleData>(0, room ? room->PlayerP : std::string(), args.currectRole, first, second,
                                     store.GetInt(first, 0), store.GetInt(second, 0));
}

// The slot is the one the host gave the connection's room player: the
// argument is a peer's claim and stays on the wire only for its form.
void NetGamePlayer::CmdRoleData(int _netId, std::string, std::string _roleName, std::string _currectWeaponName,
                                std::string _otherWeaponName, int _currectWeaponLv, int _otherWeaponLv) {
  const LobbyPlayer* room = OwnerRoomPlayer();
  const int slot = room ? peer::SlotNumber(room->PlayerP) : 0;
  if (slot == 0) {
    netcat::Refuse(netcat::Message<&NetGamePlayer::CmdRoleData>::info,
                   room ? "the room player has no slot yet" : "no room player for this connection");
    return;
  }
  SetVar<&NetGamePlayer::netCustomId>(_netId);
  SetVar<&NetGamePlayer::playerP>(room->PlayerP);
  SetVar<&NetGamePlayer::playerPNum>(slot);
  SetVar<&NetGamePlayer::roleName>(_roleName);
  SetVar<&NetGamePlayer::currectWeaponName>(_currectWeaponName);
  SetVar<&NetGamePlayer::otherWeaponName>(_otherWeaponName);
  SetVar<&NetGamePlayer::currectWeaponLv>(_currectWeaponLv);
  SetVar<&NetGamePlayer::otherWeaponLv>(_otherWeaponLv);
  SetVar<&NetGamePlayer::finishInfo>(true);
}

// ---- The host's player object and the set-up flags ---------------------------

void NetGamePlayer::SendSetServerGamePlayer() { Send<&NetGamePlayer::CmdSetServerGamePlayer>(); }
void NetGamePlayer::CmdSetServerGamePlayer() { Send<&NetGamePlayer::RpcSetServerGamePlayer>(); }
void NetGamePlayer::RpcSetServerGamePlayer() { LobbyManager::Instance().serverGamePlayer = this; }

void NetGamePlayer::SendInitSurModel02() { Send<&NetGamePlayer::CmdInitSurModel02>(); }
void NetGamePlayer::SendInitDefModel02() { Send<&NetGamePlayer::CmdInitDefModel02>(); }
void NetGamePlayer::CmdInitSurModel02() { SetVar<&NetGamePlayer::okInitSurModel02>(true); }
void NetGamePlayer::CmdInitDefModel02() { SetVar<&NetGamePlayer::okInitDefModel02>(true); }

// ---- A client's waits for the host's net object ids --------------------------

namespace {

// Looks the id up in a dictionary of the host's player object, up to ten
// times 0.2 s apart; `apply` acts on the entry and says whether it goes.
template <class Apply>
eng::Sequence LookUpId(std::map<int, eng::Ref<eng::Object>> NetGamePlayer::*dictionary, int id, Apply apply,
                       const char* missing) {
  for (int count = 0;;) {
    if (const eng::Ref<NetGamePlayer>& host = LobbyManager::Instance().serverGamePlayer) {
      auto& entries = (*host).*dictionary;
      if (auto it = entries.find(id); it != entries.end()) {
        const eng::Ref<eng::Object> entry = it->second;
        if (entry && apply(*entry)) entries.erase(id);
        else if (!entry) eng::Log::Warning("NetGamePlayer: net object " + std::to_string(id) + " is gone");
        co_return;
      }
    }
    co_await eng::Seconds(kIdLookWait);
    if (++count == kIdLooks) {
      eng::Log::Error(missing);
      co_return;
    }
  }
}

// A barrel or a trap found goes off, and its entry goes with it.
template <class Blast>
bool Explode(eng::Object& found) {
  if (Blast* blast = found.GetComponent<Blast>()) blast->NetDoDamageBoom();
  return true;
}

}  // namespace

void NetGamePlayer::IPickupProp(int _netPropID, eng::NetworkInstanceId _netGamePlayerID) {
  StartSequence(LookUpProp(_netPropID, _netGamePlayerID));
}
void NetGamePlayer::IOilBoom(int _netOilID) { StartSequence(LookUpOil(_netOilID)); }
void NetGamePlayer::ITrapBoom(int _netTrapID) { StartSequence(LookUpTrap(_netTrapID)); }

// The prop's entry stays: the pick-up removes it through "net_RemovePropDic".
eng::Sequence NetGamePlayer::LookUpProp(int id, eng::NetworkInstanceId player) {
  return LookUpId(
      &NetGamePlayer::allDrop, id,
      [id, player](eng::Object& prop) {
        if (PropBase* base = prop.GetComponent<PropBase>()) base->NetPickupProp(player, id);
        return false;
      },
      "道具字典有错误");
}

eng::Sequence NetGamePlayer::LookUpOil(int id) {
  return LookUpId(&NetGamePlayer::allOil, id, Explode<OilBase>, "油桶字典有错误");
}

eng::Sequence NetGamePlayer::LookUpTrap(int id) {
  return LookUpId(&NetGamePlayer::allTrap, id, Explode<TrapBase>, "陷阱字典有错误");
}
