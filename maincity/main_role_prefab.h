// The role showcase: every role's display model on the role stand, owned roles
// first, one shown. The hub adds it to the object tagged "T_MainCityRolePoint"
// next to that stand's ObjectRotate; the role picker drives it.
//
// A role is listed when its row has Apply "1": owned when its stored string
// is "true", locked when it is "false" or missing; any other stored value
// keeps it off the list. A row whose model cannot be made is logged and left
// off the list, so a damaged install shows the roles it has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "foundation/mvc.h"

namespace eng {
class Object;
}
class ObjectRotate;
class RoleBase;

class MainRolePrefab : public ViewBase {
 public:
  static constexpr const char* kModelFolder = "Role\\MainCity\\";
  static constexpr float kModelScale = 1.2f;

  std::string Name() const override { return "P_MainCityRole"; }
  // The showcase hears no registry event.
  void HandleEvent(std::string_view, const std::any&) override {}

  // Builds the list, shows the current role, fills the role lists of
  // UserArgs and gives the shown model its normal look. Returns the shown
  // model (nullptr when no role could be listed).
  eng::Object* Init();
  // Makes every role's model under the stand, hidden; returns the listed
  // ones, owned first, each group in role-table order.
  std::vector<eng::Ref<eng::Object>> InitRole();
  // Shows the role named by UserArgs.currectRole and stops the spin.
  void UpdateShowRole();
  // UserArgs.unLockRoles and the locked roles by rarity.
  void FindUserRole();
  // The first position of that role, also kept in `index`; a name without
  // a model leaves `index` as it was.
  int GetRoleIndex(std::string_view currectRole);
  // Shows only the model at `a` and turns the stand back to its start angle.
  void UpdataMainRole(int a);
  void StartRotate();
  // Owned first again, each group keeping its order.
  void UpdateRoleList();
  RoleBase* GetRoleBase(int a) const;
  int GetRoleLength() const { return static_cast<int>(roleList.size()); }
  // The previous / next model, wrapping; nullptr on an empty list.
  RoleBase* left();
  RoleBase* Righ();

  // Owned for good once the stored string under the role's name is "true".
  static bool IsOwned(std::string_view role);

  std::vector<eng::Ref<eng::Object>> roleList;
  int index = 0;
  eng::Ref<eng::Object> currectRole;
  eng::Ref<ObjectRotate> ocr;
};
