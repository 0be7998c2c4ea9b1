/*
 * Switches stages in step with the engine's scene callbacks. A change event makes a stage current
 * and enters it; the stage calls back into LoadScene, and the later callbacks bring OnLoadOver to
 * the new stage and Exit to the one left. Outside a network match, IsAsynchronous sends the first
 * load to the loading stage and the next one to the current stage. Init has to run before a
 * switch, since changeStage ignores ids that are not in stageDic.
 */
#include "app/shell/kv_stage_mgr.h"

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/shell/kv_fighting_stage.h"
#include "engine/scene/scene_manager.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_processor.h"

void KvStageMgr::Init() {
  const auto tick = KvProcessor::Callback::Bind(this, &KvStageMgr::update);
  KvProcessor& processor = KvProcessor::Instance();
  // Removed first, so a second Init does not make the stages tick twice per step.
  processor.RemoveFixedUpdate(tick);
  processor.RegisterFixedUpdate(tick);

  eng::SceneManager& scenes = eng::Scenes();
  const auto loaded = eng::SceneNotification::Handler::Bind(this, &KvStageMgr::onSceneLoaded);
  const auto unloaded = eng::SceneNotification::Handler::Bind(this, &KvStageMgr::onSceneUnloaded);
  scenes.sceneLoaded.Remove(loaded);
  scenes.sceneLoaded.Add(loaded);
  scenes.sceneUnloaded.Remove(unloaded);
  scenes.sceneUnloaded.Add(unloaded);

  if (!listening_) {
    listening_ = true;
    KvEventCenter::Instance().AddListener(ev::ChangeScene_0i, this, &KvStageMgr::eh_changeScene);
  }

  // Both pointers refer to stages owned by stageDic, so they are emptied before clear() destroys
  // those.
  curStage_ = nullptr;
  prevStage_ = nullptr;
  stageDic.clear();
  stageDic.emplace(1, std::make_unique<KvLogoStage>());
  stageDic.emplace(3, std::make_unique<KvMainCityStage>());
  stageDic.emplace(666, std::make_unique<KvFightingStage>());
  loadingStage = std::make_unique<KvLoadingStage>();
  Args = StageArgs{};
}

void KvStageMgr::eh_changeScene(int id) {
  // Recorded before the switch, while the scene being left is still the active one.
  DataCenter::Instance().m_UserArgs.exitSceneID = eng::Scenes().activeSceneIndex();
  // 2 is no stage of its own: the loading scene is only passed through.
  if (id == 1 || id == 3 || id == 666) changeStage(id, {});
}

void KvStageMgr::changeStage(int sceneId, const std::any& param) {
  auto it = stageDic.find(sceneId);
  if (it == stageDic.end()) return;
  if (curStage_) prevStage_ = curStage_;
  // Made current before Enter, because a direct LoadScene inside it calls StartLoadScene on
  // curStage_.
  curStage_ = it->second.get();
  curStage_->Enter(param);
}

void KvStageMgr::LoadScene(int sceneId, bool isAsync) {
  eng::SceneManager& scenes = eng::Scenes();
  Args.LeaveSceneId = scenes.activeSceneIndex();
  if (isAsync) {
    // Set before scene 2 is asked for, so that its load callback finds the flag.
    Args.IsAsynchronous = true;
    loadingStage->Enter({});
    return;
  }
  Args.EnterSceneId = sceneId;
  Args.IsAsynchronous = false;
  scenes.LoadScene(sceneId);
  if (curStage_) curStage_->StartLoadScene({});
}

void KvStageMgr::onSceneLoaded(const eng::SceneInfo& scene) {
  const bool isUnet = FightingNetworking::Instance().isUnet;
  if (Args.IsAsynchronous) {
    // In a network match the flag stays set: the lobby drives the stages.
    if (!isUnet) {
      // Cleared before the target is asked for, so that the target's load goes to curStage_.
      Args.IsAsynchronous = false;
      loadingStage->OnLoadOver(scene);
    }
    return;
  }
  if (curStage_ && !isUnet) curStage_->OnLoadOver(scene);
}

void KvStageMgr::onSceneUnloaded(const eng::SceneInfo& scene) {
  // Going from 3 to 666, the unload of scene 3 uses up prevStage_; the unload of scene 2 then
  // finds null and is ignored.
  if (!prevStage_) return;
  // Cleared first: the exit raises events whose listeners may switch again.
  KvBaseStage* leaving = prevStage_;
  prevStage_ = nullptr;
  leaving->Exit(scene);
}

void KvStageMgr::update(float tick) {
  if (curStage_) curStage_->Tick(tick);
}
