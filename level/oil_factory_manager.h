// The level's oil-barrel spawner: barrels at free spots away from the
// players, at most maxNumber standing and rateNumber placed by one pass. The
// host (or single play) decides; a client places what the host relays.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class OilBornPoint;

class OilFactoryManager : public eng::Component {
 public:
  static constexpr const char* kPoolPath = "Prop\\Prefabs\\Oil";
  static constexpr const char* kPoolName = "Oil";

  // No barrel standing, the pool "Oil" registered with one copy made ahead,
  // every spot free and linked to this spawner. A spawner without spots is
  // one logged error; its passes then place nothing.
  void Init();
  // One oil pass (host or single play).
  void CreatOil();
  // A client's side of a placement the host made: a barrel at spot
  // `bornPointId` under the network id `netId`. A spot that does not exist
  // or holds a barrel, or an id already in use, is logged and dropped.
  void NetCreatOil(int bornPointId, int netId);

  // What a pass may place now: 0 at the cap, else min(room, rateNumber).
  int UpdateOil() const;
  // min(number, candidates) distinct free spots with no player near, in
  // random order.
  std::vector<int> GetRandomNoUsePoint(int number) const;
  // Host only: raises "net_SurInstOil"(spot, barrel).
  void NetSendCreatOil(int bornPointId, const eng::Ref<eng::Object>& oil);
  // One standing barrel fewer (never below 0).
  void SubOilNumber();

  std::vector<eng::Ref<OilBornPoint>> points;  // template: the spots; the index is the spot's id
  int currectOilNumber = 0;                   // barrels standing
  int maxNumber = 0;                          // template
  int rateNumber = 0;                         // template
};
