/*
 * Holds one set of network settings and applies it in two places: Use configures the runtime's
 * transport, and Apply updates the lobby manager and discovery found at that moment. Either object
 * may be absent, so Apply skips what it does not find and runs again after each scene load. The
 * component persists across scenes and removes its scene callback when destroyed.
 */
#include "app/shell/net_options_aid.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/net/discovery.h"
#include "engine/net/net_lobby_manager.h"
#include "engine/net/net_runtime.h"
#include "engine/scene/scene_manager.h"

void NetOptionsAid::Awake() {
  object().MarkPersistent();
  eng::Scenes().sceneLoaded.Add(eng::SceneNotification::Handler::Bind(this, &NetOptionsAid::OnSceneLoaded));
}

void NetOptionsAid::Use(eng::net::Settings settings, std::optional<eng::LinkConditions> link) {
  settings_ = std::move(settings);
  eng::NetRuntime& runtime = engine().Module<eng::NetRuntime>();
  eng::NetConfig config = runtime.config();
  if (link) {
    const eng::NetLimits limits = config.limits;
    const eng::LinkConditions conditions = *link;
    // Captures copies, because the factory can run after the parameter link is gone.
    config.makeTransport = [limits, conditions] { return eng::MakeEnetTransport(limits, conditions); };
  } else {
    // Clears a factory that an earlier Use may have set.
    config.makeTransport = nullptr;
  }
  runtime.Configure(std::move(config));
  Apply();
}

void NetOptionsAid::OnDestroy() {
  eng::Scenes().sceneLoaded.Remove(eng::SceneNotification::Handler::Bind(this, &NetOptionsAid::OnSceneLoaded));
}

void NetOptionsAid::OnSceneLoaded(const eng::SceneInfo&) { Apply(); }

void NetOptionsAid::Apply() {
  if (auto* manager = engine().FindObjectOfType<eng::NetLobbyManager>()) manager->networkPort = settings_.gamePort;
  if (auto* discovery = engine().FindObjectOfType<eng::NetworkDiscovery>()) {
    // A running discovery keeps what it started with; the next start takes these.
    discovery->UseSettings(settings_);
  }
}
