// The trap spawner of the network maps: traps at free anchors away from the
// players, at most maxNumber live and rateNumber placed by one pass, 0.05 s
// apart. The host (or single play) decides; a client places what the host
// relays.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

class TrapBornPoint;

class TrapFactoryManager : public eng::Component {
 public:
  static constexpr const char* kPoolPath = "Prop\\Prefabs\\Trap";
  static constexpr const char* kPoolName = "Trap";
  static constexpr float kSpawnGap = 0.05f;

  // Live count 0, the pool "Trap" registered with one copy made ahead, every
  // anchor free and owned by this spawner. A spawner without anchors is one
  // logged error; its passes then place nothing.
  void Init();
  // The spawn pass, run as a timed sequence on the caller's object; it ends
  // quietly if this spawner is destroyed on the way.
  eng::Sequence CreatTrap();
  // A client's side of a placement the host made. An anchor that does not
  // exist or holds a trap, or an id already in use, is logged and dropped.
  void NetCreatTrap(int anchorIndex, int netId);

  // What a pass would try to place now: 0 at the cap, else min(room, rateNumber).
  int UpdateTrap() const;
  // min(number, candidates) distinct free anchors with no player near, in
  // random order.
  std::vector<int> GetRandomNoUsePoint(int number) const;
  // Host only: raises "net_SurInstTrap"(anchor, trap).
  void NetSendCreatTrap(int anchorIndex, const eng::Ref<eng::Object>& trap);
  // One live trap fewer (never below 0).
  void SubTrapNumber();

  std::vector<eng::Ref<TrapBornPoint>> points;  // template: the anchors
  int currectTrapNumber = 0;                   // traps placed and not yet reset
  int maxNumber = 0;                           // template
  int rateNumber = 0;                          // template
};
