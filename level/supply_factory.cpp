/*
 * Runs the airdrops from one set of reused crates, where an inactive crate counts as free. In
 * single play or on the host, AirdropSuply filters the areas, draws one, has it place a crate and
 * sends out the area name and point index. A client repeats the drop in NetAirdropSuply, and later
 * messages find the crate again by its area and point names. Init has to run first: it makes the
 * crates, binds the areas and resets the count that SupplyBronPoit::Place raises.
 */
#include "level/supply_factory.h"

#include <memory>
#include <vector>
#include <string>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "hud/messag_info_params.h"
#include "hud/ui_level.h"
#include "level/distinct_draw.h"
#include "level/supply.h"
#include "level/supply_bron_poit.h"
#include "net/lobby_manager.h"

namespace {

bool IsHost() { return FightingNetworking::Instance().isServer; }


// Single play finds the player by tag. Network play prefers the lobby's own entry and falls back
// to MainRole while that entry has no object. The result can be null, so callers must check it.
eng::Object* LocalPlayer(eng::Engine& engine) {
  if (!SupplyFactory::NetPlay()) return engine.FindWithTag("Player");
  const auto& mine = LobbyManager::Instance().mainGamePlayer;
  if (mine && mine->go) return mine->go.get();
  return FightingNetworking::Instance().MainRole.get();
}

}  // namespace

bool SupplyFactory::NetPlay() { return FightingNetworking::Instance().isUnet; }

int SupplyFactory::MatchPlayers() {
  return NetPlay() ? static_cast<int>(LobbyManager::Instance().netGamePlayerDic.size()) : 0;
}

void SupplyFactory::Init(UILevel* ui) {
  uilevel = ui;
  player = LocalPlayer(engine());
  // Crates are made and initialised when there are none yet; a later Init keeps the existing ones.
  if (suplys.empty()) {
    auto tmpl = eng::LoadTemplate(kCrateTemplate);
    if (!tmpl) {
      eng::Log::Error(std::string("SupplyFactory: no crate template \"") + kCrateTemplate + "\"; no airdrops");
    } else {
      for (int i = 0; i < kCrates; ++i) {
        eng::Object& go = eng::Instantiate(*tmpl, &transform());
        Supply* crate = go.GetComponent<Supply>();
        if (!crate) {
          eng::Log::Error(std::string("SupplyFactory: \"") + kCrateTemplate + "\" carries no Supply; no airdrops");
          engine().Destroy(go);
          // Every copy comes from the same template, so one without a Supply means the rest would
          // lack it too.
          break;
        }
        suplys.emplace_back(crate);
      }
    }
    for (const eng::Ref<Supply>& crate : suplys) {
      crate->Init(this);
      // Inactive is what FreeCrate takes for free, so each new crate starts out available.
      crate->object().SetActive(false);
    }
  }
  for (std::size_t i = 0; i < spbps.size(); ++i) {
    SupplyBronPoit* area = spbps[i].get();
    if (!area) {
      eng::Log::Error("SupplyFactory: drop area " + std::to_string(i) + " is missing");
      continue;
    }
    // Removing empty entries moves later points down: if point 1 of four is missing, the old index
    // 2 becomes 1. Drawn and received indices count in this shortened list, so host and clients
    // need the same points in the same order.
    const std::size_t missing = std::erase_if(area->points, [](const eng::Ref<eng::Transform>& p) { return !p; });
    if (missing > 0) {
      eng::Log::Error("SupplyFactory: drop area \"" + area->object().name() + "\" lacks " + std::to_string(missing) +
                      " of its drop points; they are left out");
    }
    if (area->points.empty()) eng::Log::Error("SupplyFactory: drop area \"" + area->object().name() + "\" has no drop points; it takes no crate");
    area->Init(this);
  }
  currectSupplyNumber = 0;
  lastPoint.reset();
}

// Answers from the count alone: single play asks for no crate out, one or two network players for
// fewer than 3, three or four for fewer than 4, and other match sizes for none. AirdropSuply
// applies its own cap afterwards.
bool SupplyFactory::isDrop() const {
  if (!NetPlay()) return currectSupplyNumber == 0;
  const int players = MatchPlayers();
  if (players == 1 || players == 2) return currectSupplyNumber < 3;
  if (players == 3 || players == 4) return currectSupplyNumber < 4;
  return currectSupplyNumber == 0;
}

