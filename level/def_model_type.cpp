/*
 * Builds the defence yard and drives its parts during play. Init sets up the ammo station and the
 * crates, makes the towers and loads their sounds; after that StartWave and the tower upgrades are
 * passed on to those parts. In network play a list of crates replaces the single one, and the Net
 * methods repeat on this device what the host reports, finding the tower by the name of its point
 * and the crate by its index. A report that names nothing present is logged and dropped.
 */
#include "level/def_model_type.h"

#include <string>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "effects/eax_manager.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "level/def_ammo.h"
#include "level/def_supply.h"
#include "level/def_tower.h"
#include "level/defence_looks.h"
#include "level/distinct_draw.h"
#include "level/enemy_mgr.h"
#include "level/ui_def_model_type.h"
#include "net/lobby_manager.h"

namespace {

constexpr const char* kTowerTemplate = "Environment/Tower";
constexpr int kSoundVariants = 3;

}  // namespace

// Gives null when no object carries the tag or the tagged one has no DefModelType, so callers must
// test the result.
DefModelType* DefModelType::Find() {
  eng::Object* root = eng::Engine::Current().FindWithTag("T_DefMode");
  return root ? root->GetComponent<DefModelType>() : nullptr;
}

// --- Set-up --------------------------------------------------------------------

void DefModelType::Init(UIDefModelType* ui1) {
  uidef = ui1;
  if (DefAmmo* station = ammo.get()) {
    station->Init(ui1);
  } else {
    eng::Log::Error("DefModelType: \"" + object().name() + "\" has no ammo station");
  }
  if (defence::Network()) {
    for (const eng::Ref<DefSupply>& crate : supplyList) {
      if (crate) crate->Init(ui1);
    }
  } else if (DefSupply* crate = supply.get()) {
    crate->Init(ui1);
  } else {
    eng::Log::Error("DefModelType: \"" + object().name() + "\" has no supply crate");
  }
  MakeTowers(ui1);
  if (eng::Object* eaxObject = engine().FindWithTag("T_Eax")) eax = eaxObject->GetComponent<EaxManager>();
  if (EaxManager* sounds = eax.get()) sounds->InitDefModel(*this);
  if (defence::Network()) {
    // In network play several players may be present, so the local one is taken from the lobby
    // rather than by tag. PlaySound measures its hearing distance from this player and stays
    // silent when none was found.
    const auto& mine = LobbyManager::Instance().mainGamePlayer;
    if (mine && mine->go) player = &mine->go->transform();
  } else if (eng::Object* p = engine().FindWithTag("Player")) {
    player = &p->transform();
  }
  MakeSounds();
}

void DefModelType::MakeTowers(UIDefModelType* ui1) {
  towers.clear();
  // Too few points is reported but does not stop the set-up; the points that exist still get their
  // towers.
  if (towerPoint.size() < kMinTowerPoints) {
    eng::Log::Error("DefModelType: \"" + object().name() + "\" has " + std::to_string(towerPoint.size()) +
                    " tower points, fewer than 3; only those get a tower");
  }
  const std::shared_ptr<const eng::ObjectTemplate> tmpl = eng::LoadTemplate(kTowerTemplate);
  if (!tmpl) {
    eng::Log::Error(std::string("DefModelType: the tower template \"") + kTowerTemplate + "\" is missing; no towers");
    return;
  }
  for (std::size_t i = 0; i < towerPoint.size(); ++i) {
    eng::Transform* point = towerPoint[i].get();
    // An empty point is skipped without closing the gap, so a tower's number is its place in
    // towerPoint, not in towers.
    if (!point) continue;
    eng::Object& go = eng::Instantiate(*tmpl, point);
    DefTower* tower = go.GetComponent<DefTower>();
    if (!tower) {
      eng::Log::Error(std::string("DefModelType: \"") + kTowerTemplate + "\" carries no DefTower");
      eng::Destroy(go);
      return;
    }
    // The last argument is true only for the first tower made, because the list is still empty
    // then. If point 0 is missing, the tower at point 1 gets the number 1 and true. The tower must
    // therefore be added to the list after this call.
    tower->Init(ui1, static_cast<int>(i), this, towers.empty());
    towers.emplace_back(tower);
  }
}

