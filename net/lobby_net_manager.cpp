/*
 * Connects the networking layer and the scene manager to LobbyManager. Awake claims the `manager`
 * slot for the first component, Start hooks scene loads and the relay, and OnDestroy undoes the
 * scene hook and frees the slot. The layer's callbacks pass through live(), so a component that
 * did not get the slot stays without effect.
 */
#include "net/lobby_net_manager.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_manager.h"
#include "net/lobby_manager.h"
#include "net/net_relay.h"

bool LobbyNetManager::live() const { return LobbyManager::Instance().manager.get() == this; }

void LobbyNetManager::Awake() {
  LobbyManager& lobby = LobbyManager::Instance();
  if (lobby.manager) {
    eng::Log::Warning("LobbyManager: a second lobby manager on \"" + object().name() + "\" stays idle");
    return;
  }
  lobby.manager = this;
  eng::NetLobbyManager::Awake();
  // The screen stays on for the whole run: a match has long stretches
  // without a touch.
  eng::Log::Info("使安卓屏幕不息屏");
  engine().device().SetSleepTimeout(eng::Device::kNeverSleep);
}

void LobbyNetManager::Start() {
  if (!live()) return;
  inited_ = true;
  object().MarkPersistent();
  // The component is passed as a parameter, not captured: the lambda is a temporary that is gone
  // by the time the wait ends, while parameters live in the coroutine's frame.
  StartSequence([](LobbyNetManager& self) -> eng::Sequence {
    co_await eng::Seconds(1);
    self.InitScene();
  }(*this));
  LobbyManager::Instance().InitRecommendSpeen();
  engine().Module<eng::SceneManager>().sceneLoaded.Add(
      eng::SceneNotification::Handler::Bind(this, &LobbyNetManager::SceneCallBack));
  netrelay::RegisterListeners(*this);
}

void LobbyNetManager::OnDestroy() {
  if (!live()) return;
  // Awake may have claimed the slot without Start having run; then there is no scene hook to
  // remove.
  if (inited_)
    engine().Module<eng::SceneManager>().sceneLoaded.Remove(
        eng::SceneNotification::Handler::Bind(this, &LobbyNetManager::SceneCallBack));
  eng::NetLobbyManager::OnDestroy();
  // Emptied last, so live() still holds during the base class's OnDestroy. Afterwards another
  // manager can claim the slot in its Awake.
  LobbyManager::Instance().manager.reset();
}

void LobbyNetManager::InitScene() {
  lobbyScene = kLobbyScene;
  playScene = kSurvivalScene;
}

// Every scene other than the lobby scene is handed on as a play scene, whatever its name.
void LobbyNetManager::SceneCallBack(const eng::SceneInfo& scene) {
  if (scene.name == kLobbyScene) {
    // On this persistent object, so it outlives the load that started it.
    StartSequence(LobbyManager::I_MainCity());
  } else {
    LobbyManager::Instance().PlaySceneLoaded(scene.name);
  }
}

void LobbyNetManager::OnLobbyClientConnect() {
  if (live()) LobbyManager::Instance().OnClientConnected();
}

void LobbyNetManager::OnLobbyClientDisconnect() {
  LobbyManager& lobby = LobbyManager::Instance();
  if (!live() || lobby.stoppingOnPurpose) return;
  lobby.OnClientDisconnected();
}

void LobbyNetManager::OnLobbyClientExit() {
  if (live()) LobbyManager::Instance().OnClientLeftLobby();
}
