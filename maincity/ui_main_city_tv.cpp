// The ad TV of the hub: a press of the primary pointer whose ray from the
// main camera first hits the TV's collider opens the ad TV panel.
#include <limits>

#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/input_module.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "maincity/look_ad.h"
#include "maincity/ui_main_city.h"
#include "net/lobby_ui.h"

void UIMainCity::Update() {
  if (!eng::Input::GetMouseButtonDown(eng::MouseButton::Left)) return;
  const eng::Vector2 at = eng::Input::mousePosition();
  // A press on a widget is the widget's, not the TV's behind it.
  if (engine().Module<eng::UiSystem>().Raycast(at)) return;
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  const eng::Ray ray = camera->ScreenPointToRay(at);
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                             eng::kDefaultRaycastLayers, hit))
    return;
  if (!hit.collider || !hit.collider->object().CompareTag("T_MainCityTv")) return;
  TapTv();
}

void UIMainCity::TapTv() {
  if (!tv_) tv_ = eng::Ref<eng::Object>(engine().FindWithTag("T_MainCityTv"));
  if (!tv_) return;
  // The gift hides while the start panel or a sub-panel is up.
  eng::Transform* gift = tv_->transform().Find("liwu");
  if (!gift || !gift->object().activeSelf()) return;
  if (LobbyUI::LobbyWindowShown()) return;
  if (!lookAd || lookAd->object().activeSelf()) return;
  lookAd->object().SetActive(true);
  eng::Log::Info("UIMainCity: open LookAd");
  lookAd->Open();
  PlaySound(29);
}

void UIMainCity::OpenNetLobby() {
  AppLoggerAgent& analytics = AppLoggerAgent::Instance();
  analytics.OnSubStart(AppLoggerKey::UI_Wifi);
  analytics.OnSubEnd(AppLoggerKey::UI_Wifi);
  eng::Log::Info("UIMainCity: open the lobby window");
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->SetWnd(LobbyUI::Wnd::Lobby);
  if (lookAd) lookAd->CloseTV2();
}
