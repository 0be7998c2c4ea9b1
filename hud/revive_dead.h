// The death and revive panel, as far as the level's play needs it: it keeps
// the level root and the local role, and gives the "C10022" role its free
// revive back. The battle HUD's own panel (cause, countdown, gems or video)
// replaces it.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

class RoleBase;
class UILevel;

class ReviveDead : public eng::Component {
 public:
  void Init(UILevel* ui, RoleBase* role);
  // Arms the role's automatic revive again; in network play the owner
  // announces it ("net_RoleSetRevie").
  void ReviveC10022();
  // Once per death, from the level root's death sequence.
  void Dead(int cause) { (void)cause; }
  // Closes the panel and opens the results.
  void ExitToBalance() {}
  void NetSend(bool setRevie) { (void)setRevie; }

  eng::Ref<RoleBase> role;
};
