// Esc's buttons on desktop platforms. In play Esc presses the pause button;
// in a panel it presses the panel's close or back button, of which only the
// topmost shown one is pressable. Neither the revive offer's give-up nor the
// results' leave is among them: a key slip never ends a run.
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "hud/desktop_keys.h"
#include "hud/ui_level.h"

namespace {

constexpr std::string_view kPauseButton = "PauseButton";
constexpr std::string_view kCloseButtons[] = {
    "LevelOptions/Panel/CloseButton",  // the pause panel
    "Shop/ShopPlane/ExitBtn",          // the shop, asking first
    "Shop/ExitPlane/Frame/No",         // "leave the shop?"
    "Shop/BuyAmmoBg/Frame/No",         // "fill every weapon's ammo?"
    "MinMap/BigMap/CloseButton",
    "ReviveDead/AdFaild/Frame/AdFaildBtn",  // the notices over the revive offer
    "ReviveDead/Deposit/Frame/CloseDeposit",
    "Accounts/AdFail/AdFailFrame/SureButton",  // the notice over the results
};

eng::Button* ButtonAt(eng::Object& root, std::string_view path) {
  eng::Transform* found = root.transform().Find(path);
  return found ? found->object().GetComponent<eng::Button>() : nullptr;
}

}  // namespace

void UILevel::BindDesktopKeys() {
  DesktopKeys* keys = object().GetComponentInChildren<DesktopKeys>(true);
  if (!keys) return;  // no desktop keys in this template: touch only
  keys->pauseButton = eng::Ref<eng::Button>(ButtonAt(object(), kPauseButton));
  keys->closeButtons.clear();
  for (std::string_view path : kCloseButtons) {
    if (eng::Button* close = ButtonAt(object(), path)) keys->closeButtons.emplace_back(close);
  }
}
