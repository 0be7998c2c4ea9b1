// How fast the host relays one player's shots to every peer: no faster than
// the weapon in that player's hands fires. A client that sends more has the
// excess dropped on the host, before each shot becomes a call to every peer
// and effects on each of them. The credit holds a second of shots (at least
// two), so shots the network bunched up still pass.
#pragma once

namespace netrelay {

class ShotPace {
 public:
  // `interval`: the weapon's seconds between shots; `now`: unscaled seconds.
  bool Admit(float interval, double now);

 private:
  double credit_ = -1;  // shots that may pass now; below 0 before the first
  double last_ = 0;
};

}  // namespace netrelay
