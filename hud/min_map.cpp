/*
 * Builds two cameras, their map images and the player markers for one map, then switches between
 * the small and the big view. Init clears what an earlier set-up made before it builds anew; from
 * then on LateUpdate keeps the small map's camera over the player, while opening and closing swap
 * which camera is enabled. A missing template leaves an empty ref, so the camera uses test for
 * null. The cameras are not made under this component, so Clear has to destroy them itself, from
 * Init and from OnDestroy.
 */
#include "hud/min_map.h"

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "app/data/language.h"
#include "effects/audio_mgr.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_assets.h"
#include "engine/resources/resources.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"
#include "net/lobby_manager.h"

namespace {

// The map whose map images take their textures from files of their own.
constexpr const char* kTexturedMap = "5001";
// Markers ride half size on the defence map, whose streets are narrow.
constexpr const char* kSmallMarkerMap = "2001";
constexpr float kSmallMarker = 0.5f;

void Enable(const eng::Ref<eng::Camera>& camera, bool on) {
  if (camera) camera->SetEnabled(on);
}

}  // namespace

// Map "5001" with suffix "MinMapUI" gives "Environment/MinMap/5001/5001MinMapUI".
std::string MinMap::ResourcePath(const std::string& n, const std::string& suffix) {
  return std::string(kFolder) + n + "/" + n + suffix;
}

eng::Camera* MinMap::MakeCamera(const std::string& n, const std::string& suffix) {
  const std::string path = ResourcePath(n, suffix);
  auto tmpl = eng::LoadTemplate(path);
  if (!tmpl) {
    eng::Log::Error("MinMap: no camera template \"" + path + "\"; that map stays blank");
    return nullptr;
  }
  eng::Object& made = eng::Instantiate(*tmpl);
  eng::Camera* camera = made.GetComponentInChildren<eng::Camera>(true);
  if (!camera) {
    eng::Log::Error("MinMap: the template \"" + path + "\" holds no camera; that map stays blank");
    // Nothing else keeps a reference to this copy, so Clear could not find it later.
    engine().Destroy(made);
  }
  return camera;
}

void MinMap::Dress(const eng::Ref<eng::RawImage>& image, const std::string& n, const std::string& material,
                   const std::string& texture) {
  if (!image) return;
  const std::string path = ResourcePath(n, material);
  std::shared_ptr<eng::Material> mat = engine().Module<eng::RenderAssets>().LoadMaterial(path);
  if (!mat) {
    eng::Log::Error("MinMap: no material \"" + path + "\"; the map image keeps its picture");
    return;
  }
  if (n == kTexturedMap) mat->mainTextureName = ResourcePath(n, texture);
  image->texture = mat->mainTexture;
  image->textureName = mat->mainTextureName;
  // White leaves the texture untinted, whatever colour the image had before.
  image->color = eng::Color::White();
}

void MinMap::AddMarker(eng::Object& carrier, const std::string& n) {
  auto tmpl = eng::LoadTemplate(kMarker);
  if (!tmpl) {
    eng::Log::Error(std::string("MinMap: no marker template \"") + kMarker + "\"; " + carrier.name() +
                    " carries none");
    return;
  }
  // As a child of the carrier the marker moves with the player, and no update is needed here.
  eng::Object& marker = eng::Instantiate(*tmpl, &carrier.transform());
  marker.transform().SetLocalPosition({0, 0, 0});
  marker.transform().SetLocalRotation(eng::kIdentity);
  if (n == kSmallMarkerMap) marker.transform().SetLocalScale(kSmallMarker);
  markers_.emplace_back(&marker);
}

void MinMap::Clear() {
  for (const eng::Ref<eng::Object>& marker : markers_) {
    // A marker can be gone already, together with the player that carried it, hence the test.
    if (marker) engine().Destroy(*marker);
  }
  markers_.clear();
  for (eng::Ref<eng::Camera>* camera : {&minMapCamera, &bigMapCamera}) {
    // The whole copy of the camera's template (the big map's holds the map's ground).
    if (*camera) engine().Destroy((*camera)->transform().root().object());
    *camera = {};
  }
}

