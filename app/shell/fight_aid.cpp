#include "app/shell/fight_aid.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "actors/role_content_check.h"
#include "app/data/data_center.h"
#include "app/shell/hub_spy.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/input_script_player.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

constexpr int kFightStage = 666;
constexpr float kEyeHeight = 1.6f;

// The aniTypes of the weapon table, which the role's animator must pose.
std::vector<std::string> AniTypes() {
  std::vector<std::string> types;
  for (const WeaponStaticArgs& args : DataCenter::Instance().WeaponStaticArgsList) {
    if (std::find(types.begin(), types.end(), args.aniType) == types.end()) types.push_back(args.aniType);
  }
  return types;
}

}  // namespace

void FightAid::Awake() {
  object().MarkPersistent();
  eng::Scenes().sceneLoaded.Add(eng::SceneNotification::Handler::Bind(this, &FightAid::OnSceneLoaded));
  KvEventCenter::Instance().AddListener(ev::OnFightingSceneLoadOver, this, &FightAid::eh_FightLoaded);
}

void FightAid::OnDestroy() {
  eng::Scenes().sceneLoaded.Remove(eng::SceneNotification::Handler::Bind(this, &FightAid::OnSceneLoaded));
  KvEventCenter::Instance().RemoveListener(ev::OnFightingSceneLoadOver, this, &FightAid::eh_FightLoaded);
}

void FightAid::OnSceneLoaded(const eng::SceneInfo& info) {
  if (info.name == "MainCity") cityReached_ = true;
}

// A frame after the main city's load, once its own start-up has run.
void FightAid::Update() {
  if (cityReached_ && !entered_) {
    entered_ = true;
    EnterFight();
  }
}

void FightAid::EnterFight() {
  eng::SceneManager& scenes = eng::Scenes();
  int index = -1;
  for (const eng::SceneInfo& info : scenes.buildTable().scenes()) {
    if (info.name == scene) index = info.buildIndex;
  }
  if (index < 0) {
    eng::Log::Error("FightAid: the build table has no scene \"" + scene + "\"; the run stays in the main city");
    return;
  }
  UserArgs& user = DataCenter::Instance().m_UserArgs;
  user.currectRole = role;
  user.equWeapon = weapons;
  user.levelXmlName = scene;
  user.selcetLevelSceneID = index;
  eng::Log::Info("FightAid: into the fight scene " + scene + " with " + role + ", " + weapons[0] + " and " +
                 weapons[1]);
  KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, kFightStage);
}

void FightAid::eh_FightLoaded() {
  if (!entered_ || roleMade_ || eng::Scenes().activeSceneName() != scene) return;
  roleMade_ = true;
  if (!FightingObjectsManager::Instance().TheMainRole) MakeRole();
  object().AddComponent<HubSpy>();
  if (script) {
    engine().Module<eng::InputScriptPlayer>().Play(std::move(*script));
    script.reset();
  }
}

void FightAid::MakeRole() {
  const std::string path = "Role/Prefabs/" + role;
  CheckRoleTemplate(path, AniTypes());  // logs what the template lacks; the role is made all the same
  auto tmpl = eng::LoadTemplate(path);
  eng::Object* birth = engine().FindWithTag("T_PlayerBirthPoint");
  if (!tmpl || !birth) {
    eng::Log::Error("FightAid: " + std::string(!tmpl ? "no role template \"" + path + "\"" : "no birth point") +
                    " in " + scene + "; no role is made");
    return;
  }
  eng::Object& made = eng::Instantiate(*tmpl, birth->transform().position(), birth->transform().rotation());
  RoleBase* roleBase = made.GetComponent<RoleBase>();
  if (!roleBase) {
    eng::Log::Error("FightAid: the template \"" + path + "\" has no RoleBase; no role is made");
    return;
  }
  // A role whose rows are missing is logged by Init; the aid goes on, so
  // that the run shows how far the rest of the fight gets.
  if (!roleBase->Init(role)) eng::Log::Error("FightAid: Init of the role " + role + " failed");
  FightingObjectsManager& fight = FightingObjectsManager::Instance();
  fight.TheMainRole = eng::Ref<RoleBase>(roleBase);
  fight.TheMainRoleGO = eng::Ref<eng::Object>(&made);
  fight.TheMainRoleTr = eng::Ref<eng::Transform>(&made.transform());

  // The move input comes with the player states; by name, so that the aid
  // works before and after they land.
  eng::ComponentRegistry& registry = engine().Module<eng::ComponentRegistry>();
  if (registry.Find("MainPlayerInput")) {
    if (eng::Component* input = registry.AddComponent(made, "MainPlayerInput")) {
      if (auto init = registry.FindOperation(*input, "InitRoleInfo")) init->Invoke(*input, eng::OperationArg(role));
    }
  } else {
    eng::Log::Warning("FightAid: no MainPlayerInput component is registered; the move stick does not drive the role");
  }

  // First person: the camera (and the weapon mount under it) at the eyes.
  if (eng::Object* camera = engine().FindWithTag("MainCamera")) {
    camera->transform().SetParent(&made.transform(), false);
    camera->transform().SetLocalPosition({0, kEyeHeight, 0});
    camera->transform().SetLocalRotation(eng::kIdentity);
  }
  roleBase->InitFightProps();
  DataCenter::Instance().m_GameArgs.isStart = true;
  roleBase->WaitWar();
  eng::Log::Info("FightAid: the role " + role + " stands in " + scene);
}
