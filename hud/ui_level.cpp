#include "hud/ui_level.h"

#include "actors/fighting_objects_manager.h"
#include "actors/main_player_input.h"
#include "actors/role_base.h"
#include "app/data/consts.h"
#include "app/data/define.h"
#include "effects/follow_camera.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "level/enemy_mgr.h"

eng::Ref<UILevel> UILevel::s_instance;

void UILevel::Awake() { s_instance = this; }

void UILevel::RegisterEvent() { attationEvent.emplace_back(Consts::E_ExitScene); }

void UILevel::HandleEvent(std::string_view, const std::any&) {}

void UILevel::InitLevel(const std::string& levelName) { levelName_ = levelName; }

RoleBase* UILevel::InitRolePrefabs(const std::string& roleName, const eng::Transform& spawn) {
  const std::string path = std::string(Define::P_RolePrefab) + roleName;
  const std::shared_ptr<const eng::ObjectTemplate> tmpl = eng::LoadTemplate(path);
  if (!tmpl) {
    eng::Log::Error("UILevel.InitRolePrefabs: the role \"" + roleName + "\" has no template \"" + path + "\"");
    return nullptr;
  }
  eng::Object& go = eng::Instantiate(*tmpl, spawn.position(), spawn.rotation());
  RoleBase* role = go.GetComponent<RoleBase>();
  FightingObjectsManager& registry = FightingObjectsManager::Instance();
  auto forget = [&] {
    if (registry.TheMainRole.get() == role) {
      registry.TheMainRole.reset();
      registry.TheMainRoleGO.reset();
      registry.TheMainRoleTr.reset();
    }
    engine().Destroy(go);
    return nullptr;
  };
  if (!role) {
    eng::Log::Error("UILevel.InitRolePrefabs: the template \"" + path + "\" has no RoleBase");
    return forget();
  }
  if (!role->Init(roleName)) return forget();
  EnemyMgr::Instance().Init(*role);
  registry.TheMainRole = role;
  registry.TheMainRoleGO = go;
  registry.TheMainRoleTr = go.transform();
  go.AddComponent<MainPlayerInput>().InitRoleInfo(roleName);
  go.AddComponent<FollowCamera>().SwitchToFirstPerson();
  if (!role->InitFightProps()) return forget();
  TheMainPlayer = role;
  return role;
}
