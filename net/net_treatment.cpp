/*
 * Runs a role's revive zone: while another player who is not down stands inside, a ring on the HUD
 * fills, and once it is full the server raises the revive event and the zone hides itself. Init
 * comes first, giving the zone its role and its ring. The trigger callbacks keep netGamePlayerDic,
 * the players inside by net id, and the first to enter becomes roleTarget. Update advances the
 * time only while roleTarget is set, and passes the ring on when that player goes down.
 */
#include "net/net_treatment.h"

#include <iterator>
#include <string>

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "app/data/language.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"

namespace {

void SetShown(const eng::Ref<eng::Object>& part, bool on) {
  if (eng::Object* o = part.get()) o->SetActive(on);
}

}  // namespace

// When the level root or the template is missing, the ring references stay empty. The helpers that
// use them test for that, so the zone still counts time and revives without a ring.
void NetTreatment::Init(RoleBase& role) {
  baseRole = &role;
  offect = {0, 5, 0};
  nowTime = 0;
  const eng::Ref<UILevel> root = UILevel::instance();
  eng::Transform* holder = root ? root->transform().Find("SupplyUI") : nullptr;
  const auto tmpl = holder ? eng::LoadTemplate(kRingTemplate) : nullptr;
  if (!tmpl) {
    eng::Log::Error(std::string("NetTreatment: ") +
                    (holder ? std::string("the template \"") + kRingTemplate + "\" is missing"
                            : "no level root with \"SupplyUI\" to hold the ring") +
                    "; the revive zone shows no ring");
    return;
  }
  eng::Object& ring = eng::Instantiate(*tmpl, holder);
  Cd = &ring;
  rect = ring.GetComponent<eng::RectTransform>();
  if (eng::Transform* caption = ring.transform().Find("Text")) OpenText = caption->object().GetComponent<eng::Text>();
  if (eng::Text* text = OpenText.get()) text->SetText(Language::Instance().GetText("NetUI_Treatment"));
  if (eng::Transform* fill = ring.transform().Find("Image/ImageAmo")) cdImage = fill->object().GetComponent<eng::Image>();
  ShowRing(false);
}

void NetTreatment::OnDestroy() {
  // The ring lives under the HUD, not under the zone.
  if (eng::Object* ring = Cd.get()) eng::Destroy(*ring);
}

void NetTreatment::Show() { ShowEffects(true, true); }

void NetTreatment::RoleRevive() {
  // The timer itself has no host test, so a client's zone can get here too; stopping it leaves the
  // event to the server.
  if (!FightingNetworking::Instance().isServer) return;
  RoleBase* role = baseRole.get();
  if (!role) return;
  KvEventCenter::Instance().SendEvent(ev::net_Treatment, role->_netId);
}

void NetTreatment::eh_Show(eng::Ref<eng::Object> go) {
  nowTime = 0;
  roleTarget = go;
  PlaceRing();
  ShowRing(true);
}

void NetTreatment::eh_Close() {
  nowTime = 0;
  ShowRing(false);
  roleTarget = nullptr;
  SetFill(0);
}

// The tag is tested on the collider's own object, while the role may sit on a parent. The zone's
// own role is refused, so it cannot revive itself, and so is a role that is down.
RoleBase* NetTreatment::Reviver(eng::Collider& other) const {
  if (!other.object().CompareTag("Player")) return nullptr;
  RoleBase* role = other.object().GetComponentInParent<RoleBase>();
  if (!role || role == baseRole.get() || role->netDie) return nullptr;
  return role;
}

void NetTreatment::OnTriggerEnter(eng::Collider& other) {
  RoleBase* role = Reviver(other);
  if (!role) return;
  // Only the first player in starts the ring. Later ones are just recorded, so their arrival does
  // not set the time back to 0.
  if (netGamePlayerDic.empty()) {
    if (!roleTarget) roleTarget = &other.object();
    ShowEffects(false, true);
    eh_Show(roleTarget);
  }
  netGamePlayerDic.try_emplace(role->_netId, &other);
}

void NetTreatment::OnTriggerExit(eng::Collider& other) {
  RoleBase* role = Reviver(other);
  if (!role) return;
  netGamePlayerDic.erase(role->_netId);
  // While somebody is still inside, the ring and the time reached are left alone.
  if (!netGamePlayerDic.empty()) return;
  ShowEffects(true, true);
  eh_Close();
}

void NetTreatment::Update() { TreatmentIng(); }

void NetTreatment::TreatmentIng() {
  if (roleTarget) {
    PlaceRing();
    nowTime += eng::Time::deltaTime();
    SetFill(nowTime / maxTime);
    if (nowTime > maxTime) {
      // All state is cleared before the zone is switched off, because it can be shown again. An
      // entry left in netGamePlayerDic would make the next player to enter look like a second one,
      // and the ring would not start.
      nowTime = 0;
      ShowRing(false);
      netGamePlayerDic.clear();
      RoleRevive();
      SetFill(0);
      roleTarget = nullptr;
      object().SetActive(false);
      return;
    }
  }
  if (!roleTarget) return;
  RoleBase* target = roleTarget->GetComponentInParent<RoleBase>();
  if (target && !target->netDie) return;
  // The reviver went down: the last one still inside carries the ring on.
  roleTarget = nullptr;
  // The fallen player has to leave the dictionary before the search below, or it could be chosen
  // again. nowTime is not touched, so a ring that was half full goes on from half.
  if (target) netGamePlayerDic.erase(target->_netId);
  if (!netGamePlayerDic.empty()) {
    const eng::Ref<eng::Collider>& last = std::prev(netGamePlayerDic.end())->second;
    if (last) roleTarget = &last->object();
  }
  if (roleTarget) return;
  // Nobody is left to carry on, so the zone returns to its waiting look and the progress is lost,
  // as when the last player walks out.
  ShowEffects(true, true);
  eh_Close();
}

void NetTreatment::ShowEffects(bool noReviver, bool open) {
  SetShown(effect, noReviver);
  SetShown(effect2, open);
}

void NetTreatment::PlaceRing() {
  eng::RectTransform* r = rect.get();
  eng::Camera* camera = eng::Camera::main();
  // The ring is a HUD object, so it must be projected again each frame to stay over the zone as
  // the camera moves. With the offset from Init, a zone at (2, 0, 3) projects the point (2, 5, 3).
  if (r && camera) r->transform().SetPosition(camera->WorldToScreenPoint(transform().position() + offect));
}

void NetTreatment::SetFill(float fill) {
  if (eng::Image* image = cdImage.get()) image->SetFillAmount(fill);
}

void NetTreatment::ShowRing(bool on) { SetShown(Cd, on); }
