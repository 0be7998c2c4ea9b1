// The level root view, one per fight scene, made from the template
// "Textures\UI\Prefabs\UILevel_IphoneX" (its object tagged "T_UILevel"). The
// application root calls InitLevel once per entry to a fight, before
// "OnFightingSceneLoadOver"; the HUD subsystem sets the chosen mode up there.
// Until it lands the view keeps what it was asked to set up and makes the
// single-player role; the HUD subsystem's own view replaces this class.
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "foundation/mvc.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
class AutoMatBuyButton;
class AutoMatManager;
class LevelOptions;
class ReviveDead;
class RoleBase;
class SupplyUI;
class TimeSystemUI;
class UIDefModelType;
class UINoviceBoot;
class UI_FilmType;

class UILevel : public ViewBase {
 public:
  // The level root of the running fight, or empty.
  static eng::Ref<UILevel> instance() { return s_instance; }

  void Awake() override;

  std::string Name() const override { return "UI_Level"; }
  void RegisterEvent() override;
  void HandleEvent(std::string_view eventName, const std::any& data) override;

  void InitLevel(const std::string& levelName);

  // Single play: makes "Role/Prefabs/" + roleName at the spawn point, binds
  // it to its rows, makes it the fight's main role, gives it the joystick
  // bridge and a first-person camera, and sets it up for the fight. The
  // role, or nullptr (logged, nothing left behind) when any step refuses.
  RoleBase* InitRolePrefabs(const std::string& roleName, const eng::Transform& spawn);

  // The level id of the last InitLevel; empty before it.
  const std::string& levelName() const { return levelName_; }

  // What the level's machines, crates and missions call back.
  void ShowBuyButton(eng::Object* machine) { (void)machine; }
  void CloseBugButton() {}
  void OpenAutoMatLight() {}
  void VictoryFilm() {}
  void VictoryFilm2() {}
  void IntoGoAccounts() {}
  void CloseBigMask() {}

  // The local player's role; empty until one is made.
  eng::Ref<RoleBase> TheMainPlayer;

  // The level's widgets and panels (set on the template).
  eng::Ref<TimeSystemUI> timeSystemUI;
  eng::Ref<AutoMatBuyButton> ambb;
  eng::Ref<AutoMatManager> autoMatManager;
  eng::Ref<SupplyUI> supplyUI;
  eng::Ref<UIDefModelType> uiDef;
  eng::Ref<UI_FilmType> uiFilmType;
  eng::Ref<UINoviceBoot> noviceBootUI;
  eng::Ref<LevelOptions> levelOptions;
  eng::Ref<ReviveDead> revi;
  bool canAutoMatUse = true;

 private:
  static eng::Ref<UILevel> s_instance;
  std::string levelName_;
};