void MinMap::Init(UILevel* ui, const std::string& n) {
  // A second set-up replaces the first's cameras and markers.
  Clear();
  uilevel = eng::Ref<UILevel>(ui);
  minMapCamera = eng::Ref<eng::Camera>(MakeCamera(n, "MinMapCamera"));
  const bool network = FightingNetworking::Instance().isUnet;
  LobbyManager& lobby = LobbyManager::Instance();
  player = {};
  // In network play the followed player comes from the lobby alone; otherwise the tagged object
  // wins and the level's main player is the fallback. If none is found, player stays empty and
  // LateUpdate leaves the camera where it is.
  if (network) {
    if (lobby.mainGamePlayer) player = lobby.mainGamePlayer->go;
  } else if (eng::Object* tagged = engine().FindWithTag("Player")) {
    player = eng::Ref<eng::Object>(tagged);
  } else if (ui && ui->TheMainPlayer) {
    player = eng::Ref<eng::Object>(&ui->TheMainPlayer->object());
  }
  Dress(uiMinMap, n, "MinMapUI", "MinMapTexture");
  Dress(uiBigMap, n, "BigMapUI", "BigMapTexture");
  if (network) {
    // Lobby players that have an object at this moment get a marker; one whose object appears
    // later has none until Init runs again.
    for (const auto& [id, netPlayer] : lobby.netGamePlayerDic) {
      if (netPlayer && netPlayer->go) AddMarker(*netPlayer->go, n);
    }
  } else if (player) {
    AddMarker(*player, n);
  }
  bigMapCamera = eng::Ref<eng::Camera>(MakeCamera(n, "BigMapCamera"));
  if (eng::Text* name = bigMapLevelName.get()) name->SetText(Language::Instance().GetText("LevelNameText" + n));
  if (bigMap) bigMap->SetActive(false);
  bigMapOpen_ = false;
  Enable(bigMapCamera, false);
  Enable(minMapCamera, true);
  SetSmallShown(true);
  // The masks are assigned, not merged: layers added by LV1 to LV3 are lost when Init runs again,
  // so those calls belong after it.
  if (minMapCamera) minMapCamera->cullingMask = kMinMapMask;
  if (bigMapCamera) bigMapCamera->cullingMask = kBigMapMask;
  eng::Log::Info("Mini-map " + n + ": " + std::to_string(markers_.size()) + " markers");
}

void MinMap::SetSmallShown(bool shown) {
  eng::Object* small = smallMap.get();
  if (!small && uiMinMap) small = &uiMinMap->object();
  if (small) small->SetActive(shown);
}

void MinMap::OpenOrCloseBigMap() {
  if (bigMapOpen_) {
    CloseBigMap();
    return;
  }
  AudioMgr::Instance().PlayUISound(kOpenSound, 0);
  SetSmallShown(false);
  Enable(minMapCamera, false);
  Enable(bigMapCamera, true);
  if (bigMap) bigMap->SetActive(true);
  bigMapOpen_ = true;
  // Close sends the same event with true; a new way of closing the big map has to go through it,
  // or the false sent here stays in force.
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, false);
  eng::Log::Info("Big map opened");
}

// Also runs in full when the big map is already closed: the small view is set up again and the
// event is sent. Only the log line depends on wasOpen.
void MinMap::Close(bool sound) {
  if (sound) AudioMgr::Instance().PlayUISound(kCloseSound, 0);
  const bool wasOpen = bigMapOpen_;
  if (bigMap) bigMap->SetActive(false);
  Enable(bigMapCamera, false);
  Enable(minMapCamera, true);
  SetSmallShown(true);
  bigMapOpen_ = false;
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, true);
  if (wasOpen) eng::Log::Info("Big map closed");
}

void MinMap::CloseBigMap() { Close(true); }
void MinMap::CloseBigMapNoSound() { Close(false); }

void MinMap::LV1() {
  if (minMapCamera) minMapCamera->cullingMask |= 1 << 19;
  if (bigMapCamera) bigMapCamera->cullingMask |= 1 << 19;
}

void MinMap::LV2() {
  // Layer 20 is drawn from the set-up on: nothing more shows.
  if (minMapCamera) minMapCamera->cullingMask |= 1 << 20;
  if (bigMapCamera) bigMapCamera->cullingMask |= 1 << 20;
}

void MinMap::LV3() {
  if (bigMapCamera) bigMapCamera->cullingMask |= 1 << 27;
}

void MinMap::OnBeginDrag(const eng::PointerEventData& eventData) {
  // Decided once per drag and held to its end. If the big map opens halfway, the drag is still
  // forwarded, so listeners that got the begin also get the end and inDrag is reset.
  forwarding_ = !bigMapOpen_;
  if (forwarding_) LookDragForwarder::OnBeginDrag(eventData);
}

void MinMap::OnDrag(const eng::PointerEventData& eventData) {
  if (forwarding_) LookDragForwarder::OnDrag(eventData);
}

void MinMap::OnEndDrag(const eng::PointerEventData& eventData) {
  if (forwarding_) LookDragForwarder::OnEndDrag(eventData);
  forwarding_ = false;
}

void MinMap::LateUpdate() {
  eng::Object* followed = player.get();
  eng::Camera* camera = minMapCamera.get();
  if (!followed || !camera) return;
  const eng::Vector3 at = followed->transform().position();
  eng::Transform& eye = camera->transform();
  // Only x and z follow. With the player at (12, 1, -4) and the camera at height 50, the camera
  // goes to (12, 50, -4).
  eye.SetPosition({at.x, eye.position().y, at.z});
}

void MinMap::OnDestroy() { Clear(); }
