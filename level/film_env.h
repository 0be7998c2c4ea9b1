// A story mission's environment: crate anchors and contents, fixed
// pick-ups and the goal trigger.
#pragma once

#include <string>

#include "engine/core/component.h"

class PropFactoryManager;
class UI_FilmType;

class FilmEnv : public eng::Component {
 public:
  void Init(int type, UI_FilmType* film) { (void)type, (void)film; }
  // Makes one film crate per anchor.
  void UpdateProp() {}
  // The next crate's content: a pool name or "No", and its count.
  std::string GetName() { return "No"; }
  int GetNumber() { return 0; }
  void SetProp(PropFactoryManager* factory) { (void)factory; }
};
