// The stage manager: keeps the logo (1), main-city (3) and fight (666) stages
// and the loading stage (2), switches stage when any subsystem raises
// "ChangeScene_0i" with 1, 3 or 666, asks the engine for the scene loads and
// turns the engine's scene callbacks into the stages' OnLoadOver and Exit.
// The main city and every fight are reached through the loading scene. In a
// network match (FightingNetworking.isUnet) scene loads reach no stage: the
// lobby raises the stage events itself.
#pragma once

#include <any>
#include <map>
#include <memory>

#include "app/shell/kv_base_stage.h"
#include "app/shell/kv_stages.h"
#include "app/shell/stage_args.h"
#include "engine/scene/scene_info.h"
#include "foundation/kv_singleton.h"

class KvStageMgr : public KvSingleton<KvStageMgr> {
 public:
  // Hooks the per-step tick, the current engine's scene callbacks and the
  // "ChangeScene_0i" listener, and makes the stages anew. Each hook is made
  // once however often Init runs (a test's new engine gets its own scene hooks).
  void Init() override;

  void eh_changeScene(int id);
  void changeStage(int sceneId, const std::any& param);
  // Directly (the logo), or through the loading stage, which loads scene 2
  // and leaves the target to what the caller put in Args.EnterSceneId.
  void LoadScene(int sceneId, bool isAsync);
  void onSceneLoaded(const eng::SceneInfo& scene);
  void onSceneUnloaded(const eng::SceneInfo& scene);
  void update(float tick);

  // Empty until the first switch.
  KvBaseStage* CurStage() const { return curStage_; }
  // The stage left at the last switch, until its scene has unloaded.
  KvBaseStage* PrevStage() const { return prevStage_; }

  StageArgs Args;
  std::map<int, std::unique_ptr<KvBaseStage>> stageDic;
  // Kept apart from stageDic and never current.
  std::unique_ptr<KvLoadingStage> loadingStage;

 private:
  KvBaseStage* curStage_ = nullptr;
  KvBaseStage* prevStage_ = nullptr;
  bool listening_ = false;
};
