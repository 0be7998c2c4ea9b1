/*
 * Runs a vending machine's trigger and light. Init must come first, since it stores the manager
 * and the material the other methods rely on; until then the trigger and the light do nothing.
 * Trigger events are filtered down to the local player and passed to the manager, which in turn
 * calls OpenLight and CloseLight.
 */
#include "level/auto_mat.h"

#include <string>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/data/language.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "level/auto_mat_manager.h"

void AutoMat::Init(AutoMatManager& owner) {
  atm = &owner;
  eng::Renderer* light = lightGo ? lightGo->GetComponent<eng::Renderer>() : nullptr;
  if (light) {
    mat = light->sharedMaterial();
  } else {
    eng::Log::Error("AutoMat on \"" + object().name() + "\": lightGo has no renderer; the machine stays unlit");
  }
  if (!teachText) return;
  const bool teach = DataCenter::Instance().m_UserArgs.levelXmlName == "F10011";
  if (teach) teachText->text = Language::Instance().GetText("FilmAsk");
  teachText->object().SetActive(teach);
}

bool AutoMat::IsLocalPlayer(eng::Collider& other) const {
  if (!other.CompareTag("Player")) return false;
  // A team-mate at the machine is not this device's player.
  const RoleBase* role = other.GetComponentInParent<RoleBase>();
  // A player collider without a role above it counts as local in single play only; in network play
  // nothing would tell whose it is.
  return role ? role->IsLocalRole() : !FightingNetworking::Instance().isUnet;
}

void AutoMat::OnTriggerEnter(eng::Collider& other) {
  if (IsLocalPlayer(other) && atm) atm->ShowBuyButton(&object());
}

void AutoMat::OnTriggerExit(eng::Collider& other) {
  // The same filter as on entry, so a team-mate walking away does not close the button the local
  // player is using.
  if (IsLocalPlayer(other) && atm) atm->CloseBuyButton();
}

void AutoMat::OpenLight() { TweenLight(eng::Color::White()); }
void AutoMat::CloseLight() { TweenLight(endColor); }

void AutoMat::TweenLight(eng::Color to) {
  if (!mat) return;
  // A light still on its way the other way would write last and win.
  eng::tween::Kill(*this);
  // The tween callbacks hold their own share of the material, so it stays alive for as long as
  // they do.
  const std::shared_ptr<eng::Material> shared = mat;
  for (const char* property : {"_Color", "_RimColor"}) {
    eng::tween::To<eng::Color>(
        *this, [shared, property] { return shared->GetColor(property); },
        [shared, property](eng::Color c) { shared->SetColor(property, c); }, to, kLightSeconds);
  }
}
