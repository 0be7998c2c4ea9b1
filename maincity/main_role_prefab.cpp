/*
 * Builds display models from the role table, orders them owned first and shows one at a time, with
 * `index` marking the position. Init's order matters: the list must exist before the current role
 * can be looked up, and a model must be chosen before its look is set. Stepping left or right
 * moves `index` and hands it to UpdataMainRole, which switches the models and resets the stand's
 * angle.
 */
#include "maincity/main_role_prefab.h"

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "maincity/main_city_role_changed_black.h"
#include "maincity/object_rotate.h"

namespace {

// Null both for an empty reference and for a model without a RoleBase, so callers need a single
// check.
RoleBase* RoleOf(const eng::Ref<eng::Object>& model) { return model ? model->GetComponent<RoleBase>() : nullptr; }

}  // namespace

// A role with no stored entry reads as "false" and so counts as locked.
bool MainRolePrefab::IsOwned(std::string_view role) {
  return RecorderCenter::Instance().GetString(role, "false") == "true";
}

eng::Object* MainRolePrefab::Init() {
  ocr = eng::Ref<ObjectRotate>(object().GetComponent<ObjectRotate>());
  roleList = InitRole();
  UpdateShowRole();
  FindUserRole();
  if (currectRole) {
    // The colour sits on shared materials and may still be black from an earlier dark look, so it
    // is set back here.
    if (auto* look = currectRole->GetComponent<MainCityRoleChangedBlack>()) look->GotOWirte();
    eng::Log::Info("Role showcase: " + std::to_string(roleList.size()) + " roles listed, showing " + currectRole->name());
  } else {
    eng::Log::Error("Role showcase: no role model could be made; the role picker stays inert");
  }
  return currectRole.get();
}

std::vector<eng::Ref<eng::Object>> MainRolePrefab::InitRole() {
  std::vector<eng::Ref<eng::Object>> owned, locked;
  for (const RoleArgs& row : DataCenter::Instance().RoleArgsList) {
    const auto tmpl = eng::LoadTemplate(kModelFolder + row.Name);
    if (!tmpl) {
      eng::Log::Error("Role showcase: no model \"" + std::string(kModelFolder) + row.Name + "\"; " + row.Name +
                      " is not listed");
      continue;
    }
    eng::Object& model = eng::Instantiate(*tmpl, &object().transform());
    model.SetName(row.Name);
    eng::Transform& t = model.transform();
    t.SetLocalPosition(eng::vec3::zero);
    t.SetLocalRotation(eng::kIdentity);
    t.SetLocalScale(kModelScale);
    // Hidden before the checks below, because a model they skip stays under the stand and must not
    // appear beside the shown one.
    model.SetActive(false);
    RoleBase* role = model.GetComponent<RoleBase>();
    if (!role || !role->Init(row.Name)) {
      eng::Log::Error("Role showcase: the model of " + row.Name + " has no usable RoleBase; it is not listed");
      continue;
    }
    if (row.Apply != "1") continue;
    // IsOwned would not do here: it takes every value but "true" as locked, while this list leaves
    // out a value that is neither.
    const std::string stored = RecorderCenter::Instance().GetString(row.Name, "false");
    if (stored == "true") {
      owned.emplace_back(&model);
    } else if (stored == "false") {
      locked.emplace_back(&model);
    } else {
      eng::Log::Error("Role showcase: the stored value \"" + stored + "\" of " + row.Name +
                      " is neither true nor false; it is not listed");
    }
  }
  owned.insert(owned.end(), locked.begin(), locked.end());
  return owned;
}

void MainRolePrefab::UpdateShowRole() {
  // A name that is not listed leaves `index` alone, so a new showcase falls back to position 0; on
  // an empty list UpdataMainRole returns at once.
  index = GetRoleIndex(DataCenter::Instance().m_UserArgs.currectRole);
  if (ocr) ocr->CloseRotate();
  UpdataMainRole(index);
}

// Walks the whole table without looking at Apply, so these lists can name roles the showcase does
// not. An owned role goes to the unlocked list alone; a locked one goes by Level 1, 2 or 3 to R,
// SR or SSR, and with another level to none.
void MainRolePrefab::FindUserRole() {
  DataCenter& data = DataCenter::Instance();
  UserArgs& user = data.m_UserArgs;
  std::vector<std::string> unlocked, r, sr, ssr;
  for (const RoleArgs& row : data.RoleArgsList) {
    if (IsOwned(row.Name)) {
      unlocked.push_back(row.Name);
      continue;
    }
    const auto info = data.GetRoleInfo(row.Name);
    if (!info) continue;
    if (info->Level == 1) r.push_back(row.Name);
    if (info->Level == 2) sr.push_back(row.Name);
    if (info->Level == 3) ssr.push_back(row.Name);
  }
  user.unLockRoles = std::move(unlocked);
  user.lockRolesR = std::move(r);
  user.lockRolesSR = std::move(sr);
  user.lockRolesSSR = std::move(ssr);
}

int MainRolePrefab::GetRoleIndex(std::string_view name) {
  for (std::size_t i = 0; i < roleList.size(); ++i) {
    const RoleBase* role = RoleOf(roleList[i]);
    if (role && role->roleArgs.Name == name) {
      index = static_cast<int>(i);
      return index;
    }
  }
  return index;
}

// Leaves `index` to the callers, which set it first. An `a` out of range keeps the present model
// on show.
void MainRolePrefab::UpdataMainRole(int a) {
  if (a < 0 || a >= GetRoleLength()) return;
  for (std::size_t i = 0; i < roleList.size(); ++i) {
    if (roleList[i] && static_cast<int>(i) != a) roleList[i]->SetActive(false);
  }
  currectRole = roleList[static_cast<std::size_t>(a)];
  if (currectRole) currectRole->SetActive(true);
  if (ocr) ocr->RestStartAngle();
}

void MainRolePrefab::StartRotate() {
  if (ocr) ocr->OpenRotate();
}

// Positions can shift here while `index` and the shown model stay as they are, so find a role
// again by name afterwards.
void MainRolePrefab::UpdateRoleList() {
  std::vector<eng::Ref<eng::Object>> owned, others;
  for (const auto& model : roleList) {
    const RoleBase* role = RoleOf(model);
    (role && IsOwned(role->roleArgs.Name) ? owned : others).push_back(model);
  }
  owned.insert(owned.end(), others.begin(), others.end());
  roleList = std::move(owned);
}

RoleBase* MainRolePrefab::GetRoleBase(int a) const {
  if (a < 0 || a >= GetRoleLength()) return nullptr;
  return RoleOf(roleList[static_cast<std::size_t>(a)]);
}

RoleBase* MainRolePrefab::left() {
  if (roleList.empty()) return nullptr;
  // With 5 roles, index 3 steps to 2 and index 0 wraps to 4.
  index = index - 1 < 0 ? GetRoleLength() - 1 : index - 1;
  UpdataMainRole(index);
  return GetRoleBase(index);
}

RoleBase* MainRolePrefab::Righ() {
  if (roleList.empty()) return nullptr;
  // With 5 roles, index 4 wraps to 0.
  index = index + 1 >= GetRoleLength() ? 0 : index + 1;
  UpdataMainRole(index);
  return GetRoleBase(index);
}
