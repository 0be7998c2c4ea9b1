// The trap spawner of the network maps: traps at free anchors, at most
// maxNumber live and rateNumber placed by one pass, 0.05 s apart.
#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"

class TrapFactoryManager : public eng::Component {
 public:
  void Init() {}
  // The spawn pass, run as a timed sequence on the caller's object.
  eng::Sequence CreatTrap() { co_return; }
  void NetCreatTrap(int anchorIndex, int netId) { (void)anchorIndex, (void)netId; }
};
