// The local device's role in a network match, as gameplay asks it: is the
// game networked (isUnet), is this device the host (isServer). The lobby sets
// the flags through "Set_IsUnet", "Set_IsClient" and "Set_IsServer"; the
// network player objects fill the local role and the table of roles. In
// single-player play every flag stays false and the tables stay empty.
#pragma once

#include <map>

#include "engine/base/ref.h"
#include "engine/core/network_id.h"
#include "engine/core/object.h"
#include "foundation/kv_singleton.h"

class FightingNetworking : public KvSingleton<FightingNetworking> {
 public:
  // The launcher calls it once, last of its singletons. The listeners are
  // registered once per process however often it runs, so a second call
  // cannot make every flag change run twice.
  void Init() override;

  void SetUnet(bool judge) { isUnet = judge; }
  void SetClient(bool judge) { isClient = judge; }
  void SetServer(bool judge) { isServer = judge; }

  bool isUnet = false;
  bool isServer = false;
  bool isClient = false;  // nothing reads it
  // Id counters of the network layer; the lobby resets them after a match
  // (AiNetNum to 0, not back to 10).
  int netGuid = 100000;
  int oliNetNum = 0;
  int AiNetNum = 10;
  // Network player objects in the match; the networked defence level reads
  // its monster rows by it.
  int allPlayerNum = 0;
  // The local player's role object in a network match.
  eng::Ref<eng::Object> MainRole;
  // Every player's role object, by the network id of its player object.
  std::map<eng::NetworkInstanceId, eng::Ref<eng::Object>> allRoleDic;

 private:
  bool listening_ = false;
};
