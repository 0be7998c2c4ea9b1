// The level-up chooser: three random upgrades offered after each game day
// (survival) or wave (defence); the chosen one raises its perk level on
// every peer.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

class AutoMatBuyButton;
class Flashligh;
class GrenadeUI;
class MinMap;
class RoleBase;
class UIDefModelType;
class UILevel;

class LevelUp : public eng::Component {
 public:
  void Init(UILevel* ui, RoleBase* role, MinMap* mp, Flashligh* fls, AutoMatBuyButton* mab, GrenadeUI* grenadeUI,
            UIDefModelType* def) {
    (void)ui, (void)role, (void)mp, (void)fls, (void)mab, (void)grenadeUI, (void)def;
  }
  void Show() {}
  void CloseLevelUp() {}
};