// Filters the areas by cheap checks first and the physics query last. Without a player there is
// nothing to measure from and the list is empty.
std::vector<SupplyBronPoit*> SupplyFactory::Candidates(int filedTime, bool nearAirdropSuply) const {
  std::vector<SupplyBronPoit*> found;
  if (!player) return found;
  const eng::Vector3 from = player->transform().position();
  const int enemies = engine().tagsAndLayers().GetMask({"L_Enemy"});
  for (const eng::Ref<SupplyBronPoit>& ref : spbps) {
    SupplyBronPoit* area = ref.get();
    if (!area || area->points.empty() || area->isUse) continue;
    const eng::Vector3 at = area->transform().position();
    const float d = eng::Distance(from, at);
    // Near mode keeps distances from 100 to 250, normal mode 250 and up. An area 180 away
    // qualifies in near mode alone; one at exactly 250 passes both.
    if (nearAirdropSuply ? (d < kNearMin || d > kFarDrop) : d < kFarDrop) continue;
    // The first drop after Init has no lastPoint, so it skips both the spacing and the crowd test.
    // The spacing applies in near mode too.
    if (lastPoint) {
      if (eng::Distance(lastPoint->position(), at) < kFarDrop) continue;
      // With 0, 1 or 2 failed hours the crowd is required; from 3 on it is waived, so a lack of
      // enemies cannot hold drops back for good.
      if (filedTime < kCrowdPatience) {
        // Counts colliders, not enemies: one enemy with three colliders in reach adds three. A
        // mask of 0 gives a crowd of 0, which rules the area out.
        const std::size_t crowd = enemies == 0 ? 0 : eng::Physics::OverlapSphere(at, kCrowdReach, enemies).size();
        if (crowd < static_cast<std::size_t>(kCrowdColliders)) continue;
      }
    }
    found.push_back(area);
  }
  return found;
}

Supply* SupplyFactory::FreeCrate() const {
  for (const eng::Ref<Supply>& crate : suplys) {
    // Reads the crate's own active flag, so a crate under a switched-off parent is not mistaken
    // for a free one.
    if (crate && !crate->object().activeSelf()) return crate.get();
  }
  return nullptr;
}

// Each refusal returns before any state changes apart from the player lookup, so a failed attempt
// can simply be repeated later. Network clients are turned away at once; their drops come from the
// host.
bool SupplyFactory::AirdropSuply(int filedTime, bool nearAirdropSuply) {
  if (NetPlay() && !IsHost()) return false;
  // Three crates may be out with three or four network players, two in any other case, single play
  // included.
  const int cap = NetPlay() && (MatchPlayers() == 3 || MatchPlayers() == 4) ? 3 : 2;
  const std::string attempt = " (failed hours " + std::to_string(filedTime) + (nearAirdropSuply ? ", near" : "") + ")";
  if (currectSupplyNumber >= cap) {
    eng::Log::Info("Airdrop: none, " + std::to_string(currectSupplyNumber) + " crates already out" + attempt);
    return false;
  }
  // The player may not have existed yet when Init ran, or may be gone since, so the lookup is
  // repeated here.
  if (!player) player = LocalPlayer(engine());
  if (!player) {
    eng::Log::Info("Airdrop: none, no local player to measure from" + attempt);
    return false;
  }
  const std::vector<SupplyBronPoit*> areas = Candidates(filedTime, nearAirdropSuply);
  if (areas.empty()) {
    eng::Log::Info("Airdrop: none, no drop area qualifies" + attempt);
    return false;
  }
  // Opened crates that still stand are not free: with all three out the
  // attempt fails and the last drop area stays where it was.
  Supply* crate = FreeCrate();
  if (!crate) {
    eng::Log::Info("Airdrop: none, no crate free" + attempt);
    return false;
  }
  SupplyBronPoit* area = areas[static_cast<std::size_t>(KvRandomUtil::Instance().Range(0, static_cast<int>(areas.size())))];
  lastPoint = area->transform();
  const int index = area->AirdropSuply(*crate);
  // Sends the index the area actually drew, so clients place their crate at the same point instead
  // of drawing again.
  NetSendAirdropSuply(area->object().name(), index);
  eng::Log::Info("Airdrop: crate dropped in area " + area->object().name() + " at drop point " + std::to_string(index) + attempt);
  return true;
}

void SupplyFactory::NetSendAirdropSuply(const std::string& areaName, int index) {
  if (!NetPlay() || !IsHost()) return;
  KvEventCenter::Instance().SendEvent(ev::net_AirdropSuply, areaName, index);
}

