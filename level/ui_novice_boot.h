// The tutorial's HUD block: teaching lines, markers and the controls it
// reveals one lesson at a time.
#pragma once

#include "engine/core/component.h"

namespace eng {
class AudioSource;
}
class RoleBase;
class UILevel;

class UINoviceBoot : public eng::Component {
 public:
  void Init(UILevel* ui) { (void)ui; }
  void InitRole(RoleBase* role) { (void)role; }
  // The first lesson, once the intro has ended; `music` is the tutorial's.
  void ShowExit(eng::AudioSource* music) { (void)music; }
};
