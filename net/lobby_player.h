// The room player: one per connection while the peers are in the room,
// kept across the match (it re-parents itself under the persistent lobby
// object). It carries its owner's role, weapons and speed tier to every
// peer, gets its slot ("P1" to "P4") from the host, draws its room card and
// holds the ready toggle; the start and return handshakes run on it too.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/net/net_room_player.h"
#include "net/net_catalogue.h"

namespace eng {
class Button;
class Engine;
class Object;
class Text;
struct SceneInfo;
}  // namespace eng
struct RoleArgs;

class LobbyPlayer : public netcat::Networked<eng::NetRoomPlayer> {
 public:
  std::string_view netClassName() const override { return "LobbyPlayer"; }

  // Synchronised (bit order: LobbyPlayerVars below), after the room
  // player's own state.
  bool isReady = false;
  std::string roleID;
  std::string playerName;
  std::string PlayerP;
  std::string HotWeaponId1;
  std::string HotWeaponId2;
  int recSpeedLv = 0;
  bool openReadyBtn = true;
  bool openReadyBtn_02 = false;
  bool openReadyBtn_03 = false;
  bool checkServer = false;
  // This peer's own: the start-of-fight confirmation of this room player.
  bool okFighting = false;

  eng::Ref<eng::Object> lobbyPlayerUI;  // the room card
  eng::Ref<eng::Button> btnReady;
  eng::Ref<eng::Text> txReady;
  eng::Ref<eng::Text> txNoReady;

  template <auto Field, class T>
  void SetVar(const T& value);

  void OnNetStart() override;
  void OnStartLocalPlayer() override;
  void OnDestroy() override;
  bool OnSerialize(eng::NetWriter& writer, bool initial) override;
  void OnDeserialize(eng::NetReader& reader, bool initial) override;

  // Room card and ready toggle.
  eng::Sequence Init();
  eng::Sequence InitUIInfo();
  void InitReady();
  void Ready();
  void SendClientSyncData(const std::string& _roleID, const std::string& _playerName,
                          const std::string& _HotWeaponId1, const std::string& _HotWeaponId2, int _recSpeedLv);
  void SendServerLobbyPlayer();
  void GetServerLobbyPlayer();
  void SetReadyForFalse();
  void SendSyncData(const std::string& _playerP, const std::string& _roleID, const std::string& _playerName,
                    const std::string& _HotWeaponId1, const std::string& _HotWeaponId2, int _recSpeedLv);

  // Start and return handshakes (lobby_player_handshakes.cpp).
  void Play();
  eng::Sequence GamePlayer();
  void SendBtnSetActive(bool _b);
  void SendSetSurNum();
  void SendSetDefNum();
  void SendReadyFighting();
  eng::Sequence SendReadyFighting_Client();
  eng::Sequence JumpScene();
  void SceneCallBack(const eng::SceneInfo& scene);
  eng::Sequence SendOpenBtnBool();
  // State of the return handshake, kept across its waits.
  bool theBack = false;
  int i = 0;
  bool break02 = false;

  void CmdClientSyncData(std::string _roleID, std::string _playerName, std::string _HotWeaponId1,
                         std::string _HotWeaponId2, int _recSpeedLv);
  void RpcClientSyncData(std::string _roleID, std::string _playerName, std::string _HotWeaponId1,
                         std::string _HotWeaponId2, int _recSpeedLv);
  void CmdSyncData(std::string _playerP, std::string _roleID, std::string _playerName, std::string _HotWeaponId1,
                   std::string _HotWeaponId2, int _recSpeedLv);
  void RpcSyncData(std::string _playerP, std::string _roleID, std::string _playerName, std::string _HotWeaponId1,
                   std::string _HotWeaponId2, int _recSpeedLv);
  void CmdReady();
  void RpcReady(bool r);
  void CmdSetReadyForFalse();
  void RpcSetReadyForFalse();
  void CmdServerLobbyPlayer();
  void RpcServerLobbyPlayer();
  void CmdBtnSetActive(bool _b);
  void RpcBtnSetActive(bool _b);
  void CmdSetSurNum();
  void RpcSetSurNum();
  void CmdSetDefNum();
  void RpcSetDefNum();
  void CmdReadyFighting_Server();
  void RpcReadyFighting_Server();
  void CmdReadyFighting_Client();
  void RpcReadyFighting_Client();
  void CmdOpenBtnBool();
  void CmdOpenBtnBool02();
  void CmdOpenBtnBool03();
  void RpcOpenBtnBool03();
  void CmdOpenBtnBool03_02();
  void RpcOpenBtnBool03_02();

 private:
  // The card's widgets, looked up once the card exists.
  void FillCard();
  eng::Sequence MoveUnderLobby();
  void ResetCardAfterMatch();
  bool started_ = false;  // Init ran (the scene hook and the room list hold this)
};

