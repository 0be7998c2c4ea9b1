// The logo, loading and main-city stages. The fight stage, with its game-mode
// rule, is in kv_fighting_stage.h.
#pragma once

#include "app/shell/kv_base_stage.h"

// Scene 1, loaded directly.
class KvLogoStage : public KvBaseStage {
 public:
  KvLogoStage() : KvBaseStage(1) {}
  void Enter(const std::any& param) override;
  // "OnSceneLoadOver_0i"(1), then "InitSDK".
  void OnLoadOver(const std::any& param) override;
};

// Scene 2, through which the main city and every fight are reached: once it
// has loaded it asks its loading screen for the real target.
class KvLoadingStage : public KvBaseStage {
 public:
  KvLoadingStage() : KvBaseStage(2) {}
  void Enter(const std::any& param) override;
  void StartLoadScene(const std::any& param) override;
  // "OnSceneLoadOver_0i"(2), then "LoadSceneSync_0i" with the target build index.
  void OnLoadOver(const std::any& param) override;
};

// Scene 3, through the loading scene.
class KvMainCityStage : public KvBaseStage {
 public:
  KvMainCityStage() : KvBaseStage(3) {}
  void Enter(const std::any& param) override;
  void StartLoadScene(const std::any& param) override;
  void Tick(float tick) override;
};
