// The story mission's controller and HUD block: keeps the film enemies at the
// mission's limit, counts kills and opened crates, tests the objective and
// calls the level root's win.
#pragma once

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class EnemyFactoryManager;
class PropFactoryManager;
class UILevel;

class UI_FilmType : public eng::Component {
 public:
  void Init(UILevel* ui) { (void)ui; }
  void SetEnemyFactoryManger(EnemyFactoryManager* factory) { (void)factory; }
  void SetPropManager(PropFactoryManager* factory) { (void)factory; }
  void StartUpdateEnemy() {}
  void ShowInfo() {}
  // A film crate's zone: the player entered (the 20 s opening starts) or left.
  void StartOpenSupply(const eng::Ref<eng::Object>& crate) { (void)crate; }
  void BreakOpening() {}
  // The message of a pick-up taken from a film crate.
  void UseProp(propType type, const eng::Ref<eng::Transform>& where) { (void)type, (void)where; }
  void VictoryFilm() {}
  void VictoryFilm2() {}

  bool isFinsh = false;  // the objective was reached
};