// The room as this peer sees it. The lobby manager's list holds the room
// players of every peer in the process (tests run four in one), so each
// peer reads the entries of its own engine.
namespace lobbyroom {

// This peer's room players, in the order they started here.
std::vector<LobbyPlayer*> RoomPlayersOf(const eng::Engine& engine);
// This peer's own room player (the lobby manager's mainRoomPlayer), or nullptr.
LobbyPlayer* MainRoomPlayerOf(const eng::Engine& engine);
// The host's room player as this peer sees it (first with checkServer).
LobbyPlayer* ServerRoomPlayerOf(const eng::Engine& engine);

// The room cards stand side by side in slot order, P1 leftmost; any other
// slot text stands in the middle.
inline constexpr float kCardSpacing = 310;
float CardX(std::string_view slot);
// The room card's HP, speed, vitality and luck fills of a role, before the
// bars limit them to 0..1.
std::array<float, 4> StatFills(const RoleArgs& role);

// The flags of network play the room reads and writes on this peer that
// the network state does not carry yet.
class RoomFlags : public eng::EngineModule {
 public:
  using eng::EngineModule::EngineModule;
  bool jumpSceneIng = false;   // a jump to the play scene is pending
  bool updateOpenBtn = false;  // the return's completion check is armed
  int recommendSpeen = 1;      // this device's speed tier, 1 best .. 6
  eng::Ref<LobbyPlayer> serverRoomPlayer;  // found by GetServerLobbyPlayer
};
RoomFlags& FlagsOf(eng::Engine& engine);

}  // namespace lobbyroom

#define LOBBY_PLAYER_MESSAGES(X)                     \
  X(LobbyPlayer, CmdClientSyncData, Owner, -1)       \
  X(LobbyPlayer, RpcClientSyncData, Host, -1)        \
  X(LobbyPlayer, CmdSyncData, Host, -1)              \
  X(LobbyPlayer, RpcSyncData, Host, -1)              \
  X(LobbyPlayer, CmdReady, Owner, -1)                \
  X(LobbyPlayer, RpcReady, Host, -1)                 \
  X(LobbyPlayer, CmdSetReadyForFalse, Owner, -1)     \
  X(LobbyPlayer, RpcSetReadyForFalse, Host, -1)      \
  X(LobbyPlayer, CmdServerLobbyPlayer, Host, -1)     \
  X(LobbyPlayer, RpcServerLobbyPlayer, Host, -1)     \
  X(LobbyPlayer, CmdBtnSetActive, Host, -1)          \
  X(LobbyPlayer, RpcBtnSetActive, Host, -1)          \
  X(LobbyPlayer, CmdSetSurNum, Host, -1)             \
  X(LobbyPlayer, RpcSetSurNum, Host, -1)             \
  X(LobbyPlayer, CmdSetDefNum, Host, -1)             \
  X(LobbyPlayer, RpcSetDefNum, Host, -1)             \
  X(LobbyPlayer, CmdReadyFighting_Server, Host, -1)  \
  X(LobbyPlayer, RpcReadyFighting_Server, Host, -1)  \
  X(LobbyPlayer, CmdReadyFighting_Client, Owner, -1) \
  X(LobbyPlayer, RpcReadyFighting_Client, Host, -1)  \
  X(LobbyPlayer, CmdOpenBtnBool, Owner, -1)          \
  X(LobbyPlayer, CmdOpenBtnBool02, Owner, -1)        \
  X(LobbyPlayer, CmdOpenBtnBool03, Host, -1)         \
  X(LobbyPlayer, RpcOpenBtnBool03, Host, -1)         \
  X(LobbyPlayer, CmdOpenBtnBool03_02, Owner, -1)     \
  X(LobbyPlayer, RpcOpenBtnBool03_02, Host, -1)

NET_CATALOGUE(LobbyPlayer, LOBBY_PLAYER_MESSAGES)

using LobbyPlayerVars =
    netcat::VarList<LobbyPlayer, netcat::Var<&LobbyPlayer::isReady>, netcat::Var<&LobbyPlayer::roleID>,
                    netcat::Var<&LobbyPlayer::playerName>, netcat::Var<&LobbyPlayer::PlayerP>,
                    netcat::Var<&LobbyPlayer::HotWeaponId1>, netcat::Var<&LobbyPlayer::HotWeaponId2>,
                    netcat::Var<&LobbyPlayer::recSpeedLv>, netcat::Var<&LobbyPlayer::openReadyBtn>,
                    netcat::Var<&LobbyPlayer::openReadyBtn_02>, netcat::Var<&LobbyPlayer::openReadyBtn_03>,
                    netcat::Var<&LobbyPlayer::checkServer>>;

template <auto Field, class T>
void LobbyPlayer::SetVar(const T& value) {
  SetSyncVar(this->*Field, static_cast<std::remove_cvref_t<decltype(this->*Field)>>(value),
             LobbyPlayerVars::BitOf<Field>());
}
