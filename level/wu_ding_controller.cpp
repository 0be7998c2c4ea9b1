/*
 * Hides a building's roof when a collider tagged Player enters the volume and shows it again on
 * leaving. Entering starts the timed CloseObj, and leaving goes through Open, which cancels a
 * close still waiting. Offline, each entry and exit acts directly. In network play
 * netGamePlayerDic decides: an entry closes the roof only while the map is empty, and an exit
 * opens it only once the map is empty again.
 */
#include "level/wu_ding_controller.h"

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "engine/base/log.h"

namespace {
void Fire(eng::Object* part, const char* trigger) {
  if (!part) return;
  if (eng::Animator* animator = part->GetComponent<eng::Animator>()) animator->SetTrigger(trigger);
}
}  // namespace

void WuDingController::Awake() {
  if (wuding) ani = wuding->GetComponent<eng::Animator>();
}

void WuDingController::OnTriggerEnter(eng::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (!FightingNetworking::Instance().isUnet) {
    StartSequence(CloseObj());
    return;
  }
  // Tested before the player is added: with one player already inside, a second entry starts no
  // further close.
  if (netGamePlayerDic.empty()) StartSequence(CloseObj());
  const RoleBase* role = other.GetComponentInParent<RoleBase>();
  if (!role) {
    eng::Log::Warning("WuDingController: \"" + other.object().name() + "\" is tagged Player but carries no role");
    return;
  }
  // The map holds one entry per role id; try_emplace leaves an existing one as it is.
  netGamePlayerDic.try_emplace(role->roleNetworkId(), &other);
}

void WuDingController::OnTriggerExit(eng::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (FightingNetworking::Instance().isUnet) {
    if (const RoleBase* role = other.GetComponentInParent<RoleBase>()) netGamePlayerDic.erase(role->roleNetworkId());
    if (!netGamePlayerDic.empty()) return;
  }
  Open();
}

eng::Sequence WuDingController::CloseObj() {
  if (wudingType == 1) {
    for (const eng::Ref<eng::Object>& part : wudings) Fire(part.get(), "Close");
    // The object stays active during the wait, since hiding it at once would cut the Close
    // animation off.
    co_await eng::Seconds(kCloseSeconds);
    for (const eng::Ref<eng::Object>& part : wudings) {
      if (part) part->SetActive(false);
    }
  } else {
    if (ani) ani->SetTrigger("Close");
    co_await eng::Seconds(kCloseSeconds);
    if (wuding) wuding->SetActive(false);
  }
}

void WuDingController::Open() {
  // Nobody is inside any more: a close still waiting would hide the roof
  // over an empty building.
  StopAllSequences();
  if (wudingType == 1) {
    for (const eng::Ref<eng::Object>& part : wudings) {
      if (!part) continue;
      // The part is made active before the trigger is set, so the animation starts on a visible
      // object.
      part->SetActive(true);
      Fire(part.get(), "Open");
    }
  } else if (wuding) {
    wuding->SetActive(true);
    if (ani) ani->SetTrigger("Open");
  }
}
