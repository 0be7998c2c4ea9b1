/*
 * Sets up the application root and turns hub events into stage changes. Start registers the
 * handlers and then adds the launcher, whose initialisation sets off the chain: the data event
 * creates the user model, and the user-data event asks for stage 1. Later load events pass through
 * the network test to the view builders, which hand over to UIMainCity or UILevel. Leaving a fight
 * drops its model, its pooled objects and its started flag. The scene routines at the end use
 * build indices and MVC events instead, apart from that hub flow.
 */
#include "app/shell/game_ruvo.h"

#include <memory>

#include "app/data/app_logger_agent.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "app/data/rewarded_video_ad.h"
#include "app/data/user_model.h"
#include "app/shell/fight_aid.h"
#include "app/shell/game_launcher.h"
#include "app/shell/stage_args.h"
#include "app/shell/stage_views.h"
#include "app/shell/unused_assets.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"
#include "hud/ui_level.h"
#include "maincity/ui_main_city.h"
#include "net/net_state.h"

void Game_Ruvo::Wake() {
  // On the first root this is empty or the root itself, and the base Wake below is reached. A copy
  // returns before the base call, so it never goes through the base's own set-up.
  const eng::Ref<Game_Ruvo> first = instance();
  if (first && first.get() != this) {
    duplicate_ = true;
    eng::Log::Warning("Game_Ruvo: the application root already exists (object \"" + first->object().name() +
                      "\"); the copy on \"" + object().name() + "\" is destroyed");
    // The whole object goes here, with whatever else it carries, whereas a second GameLauncher
    // removes just its component.
    eng::Destroy(object());
    return;
  }
  ApplictionBase<Game_Ruvo>::Wake();
}

void Game_Ruvo::Start() {
  if (duplicate_) return;
  AppLoggerAgent::Instance().InitAgent();

  // Registered before any manager exists, so the root is the first listener
  // of each: a stage's view is built before anyone else hears of the load.
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::OnSceneLoadOver_0i, this, &Game_Ruvo::eh_onStageSceneLoadOver);
  hub.AddListener(ev::Net_OnSceneLoadOver_0i, this, &Game_Ruvo::net_onStageSceneLoadOver);
  hub.AddListener(ev::OnDataInited, this, &Game_Ruvo::eh_onDataInited);
  hub.AddListener(ev::OnUserDataInited, this, &Game_Ruvo::eh_onPlayerDataInited);
  hub.AddListener(ev::InitSDK, this, &Game_Ruvo::eh_onInitSdk);
  hub.AddListener(ev::OnLeaveFightingScene, this, &Game_Ruvo::eh_onLeaveFightScene);

  object().MarkPersistent();
  // Has to stay below the registrations: the launcher's start runs DataCenter's Init, which sends
  // the start-up events before it returns, and a handler added later would miss them.
  object().AddComponent<GameLauncher>();
  DataCenter::Instance().m_UserArgs.country = buildPlatform;

  // A role or weapon taken on trial in the last run is not kept.
  RecorderCenter& records = RecorderCenter::Instance();
  records.DeleteString(Consts::S_CurrectRoleTryUse);
  records.DeleteString(Consts::S_OneWeaponTryUse);
  records.DeleteString(Consts::S_TwoWeaponTryUse);

  Example::Inst().LoadRewardAd();

  // The host's message comes after the start, as it does on a phone.
  engine().device().AddHostMessageListener(eng::Device::HostMessageListener::Bind(this, &Game_Ruvo::OnHostMessage));
}

void Game_Ruvo::OnDestroy() {
  // A copy left Start before adding the host listener, so it has none to remove.
  if (duplicate_) return;
  // Bound from the same object and method as in Start, so that it matches the listener added
  // there.
  engine().device().RemoveHostMessageListener(
      eng::Device::HostMessageListener::Bind(this, &Game_Ruvo::OnHostMessage));
}

void Game_Ruvo::OnHostMessage(std::string_view message) { OnAndroidMsg(std::string(message)); }

void Game_Ruvo::OnAndroidMsg(const std::string& message) {
  if (message == "taptap") {
    buildPlatform = PlatformType::TapTap;
  } else if (message == "hykb") {
    buildPlatform = PlatformType::HYKB;
  } else if (message == "wdj") {
    buildPlatform = PlatformType::WDJ;
  } else {
    buildPlatform = PlatformType::Googleplay;
  }
}

void Game_Ruvo::eh_onDataInited() {
  RecorderCenter& records = RecorderCenter::Instance();
  // Read before the model is built, because the model's constructor writes the first-run save and
  // the flag would no longer tell a first start. A missing entry reads as 0 and counts as a first
  // start.
  const bool firstStart = records.GetInt(Consts::S_IsFristGame, 0) == 0;
  // The model's constructor writes the first-run save or loads the stored choices.
  MVC::RegisterModel(std::make_shared<UserModel>());
  eng::Log::Info(firstStart ? "Player data: first start, defaults written" : "Player data: stored choices loaded");
  records.InitRecorderData();
}

