// The application root: the one object of the start scene. It survives every
// scene change, adds the launcher that starts the singletons, and answers the
// start-up chain and the stage flow: when the main city or a fight has
// loaded it builds that stage's view from its template and hands control to
// it; when a fight is left it clears the fight's leftovers. It also receives
// the host application's one message, the distribution channel.
//
// The root exists once. A second copy (the start scene loaded again, or any
// scene or template holding the root) finds the first on waking: it logs one
// warning, destroys its own object at the end of the frame and does nothing
// meanwhile, so no second launcher, listener or start-up chain is made.
#pragma once

#include <string>
#include <string_view>

#include "app/data/game_enums.h"
#include "engine/scene/scene_info.h"
#include "foundation/mvc.h"

class Game_Ruvo : public ApplictionBase<Game_Ruvo> {
 public:
  // The distribution channel: set on the start scene's object, replaced by
  // the host's message; the start copies it once into UserArgs.country.
  PlatformType buildPlatform = PlatformType::IOS;

  void Wake() override;
  void Start() override;
  void OnDestroy() override;

  // By exact, case-sensitive name: "taptap", "hykb", "wdj"; anything else
  // (the empty text too) is Googleplay. Only buildPlatform changes.
  void OnAndroidMsg(const std::string& message);

  void eh_onDataInited();
  void eh_onPlayerDataInited();
  void eh_onInitSdk();
  void eh_onLeaveFightScene();
  // 3 builds the main-city view, 666 the level view; 1, 2 and other ids, and
  // any id during network play, do nothing.
  void eh_onStageSceneLoadOver(int id);
  // The lobby's form in network play: the same without the network test.
  void net_onStageSceneLoadOver(int id);
  // A network match runs, or the device is in a network room.
  bool IningNetworkingDontInput() const;

  // Scene routines of the app-level registry. Nothing calls LoadScene or
  // hooks OnSceneLoaded, and no view is registered, so they have no effect in
  // the running game.
  void LoadScene(int sceneID);
  void OnSceneLoaded(const eng::SceneInfo& scene);
  void OnSceneUnloaded(const eng::SceneInfo& scene);

 private:
  // A second copy, waiting for its object to go.
  bool duplicate_ = false;

  void OnHostMessage(std::string_view message);
  void BuildMainCityView();
  void BuildLevelView();
};
