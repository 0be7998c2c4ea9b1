// Where a team-mate's status card goes: every peer shows its own card at
// "P1Pos" and the others after it in slot order, so the host (P1) puts P2 at
// P2Pos, while the client in P3 puts P1 at P2Pos, P2 at P3Pos and P4 at P4Pos.
#pragma once

// The card position (2 to 4) of the player in `theirSlot` on a peer whose
// own slot is `mySlot` (the host's is 1); 0 for a slot outside 1 to 4.
inline int RoleCardPosition(bool onHost, int theirSlot, int mySlot) {
  if (theirSlot < 1 || theirSlot > 4) return 0;
  if (onHost) return theirSlot;
  if (theirSlot == 1) return 2;
  if (theirSlot < mySlot) return theirSlot + 1;
  return theirSlot;
}
