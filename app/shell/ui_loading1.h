// The loading screen of the loading scene, through which every switch to the
// main city or a fight passes. On "LoadSceneSync_0i" it loads the target
// scene in the background and holds the finished load back; two seconds
// after the load is ready it lets the new scene take over. It shows no
// progress of its own: the player sees the loading scene's static content.
#pragma once

#include <memory>

#include "engine/core/sequence.h"
#include "engine/scene/scene_load_operation.h"
#include "hud/base_ui.h"

class UILoading1 : public BaseUI {
 public:
  // The background load of the current switch; empty until the first one.
  std::shared_ptr<eng::SceneLoadOperation> async;

  void eh_loadSceneAsync(int id);
  // Loads the tables first when nothing has (a start that skipped the
  // launcher), then the scene, reporting its percentage every frame.
  eng::Sequence LoadSceneAsync(int id);
  // Waits for the tables that LoadSceneAsync started loading.
  eng::Sequence LoadXml();
  // At exactly 100 starts loadingOk; it shows no text.
  void updataText(int percent);
  // 2 s, then the switch may complete.
  eng::Sequence loadingOk();

  // The shown percentage of a progress: the single-precision percentage times
  // 1.12, cut toward zero. The load holds at 0.9, which gives 100.
  static int LoadPercent(float progress);

 protected:
  void addEventListener() override;
  void removeEventListener() override;
};