// Gives an empty reference when the template is missing or carries no audio source. The sound
// object hangs under this one, and PlaySound moves it to where it is needed.
eng::Ref<eng::AudioSource> DefModelType::MakeSound(const std::string& id) {
  const std::string path = std::string(Consts::P_EaxAudio) + id;
  const std::shared_ptr<const eng::ObjectTemplate> tmpl = eng::LoadTemplate(path);
  if (!tmpl) {
    eng::Log::Error("DefModelType: the sound \"" + path + "\" is missing; it stays silent");
    return {};
  }
  eng::Object& go = eng::Instantiate(*tmpl, &transform());
  eng::AudioSource* source = go.GetComponent<eng::AudioSource>();
  if (!source) eng::Log::Error("DefModelType: the sound \"" + path + "\" carries no audio source");
  return source;
}

void DefModelType::MakeSounds() {
  TowerAttackS.clear();
  TowerHitS.clear();
  towerBreakS = MakeSound("SFX_Tower_Break_pfb ");
  for (int i = 1; i <= kSoundVariants; ++i) {
    // A failed sound still takes its slot as an empty reference, so the lists keep three entries
    // and a draw of that variant is simply silent. For i = 1 the name is
    // "SFX_Tower_Attack_01_pfb".
    TowerAttackS.push_back(MakeSound("SFX_Tower_Attack_0" + std::to_string(i) + "_pfb"));
    TowerHitS.push_back(MakeSound("SFX_Tower_Hit_0" + std::to_string(i) + "_pfb"));
  }
}

// --- Play ------------------------------------------------------------------------

void DefModelType::StartWave() {
  if (DefAmmo* station = ammo.get()) station->StartWave();
  if (defence::Network()) {
    for (const eng::Ref<DefSupply>& crate : supplyList) {
      if (crate) crate->StartWave();
    }
  } else if (DefSupply* crate = supply.get()) {
    crate->StartWave();
  }
}

void DefModelType::AddTowerLv(int a) {
  // Levels outside 1 to 3 are ignored; the three tests below then pick one upgrade for the towers.
  if (a < 1 || a > 3) return;
  for (const eng::Ref<DefTower>& t : towers) {
    if (!t) continue;
    if (a == 1) t->Lv1();
    if (a == 2) t->Lv2();
    if (a == 3) t->Lv3();
  }
}

void DefModelType::AddTowerTimes() {
  for (const eng::Ref<DefTower>& t : towers) {
    if (t) t->TowerAddTimes();
  }
  // Without towers there is nothing to draw from, and the index below would have no valid value.
  if (towers.empty()) return;
  const int drawn = engine().random().Range(0, static_cast<int>(towers.size()));
  // One tower drawn at random gets Huifu on top of what the loop gave them all. If the drawn tower
  // is gone, no other is drawn in its place.
  if (DefTower* lucky = towers[static_cast<std::size_t>(drawn)].get()) lucky->Huifu();
}

// The kind a is 0 for a tower breaking, 1 for an attack and 2 for a hit; other values play
// nothing. Sound switched off in the options, a missing player or a place beyond kHearing also
// ends in silence.
void DefModelType::PlaySound(int a, const eng::Transform& pos) {
  if (DataCenter::Instance().m_UserArgs.OptionSound == 0) return;
  if (!player || eng::Distance(player->position(), pos.position()) > kHearing) return;
  const int i = engine().random().Range(0, kSoundVariants);
  eng::AudioSource* source = nullptr;
  if (a == 0) source = towerBreakS.get();
  // The size test covers calls made before MakeSounds has filled the lists.
  if (a == 1 && i < static_cast<int>(TowerAttackS.size())) source = TowerAttackS[static_cast<std::size_t>(i)].get();
  if (a == 2 && i < static_cast<int>(TowerHitS.size())) source = TowerHitS[static_cast<std::size_t>(i)].get();
  if (!source) return;
  // The sources are shared by all towers, so the chosen one is moved to the place of the event
  // before it plays.
  source->transform().SetPosition(pos.position());
  source->Play();
}

