// The relay's listeners that act on this peer instead of sending.
#pragma once

#include "engine/core/math.h"
#include "engine/core/network_id.h"

class NetGamePlayer;

namespace netrelay {

// Shows or hides the local room player's ready button; false also clears
// every room player's reopen flags (they travel only when set on the host)
// and their start confirmations.
void BtnSetActive(bool show);
// The player's revive zone appears under its role.
void OpenRevivePre(NetGamePlayer& player);
// The local player object among those tagged "T_NetGamePlayer" spawns its
// role; with none local nothing happens.
void CreateMainPalyer();
// The id leaves the host player object's drop table on this peer.
void RemovePropDic(int netObjectId);

// A value for the player's status card.
void CardUpdateHp(NetGamePlayer& player, float value);
void CardUpdateVit(NetGamePlayer& player, float value);
void CardUpdateHunger(NetGamePlayer& player, float value);
void CardUpdateHungerColor(NetGamePlayer& player, eng::Color color);
void CardOpenHungerWaring(NetGamePlayer& player);
void CardCloseHungerWaring(NetGamePlayer& player);

}  // namespace netrelay
