/*
 * Chooses the spots for the vending machines, builds a machine at each usable one and stands
 * between the machines and the level root. Init does the placing and has to run before the other
 * calls have any effect on lights or button. Light calls go to the first machine alone, because
 * the machines share a material, and they also send the matching sound event.
 */
#include "level/auto_mat_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "hud/ui_level.h"
#include "level/auto_mat.h"
#include "level/distinct_draw.h"

// The network case comes first and returns all spots without a draw, so peers with the same spot
// list do not end up with different machines.
std::vector<eng::Ref<eng::Object>> AutoMatManager::RandomPoint() {
  if (FightingNetworking::Instance().isUnet) return points;
  std::vector<eng::Ref<eng::Object>> chosen;
  if (points.empty()) return chosen;
  chosen.push_back(points.front());
  if (points.size() == 1) return chosen;
  if (isFilm) {
    chosen.insert(chosen.end(), points.begin() + 1, points.end());
    return chosen;
  }
  // Spot 0 is in; at most five more, drawn from the spots not yet chosen.
  std::vector<std::size_t> left;
  // Spot 0 is left out of the pool because it is already chosen. With nine spots the pool holds 1
  // to 8, five are drawn, and six machines result.
  for (std::size_t i = 1; i < points.size(); ++i) left.push_back(i);
  for (std::size_t i : DrawDistinct(std::move(left), static_cast<std::size_t>(kMaxMachines) - 1,
                                    [](int n) { return KvRandomUtil::Instance().Range(0, n); })) {
    chosen.push_back(points[i]);
  }
  return chosen;
}

void AutoMatManager::Init(UILevel* ui) {
  uiLevel = ui;
  autoMats.clear();
  machines.clear();
  randomPoints = RandomPoint();
  if (randomPoints.empty()) {
    eng::Log::Error("AutoMatManager on \"" + object().name() + "\": no spots; no vending machine is placed");
    return;
  }
  const std::shared_ptr<const eng::ObjectTemplate> tmpl = eng::LoadTemplate(kMachineTemplate);
  if (!tmpl) return;  // logged by the resources
  const bool boss = DataCenter::Instance().m_GameArgs.Mode == GameMode::BossChallenge;
  for (const eng::Ref<eng::Object>& spot : randomPoints) {
    if (!spot) {
      eng::Log::Error("AutoMatManager on \"" + object().name() + "\": a spot is gone; left out");
      continue;
    }
    eng::Object& made = eng::Instantiate(*tmpl, &spot->transform());
    // The machine is a child of its spot; clearing the local offset and turn makes it stand
    // exactly as the spot does, whatever the template holds.
    made.transform().SetLocalPosition(eng::vec3::zero);
    made.transform().SetLocalRotation(eng::kIdentity);
    AutoMat* machine = made.GetComponent<AutoMat>();
    if (!machine) {
      eng::Log::Error(std::string("AutoMatManager: the template \"") + kMachineTemplate + "\" has no AutoMat");
      engine().Destroy(made);
      // The same template serves the remaining spots, so they would fail in the same way; the loop
      // ends here rather than repeating the error.
      return;
    }
    machine->Init(*this);
    if (boss) made.SetActive(false);
    autoMats.emplace_back(&made.transform());
    machines.emplace_back(machine);
  }
  // One tween is enough for the shared material; a tween per machine would only write the same
  // values again.
  if (!machines.empty()) machines.front()->OpenLight();
  eng::Log::Info("Vending machines placed: " + std::to_string(machines.size()) + " of " +
                 std::to_string(points.size()) + " spots" + (boss ? ", hidden" : ""));
}

void AutoMatManager::ShowBuyButton(eng::Object* machine) {
  if (uiLevel) uiLevel->ShowBuyButton(machine);
}

void AutoMatManager::CloseBuyButton() {
  if (uiLevel) uiLevel->CloseBugButton();
}

void AutoMatManager::OpenAllAmLight() {
  // The list may be empty or its first machine gone; the light is then skipped, but the sound
  // event still goes out.
  if (!machines.empty() && machines.front()) machines.front()->OpenLight();
  KvEventCenter::Instance().SendEvent(ev::Eax_OpenAutoMatSound);
}

void AutoMatManager::CloseAllAmLight() {
  if (!machines.empty() && machines.front()) machines.front()->CloseLight();
  KvEventCenter::Instance().SendEvent(ev::Eax_CloseAutoMatSound);
}