// --- Replays of the host's relays ---------------------------------------------------

DefTower* DefModelType::TowerAt(std::string_view pointName, const char* relay) {
  const bool oneSegment = IsPlainChildName(pointName);
  eng::Transform* point = nullptr;
  // The name comes from a relay, so it must be a plain child name before it is used in a lookup;
  // anything else leaves point null and ends in the logged drop.
  if (oneSegment) {
    if (eng::Transform* row = transform().Find("TowerPoint")) point = row->Find(pointName);
  }
  DefTower* tower = point && point->childCount() > 0 ? point->GetChild(0).object().GetComponent<DefTower>() : nullptr;
  if (!tower) {
    eng::Log::Error(std::string("DefModelType: \"") + relay + "\" names the tower point \"" + std::string(pointName) +
                    "\", which holds no tower; dropped");
  }
  return tower;
}

void DefModelType::NetTowerAttack(int enemyNetId, const std::string& pointName) {
  DefTower* tower = TowerAt(pointName, "net_DefTowerAttack");
  if (!tower) return;
  for (const eng::Ref<EnemyBase>& enemy : EnemyMgr::Instance().enemyList) {
    // Matched by network id, the only handle the relay gives; the first match ends the search.
    if (enemy && enemy->_netId == enemyNetId) {
      tower->NetAttackEnemy(*enemy);
      return;
    }
  }
  // Reached when no enemy in the list has the id, for instance one that has already left play; the
  // tower then does nothing.
  eng::Log::Error("DefModelType: \"net_DefTowerAttack\" names the enemy " + std::to_string(enemyNetId) +
                  ", which is not in play; dropped");
}

void DefModelType::NetTowerBad(const std::string& pointName) {
  if (DefTower* tower = TowerAt(pointName, "net_DefTowerBad")) tower->NetTowerBad();
}

void DefModelType::NetTowerOK(const std::string& pointName) {
  if (DefTower* tower = TowerAt(pointName, "net_DefTowerOK")) tower->NetTowerOK();
}

DefSupply* DefModelType::CrateAt(int crateIndex, const char* relay) {
  // The range is tested before the cast, as a negative index would turn into a huge unsigned one.
  // With three crates 0 to 2 pass, while -1 and 3 give null. A valid slot whose crate is gone
  // gives null too.
  DefSupply* crate = crateIndex >= 0 && crateIndex < static_cast<int>(supplyList.size())
                         ? supplyList[static_cast<std::size_t>(crateIndex)].get()
                         : nullptr;
  if (!crate) {
    eng::Log::Error(std::string("DefModelType: \"") + relay + "\" names the crate " + std::to_string(crateIndex) +
                    " of " + std::to_string(supplyList.size()) + "; dropped");
  }
  return crate;
}

void DefModelType::NetOpenSupply(int crateIndex) {
  if (DefSupply* crate = CrateAt(crateIndex, "net_DefOpenSupply")) crate->NetOpen();
}

// The prop's type, id and place come from the caller and are passed on unchanged; nothing is drawn
// here, so the crate is told exactly what the relay said.
void DefModelType::NetInstProp(int crateIndex, int netPropType, int netPropID, const eng::Vector3& pos) {
  if (DefSupply* crate = CrateAt(crateIndex, "net_DefInstProp")) {
    crate->StartNetInstProp(netPropType, netPropID, pos.x, pos.y, pos.z);
  }
}
