// The launcher: added by the application root to its own object at start.
// Its start initialises the framework singletons in a fixed order; for the
// rest of the run it forwards the engine's per-frame and per-step calls to
// the tick processor, which nothing else drives.
//
// There is one launcher: a second one (content that adds it again) logs a
// warning on waking, is destroyed at the end of the frame and does nothing
// meanwhile, so the singletons start once and every tick runs once a frame.
#pragma once

#include <string>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/base/ref.h"

class GameLauncher : public eng::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // In this order: KvStageMgr, WeaponMgr, HpManager, FightingObjectsManager,
  // DropMgr, EffectMgr, AudioMgr, DataCenter, FightingNetworking; then
  // "InitLobbyUI". The sound and effect managers come before the data centre
  // so that they hear its "OnDataInited" and read their rows from it.
  // The data centre's Init runs the whole start-up chain before it returns,
  // up to the request for the logo scene. When the tables did not load the
  // run cannot go on: the failure is logged and the program asked to quit.
  void initSingletons();

  // An engine log callback that nothing registers: errors and exceptions
  // would be appended to "ee.txt" in the data folder.
  void onMsg(const std::string& condition, const std::string& stackTrace, eng::LogLevel type);

 private:
  static inline eng::Ref<GameLauncher> running_;
  bool duplicate_ = false;
};
