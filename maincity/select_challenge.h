// The boss challenge picker: one card per boss level (BossMapItem, placed in
// the block); the chosen card starts its level.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "hud/base_ui.h"

class BossMapItem;
class UIAnimator;
class UIMainCity;

class SelectChallenge : public BaseUI {
 public:
  void Init(UIMainCity* view);
  void Open();

  void OnItemClick(BossMapItem& item);
  void StartChallenge();
  // The "Back" button: the hub's close handler.
  void BackOnClick();

  std::vector<eng::Ref<BossMapItem>> bossMapItems;
  eng::Ref<BossMapItem> curItem;
  eng::Ref<UIAnimator> uiAnim;
  eng::Ref<UIMainCity> uiMainCity;

 protected:
  void bindUIListener() override;
};
