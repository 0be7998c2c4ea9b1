// The death and revive panel, as far as the level's play needs it. The
// battle HUD's own panel (cause, countdown, gems or video) replaces it.
#pragma once

#include "engine/core/component.h"

class RoleBase;
class UILevel;

class ReviveDead : public eng::Component {
 public:
  void Init(UILevel* ui, RoleBase* role) { (void)ui, (void)role; }
  // Gives the "C10022" role its free revive back.
  void ReviveC10022() {}
};
