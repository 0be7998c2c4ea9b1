/*
 * Claims the one running slot on waking, initialises the managers on start, then passes the
 * elapsed time to KvProcessor from both the frame callback and the physics-step callback. Awake
 * decides whether this component is the running one; the duplicate_ flag it sets keeps Start and
 * the two ticks from acting in a second copy.
 */
#include "app/shell/game_launcher.h"

#include <fstream>

#include "actors/fighting_objects_manager.h"
#include "actors/weapon_mgr.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/shell/kv_stage_mgr.h"
#include "effects/audio_mgr.h"
#include "effects/effect_mgr.h"
#include "effects/hp_manager.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_datetime_util.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_processor.h"
#include "level/drop_mgr.h"

void GameLauncher::Awake() {
  if (running_ && running_.get() != this) {
    duplicate_ = true;
    eng::Log::Warning("GameLauncher: a launcher already runs on \"" + running_->object().name() +
                      "\"; the one on \"" + object().name() + "\" is destroyed");
    // Destroys this component alone, so the object that carries the second launcher stays in the
    // scene.
    eng::Destroy(*this);
    return;
  }
  running_ = eng::Ref<GameLauncher>(this);
  object().MarkPersistent();
}

void GameLauncher::Start() {
  if (!duplicate_) initSingletons();
}

void GameLauncher::initSingletons() {
  KvStageMgr::Instance().Init();
  WeaponMgr::Instance().Init();
  HpManager::Instance().Init();
  FightingObjectsManager::Instance().Init();
  DropMgr::Instance().Init();
  EffectMgr::Instance().Init();
  AudioMgr::Instance().Init();
  DataCenter& data = DataCenter::Instance();
  data.Init();
  FightingNetworking::Instance().Init();
  // Sent once the Init calls above have returned, so its listeners find the managers initialised.
  // It goes out before the table check, hence after a failed load too.
  KvEventCenter::Instance().SendEvent(ev::InitLobbyUI);

  // DataInited can be false with no initFailure recorded, so both texts have a fallback.
  if (!data.DataInited) {
    // Without its tables the game would wait on the start scene for ever.
    const std::string table = data.initFailure ? data.initFailure->table : std::string("(unknown)");
    const std::string reason = data.initFailure ? data.initFailure->reason : std::string("the load did not finish");
    eng::Log::Error("The game cannot start: the configuration table " + table + " did not load (" + reason +
                    "); quitting");
    engine().device().Quit();
  }
}

void GameLauncher::Update() {
  if (!duplicate_) KvProcessor::Instance().TickFrame(eng::Time::deltaTime());
}

void GameLauncher::FixedUpdate() {
  if (!duplicate_) KvProcessor::Instance().TickPhysics(eng::Time::deltaTime());
}

void GameLauncher::onMsg(const std::string& condition, const std::string& stackTrace, eng::LogLevel type) {
  if (type != eng::LogLevel::Error && type != eng::LogLevel::Exception) return;
  // Append mode keeps earlier entries, and the stream closes when the call returns. If the file
  // cannot be opened, the writes below do nothing and no exception is thrown.
  std::ofstream out(engine().device().persistentDataFolder() / "ee.txt", std::ios::app);
  out << KvDateTimeUtil::Instance().GetCurrentTimeString() << ": " << " condition = " << condition << '\n'
      << " stackTrace = " << stackTrace << '\n';
}