void Game_Ruvo::eh_onPlayerDataInited() { KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, 1); }

void Game_Ruvo::eh_onInitSdk() {}

// The model and the pooled objects are let go before the asset release, so that what they alone
// were holding can count as unused by then. The started flag is cleared last, and the next fight
// begins from false.
void Game_Ruvo::eh_onLeaveFightScene() {
  MVC::RemoveModel(Consts::M_LevelModel);
  PoolBase::Instance().RemoveAll();
  ReleaseUnusedAssets();
  DataCenter::Instance().m_GameArgs.isStart = false;
}

bool Game_Ruvo::IningNetworkingDontInput() const {
  // NetState is looked up on each call and not kept, so a state that appears or goes between two
  // loads is noticed.
  eng::Ref<NetState> net = NetState::instan;
  if (!net) {
    // Read as no network play: the views must still be built in a single game.
    eng::Log::Error("Game_Ruvo: there is no NetState in the game; reading it as no network play");
    return false;
  }
  return net->alreadyNetFighting || net->isNet;
}

void Game_Ruvo::eh_onStageSceneLoadOver(int id) {
  // The ids are tested first, so loading stage 1 or 2 never reaches the NetState lookup or its
  // error line. In network play the load comes through Net_OnSceneLoadOver_0i, and without this
  // test a stage announced by both events would get its view twice.
  if (id == 1 || id == 2 || IningNetworkingDontInput()) return;
  net_onStageSceneLoadOver(id);
}

void Game_Ruvo::net_onStageSceneLoadOver(int id) {
  if (id == 3) {
    BuildMainCityView();
  } else if (id == 666) {
    BuildLevelView();
  }
}

void Game_Ruvo::BuildMainCityView() {
  eng::Object* view =
      InstantiateTaggedView(std::string(Consts::P_UIPrefab) + "UIMainCityX", "T_UIMainCity", "main-city view");
  // No view means nothing to initialise; the function ends without a log line of its own.
  if (!view) return;
  // The component is looked for on the tagged object itself, not on its children.
  UIMainCity* city = view->GetComponent<UIMainCity>();
  if (!city) {
    eng::Log::Error(
        "Game_Ruvo: the object tagged \"T_UIMainCity\" has no UIMainCity; the main city is not initialised");
    return;
  }
  city->Init();
}

void Game_Ruvo::BuildLevelView() {
  eng::Object* view = InstantiateTaggedView(std::string(Consts::P_UIPrefab) + "UILevel_IphoneX",
                                            Consts::T_UILevel, "level view");
  if (!view) return;
  UILevel* level = view->GetComponent<UILevel>();
  if (!level) {
    eng::Log::Error("Game_Ruvo: the object tagged \"T_UILevel\" has no UILevel; the fight is not set up");
    return;
  }
  // The testing aid of --fight sets its level's mode, seed and hour first.
  if (const eng::Ref<FightAid> aid = FightAid::Active()) aid->BeforeInitLevel(*level);
  // levelXmlName is read after the aid has run, so the level is set up from whatever UserArgs
  // holds at that moment.
  level->InitLevel(DataCenter::Instance().m_UserArgs.levelXmlName);
}

void Game_Ruvo::LoadScene(int sceneID) {
  eng::SceneManager& scenes = eng::Scenes();
  // Sent before the load begins, while the active index is still that of the scene being left.
  // Going from 3 to 4 sends the pair 3, 4.
  SendEvent(Consts::E_ExitScene, SceneArgs{scenes.activeSceneIndex(), sceneID});
  scenes.LoadScene(sceneID);
}

void Game_Ruvo::OnSceneLoaded(const eng::SceneInfo& scene) {
  // Goes out for each loaded scene, ahead of the stage's own event; indices 0 and 1 get nothing
  // more. The second value is a plain 0, since there is no target scene here.
  SendEvent(Consts::E_EnterScene, SceneArgs{scene.buildIndex, 0});
  if (scene.buildIndex == 2) {
    SendEvent(Consts::E_Loading, DataCenter::Instance().m_UserArgs);
  } else if (scene.buildIndex == 3) {
    // A template that does not load is passed over, and the event below is still sent.
    if (auto view = eng::LoadTemplate(std::string(Consts::P_UIPrefab) + "UIMainCityX")) eng::Instantiate(*view);
    SendEvent(Consts::E_MainCity);
  } else if (scene.buildIndex >= 4) {
    if (auto view = eng::LoadTemplate(std::string(Consts::P_UIPrefab) + "UILevel_IphoneX")) eng::Instantiate(*view);
    SendEvent(Consts::E_Level);
  }
}

void Game_Ruvo::OnSceneUnloaded(const eng::SceneInfo&) {}