// Areas are matched by object name, so the names must agree between host and clients and be
// unique: with duplicates the first in spbps wins.
SupplyBronPoit* SupplyFactory::AreaNamed(const std::string& areaName) const {
  if (!IsPlainChildName(areaName)) {
    eng::Log::Error("SupplyFactory: \"" + areaName + "\" is not a drop area name; message dropped");
    return nullptr;
  }
  for (const eng::Ref<SupplyBronPoit>& area : spbps) {
    if (area && area->object().name() == areaName) return area.get();
  }
  eng::Log::Error("SupplyFactory: no drop area \"" + areaName + "\"; message dropped");
  return nullptr;
}

void SupplyFactory::NetAirdropSuply(const std::string& areaName, int index) {
  SupplyBronPoit* area = AreaNamed(areaName);
  if (!area) return;
  // Place indexes points without a check, so the host's index is tested here. The negative test
  // comes first because -1 cast to size_t would be a huge number.
  if (index < 0 || static_cast<std::size_t>(index) >= area->points.size() || !area->points[static_cast<std::size_t>(index)]) {
    eng::Log::Error("SupplyFactory: drop area \"" + areaName + "\" has no drop point " + std::to_string(index) +
                    "; message dropped");
    return;
  }
  // This need not be the same crate object the host used, because later messages identify a crate
  // by where it stands.
  Supply* crate = FreeCrate();
  if (!crate) {
    eng::Log::Warning("SupplyFactory: the host dropped a crate in \"" + areaName + "\" but every crate is out here");
    return;
  }
  area->NetAirdropSuply(*crate, index);
  eng::Log::Info("Airdrop: crate dropped in area " + areaName + " at drop point " + std::to_string(index) + " (host)");
}

// Walks from area name to point name to the point's first child, the spot where
// SupplyBronPoit::Place attaches a crate.
Supply* SupplyFactory::FindCrate(const std::string& areaName, const std::string& pointName) const {
  SupplyBronPoit* area = AreaNamed(areaName);
  if (!area) return nullptr;
  if (!IsPlainChildName(pointName)) {
    eng::Log::Error("SupplyFactory: \"" + pointName + "\" is not a drop point name; message dropped");
    return nullptr;
  }
  for (const eng::Ref<eng::Transform>& point : area->points) {
    if (!point || point->object().name() != pointName) continue;
    if (point->childCount() > 0) {
      if (Supply* crate = point->GetChild(0).object().GetComponent<Supply>()) return crate;
    }
    // The search ends at the first point with this name, even if no crate hangs there, and falls
    // through to the error.
    break;
  }
  eng::Log::Error("SupplyFactory: no crate at " + areaName + "/" + pointName + "; message dropped");
  return nullptr;
}

void SupplyFactory::NetSurOpenSupply(const std::string& areaName, const std::string& pointName) {
  if (Supply* crate = FindCrate(areaName, pointName)) crate->NetOpen();
}

void SupplyFactory::NetSurInstProp(const std::string& areaName, const std::string& pointName, propType type, int netId,
                                   eng::Vector3 position) {
  Supply* crate = FindCrate(areaName, pointName);
  if (!crate) return;
  // FindCrate ignores the active state, so a crate that was put away but still hangs under its
  // point is refused here.
  if (!crate->object().activeInHierarchy()) {
    eng::Log::Error("SupplyFactory: the crate at " + areaName + "/" + pointName + " is not out; pick-up dropped");
    return;
  }
  crate->StartSequence(crate->NetInstProp(type, netId, position));
}

// Shows the message and changes no item counts. Ammunition gets its own white text without a
// number; the other listed kinds share a green " + 1". Unlisted kinds return early, so text is set
// whenever the last event is sent.
void SupplyFactory::UseProp(propType type, const eng::Ref<eng::Transform>& at) {
  const char* text = nullptr;
  switch (type) {
    case propType::Food: text = "EatFoodText"; break;
    case propType::Battery: text = "BatteryText"; break;
    case propType::Drink: text = "DrinkText"; break;
    case propType::Grenade: text = "GrenadeText"; break;
    case propType::Drug: text = "DrugText"; break;
    case propType::Ammo:
      KvEventCenter::Instance().SendEvent(
          ev::ShowMessage_0o, std::make_shared<MessagInfoParams>(at, "AmmoMax", "", 2.0f, eng::Color{1, 1, 1, 1}, 1));
      return;
    default: return;
  }
  KvEventCenter::Instance().SendEvent(
      ev::ShowMessage2_0o, std::make_shared<MessagInfoParams>(at, text, " + 1", 1.5f, eng::Color{0, 1, 0, 1}, 1));
}
