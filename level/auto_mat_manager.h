// The vending-machine placer: puts a machine at spot 0 and at up to five
// more drawn spots (every spot in network play and in film set-ups), lights
// and darkens them all, and forwards the buy button to the level root.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class AutoMat;
class UILevel;

class AutoMatManager : public eng::Component {
 public:
  static constexpr int kMaxMachines = 6;
  static constexpr const char* kMachineTemplate = "Prop/Prefabs/AutoMat";

  // Keeps the level root, chooses the spots, makes a machine at each (hidden
  // in boss challenges) and lights the first. A placer without spots is
  // logged and places nothing.
  void Init(UILevel* ui);
  // Network play: every spot; else spot 0 and, drawn, at most five more
  // (all of them with isFilm).
  std::vector<eng::Ref<eng::Object>> RandomPoint();
  // Virtual: a test sees what reaches the level root.
  virtual void ShowBuyButton(eng::Object* machine);
  virtual void CloseBuyButton();
  // The first machine's light tween (every machine shares the material) and
  // the machines' music in or out.
  void OpenAllAmLight();
  void CloseAllAmLight();
  // The machines placed, in placement order.
  const std::vector<eng::Ref<eng::Transform>>& GetAutoMats() const { return autoMats; }

  std::vector<eng::Ref<eng::Object>> points;       // template: candidate spots
  std::vector<eng::Ref<eng::Transform>> autoMats;  // the machines made, as the sound manager reads them
  std::vector<eng::Ref<AutoMat>> machines;         // the same machines' components
  eng::Ref<UILevel> uiLevel;
  std::vector<eng::Ref<eng::Object>> randomPoints;  // the spots chosen
  bool isFilm = false;                              // template: use every spot
};
