/*
 * Takes one tower through set-up, shooting, breaking and mending. Init has to run first, since it
 * sets the level numbers and draws the shots. After that each physics step drives two clocks: the
 * repair held in tower and repTime and, on the deciding peer, the shot timer that spends
 * attackTimes. The last shot leads to Break, which opens the repair zone; the trigger methods then
 * start or stop the repair, and its end calls TowerOK, which closes the zone again. The Net
 * replays share Shoot, Break and TowerOK with local play.
 */
#include "level/def_tower.h"

#include <memory>
#include <string>

#include "actors/role_base.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "effects/tower_effect.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/messag_info_params.h"
#include "level/def_model_type.h"
#include "level/defence_looks.h"
#include "level/ui_def_model_type.h"

namespace {

constexpr int kRepairSound = 35;  // UI sound of a finished repair
constexpr int kNetworkMessage = 10;
constexpr int kAchievementAt = 99;  // the stored count before the 100th repair

}  // namespace

DefTower::LevelNumbers DefTower::Numbers(int level, bool network) {
  static constexpr LevelNumbers kOffline[] = {{30, 45}, {90, 55}, {180, 50}, {360, 50}};
  static constexpr LevelNumbers kNetwork[] = {{60, 135}, {180, 165}, {360, 150}, {720, 150}};
  // Clamps to the table, so -1 reads row 0 and 7 reads row 3. Level 0 gives power 30 and bound 45
  // offline, 60 and 135 in network play.
  const int i = level < 0 ? 0 : level > 3 ? 3 : level;
  return network ? kNetwork[i] : kOffline[i];
}

bool DefTower::Network() const { return defence::Network(); }
bool DefTower::Decides() const { return defence::Decides(); }

// --- Set-up and levels -------------------------------------------------------

void DefTower::Init(UIDefModelType* m_UI, int a, DefModelType* de, bool reportFaults) {
  reportFaults_ = reportFaults;
  uiDef = m_UI;
  def = de;
  index = a;
  m_Collider = GetComponent<eng::Collider>();
  if (!m_Collider) eng::Log::Error("DefTower: tower " + std::to_string(a) + " has no repair zone; it cannot be mended");
  if (eng::Collider* zone = m_Collider.get()) zone->SetEnabled(false);
  for (std::size_t m = 0; m < towers.size(); ++m) defence::Show(towers[m], false);
  ShowModel(0);
  // The draw below needs timesMax, so the level comes first: offline, level 0 draws from 40 to 44
  // shots.
  TakeLevel(0);
  isOK = true;
  attackTimes = engine().random().Range(kFirstShotsMin, timesMax);
  time = 0;
  BreakLook(false);
  if (eng::SpriteRenderer* sprite = ui.get()) sprite->color = eng::Color::White();
  offect = {0, 5, 0};
  tower = nullptr;
  if (m_UI) {
    repUI = defence::MakeHidden("Textures/UI/Prefabs/RepTowerUI", m_UI->object(), "DefTower");
    if (eng::Object* ring = repUI.get()) {
      repTowerUI = ring->GetComponent<eng::RectTransform>();
      if (eng::Transform* cd = ring->transform().Find("Image/CD")) repCD = cd->object().GetComponent<eng::Image>();
      if (!repCD) eng::Log::Error("DefTower: the repair ring has no \"Image/CD\" image; it shows no fill");
    }
  }
}

// Leaves the shots already drawn alone: the new power counts from the next shot, the new timesMax
// from the next repair's draw.
void DefTower::TakeLevel(int level) {
  const LevelNumbers n = Numbers(level, Network());
  Power = n.power;
  timesMax = n.timesMax;
  level_ = level;
}

// The check comes before anything is hidden, so a missing model leaves the old one, its startPos
// and its powerEffect in place.
void DefTower::ShowModel(int model) {
  if (model >= static_cast<int>(towers.size()) || !towers[static_cast<std::size_t>(model)]) {
    if (reportFaults_) eng::Log::Error("DefTower: tower " + std::to_string(index) + " has no model " + std::to_string(model) +
                    "; it keeps its look");
    return;
  }
  for (std::size_t m = 0; m < towers.size(); ++m) defence::Show(towers[m], static_cast<int>(m) == model);
  eng::Transform& root = towers[static_cast<std::size_t>(model)]->transform();
  eng::Transform* point = root.Find("Point");
  eng::Transform* power = root.Find("PowerEffect");
  if ((!point || !power) && reportFaults_) {
    eng::Log::Error("DefTower: model \"" + root.object().name() + "\" of tower " + std::to_string(index) + " lacks " +
                    (!point ? "\"Point\"" : "\"PowerEffect\"") + "; its beam starts at the tower (every tower alike)");
  }
  startPos = point;
  powerEffect = power ? eng::Ref<eng::Object>(power->object()) : eng::Ref<eng::Object>();
  // Lv2 and Lv3 do not ask whether the tower works, so the new model's effect has to follow isOK.
  defence::Show(powerEffect, isOK);
}

void DefTower::Lv1() { TakeLevel(1); }

void DefTower::Lv2() {
  TakeLevel(2);
  ShowModel(1);
}

void DefTower::Lv3() {
  TakeLevel(3);
  ShowModel(2);
}

// --- Shooting ------------------------------------------------------------------

void DefTower::FixedUpdate() {
  // Comes before the return below, because a broken tower, and a peer that does not decide, still
  // has to advance its repair.
  RepTower();
  if (!Decides() || !isOK) return;
  time += eng::Time::deltaTime();
  if (time <= kShotInterval) return;
  // The timer goes back to zero whether or not a shot was fired, so an idle tower looks again
  // after another interval and loses none of its shots.
  if (AttackEnemy()) --attackTimes;
  time = 0;
  if (attackTimes <= 0) {
    isOK = false;
    TowerBad();
    time = 0;
  }
}

std::vector<EnemyBase*> DefTower::FindEnemyToForward(float dic) const {
  std::vector<EnemyBase*> found;
  const int mask = engine().tagsAndLayers().GetMask({"L_Enemy"});
  if (mask == 0) return found;
  for (eng::Collider* c : eng::Physics::OverlapSphere(transform().position(), dic, mask)) {
    // Barrels share the enemies' layer: they are passed over, not a wall.
    EnemyBase* enemy = c->object().GetComponentInParent<EnemyBase>();
    if (!enemy || !enemy->IsLife()) continue;
    bool seen = false;
    // An enemy with several colliders in the sphere turns up once for each; the scan keeps its
    // first place, so the physics query's order stays.
    for (EnemyBase* e : found) seen = seen || e == enemy;
    if (!seen) found.push_back(enemy);
  }
  return found;
}

bool DefTower::AttackEnemy() {
  const std::vector<EnemyBase*> enemies = FindEnemyToForward(kReach);
  if (enemies.empty()) return false;
  EnemyBase& target = *enemies.front();
  NetSendAttackEnemy(target._netId);
  Shoot(target);
  return true;
}

// Serves the deciding peer and the replays alike, so it leaves attackTimes alone; FixedUpdate
// counts the shot. Without hitPos the enemy's own transform is the aim, and without startPos the
// beam starts at the tower.
void DefTower::Shoot(EnemyBase& target) {
  eng::Transform& aim = target.hitPos ? *target.hitPos : target.transform();
  const eng::Transform& from = startPos ? *startPos : transform();
  if (TowerEffect* beam = lineEffect.get()) beam->Open(from, aim);
  target.DoDamage(Power, 0, &transform(), 0, 0, false, 0);
  if (eng::Object* hit = hitEffet.get()) {
    hit->transform().SetPosition(aim.position());
    hit->SetActive(true);
  }
  if (DefModelType* d = def.get()) {
    d->PlaySound(1, transform());
    d->PlaySound(2, aim);
  }
}

void DefTower::NetAttackEnemy(EnemyBase& enemy) { Shoot(enemy); }

// --- Breaking and mending ------------------------------------------------------

void DefTower::BreakLook(bool broken) {
  defence::Show(repEffect, broken);
  defence::Show(okEffect, !broken);
  defence::Show(badEffect, broken);
  defence::Show(rangeEffect, broken);
  defence::Show(powerEffect, !broken);
  if (eng::SpriteRenderer* sprite = ui.get()) sprite->color = broken ? eng::Color::Red() : eng::Color::White();
  // OnTriggerEnter does not ask whether the tower is broken; switching the zone off here is what
  // keeps a repair from starting at a working tower.
  if (eng::Collider* zone = m_Collider.get()) zone->SetEnabled(broken);
}

void DefTower::TowerBad() {
  NetSendTowerBad();
  Break(Network() ? kNetworkMessage : index);
}

void DefTower::NetTowerBad() { Break(kNetworkMessage); }

void DefTower::Break(int message) {
  isOK = false;
  BreakLook(true);
  if (UIDefModelType* panel = uiDef.get()) panel->ShowTowerMessage(message);
  KvEventCenter::Instance().SendEvent(ev::Eax_TowerBroke_0i, index);
  if (DefModelType* d = def.get()) d->PlaySound(0, transform());
  eng::Log::Info("Defence: tower " + std::to_string(index) + " broke");
}

void DefTower::TowerOK() {
  // A replayed mend ends a repair running here too: it must not mend again.
  if (tower.get() == this) StopRepTower();
  // Offline at level 0 this gives 30 to 44 shots, so a mended tower can wear out sooner than a new
  // one, whose draw starts at 40.
  attackTimes = engine().random().Range(kRepairShotsMin, timesMax);
  BreakLook(false);
  // An entry left over would make the next OnTriggerEnter take the repair as already running and
  // start none.
  netGamePlayerDic.clear();
  isOK = true;
  KvEventCenter::Instance().SendEvent(ev::Eax_TowerOk_0i_Blank, index);
  KvEventCenter::Instance().SendEvent(ev::Eax_CloseRepTower);
}

void DefTower::NetTowerOK() { TowerOK(); }

void DefTower::TowerAddTimes() {
  // Tops up a working tower that is nearly worn out: 9 left becomes 19, while 10 stays 10. A
  // broken one has to be mended instead.
  if (attackTimes <= 9 && isOK) attackTimes += 10;
}

void DefTower::Huifu() {
  // Same condition as TowerAddTimes with a larger gift, so 9 left becomes 39; neither is held to
  // timesMax.
  if (attackTimes <= 9 && isOK) attackTimes += 30;
}

// --- Repair zone -----------------------------------------------------------------

void DefTower::OnTriggerEnter(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  if (!Network()) {
    StartRepTower(this);
    KvEventCenter::Instance().SendEvent(ev::Eax_OpenRepTowar_0Tr, eng::Ref<eng::Transform>(transform()));
    return;
  }
  RoleBase* role = other.object().GetComponentInParent<RoleBase>();
  if (!role) {
    eng::Log::Error("DefTower: \"" + other.object().name() + "\" is tagged Player but carries no RoleBase");
    return;
  }
  // Just the first player in starts the repair; a second one joining must not set repTime back to
  // zero.
  if (netGamePlayerDic.empty()) {
    StartRepTower(this);
    KvEventCenter::Instance().SendEvent(ev::Eax_OpenRepTowar_0Tr, eng::Ref<eng::Transform>(transform()));
  }
  netGamePlayerDic.try_emplace(role->roleNetworkId(), other);
}

void DefTower::OnTriggerExit(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  if (Network()) {
    if (RoleBase* role = other.object().GetComponentInParent<RoleBase>()) netGamePlayerDic.erase(role->roleNetworkId());
    // The repair goes on while one player remains: with two inside, the first to leave changes
    // only the map.
    if (!netGamePlayerDic.empty()) return;
  }
  StopRepTower();
  KvEventCenter::Instance().SendEvent(ev::Eax_CloseRepTower);
}

void DefTower::PlaceRing() {
  if (DefTower* t = tower.get()) defence::PlaceOver(repTowerUI, t->transform().position() + offect);
}

void DefTower::StartRepTower(DefTower* m_tower) {
  // Each repair starts from zero, so leaving the zone early loses the progress made.
  repTime = 0;
  tower = m_tower;
  PlaceRing();
  defence::Show(repUI, true);
}

void DefTower::StopRepTower() {
  tower = nullptr;
  defence::Show(repUI, false);
}

void DefTower::RepTower() {
  DefTower* t = tower.get();
  if (!t) return;
  PlaceRing();
  repTime += eng::Time::deltaTime();
  // Read at every step, so a change of the panel's time takes effect during a running repair;
  // without a panel the class constant is used.
  const float length = uiDef ? uiDef->repTowerTime : UIDefModelType::kRepTowerTime;
  if (eng::Image* fill = repCD.get()) fill->SetFillAmount(repTime / length);
  if (repTime < length) return;
  KvEventCenter::Instance().SendEvent(
      ev::ShowMessage2_0o, std::make_shared<MessagInfoParams>(eng::Ref<eng::Transform>(transform()), "RepFinish", "",
                                                              1.5f, eng::Color::Green(), 1));
  defence::Show(repUI, false);
  t->TowerOK();
  AudioMgr::Instance().PlayUISound(kRepairSound, 0);
  RecorderCenter& store = RecorderCenter::Instance();
  // Read before the increase: the repair that finds 99 sets the achievement and stores 100, and
  // later ones do not write it again.
  const int r = store.GetInt("RepTowerTimes", 0);
  if (r == kAchievementAt) store.SetInt("Ach_RepTower", 1);
  store.SetInt("RepTowerTimes", r + 1);
  tower = nullptr;
  eng::Log::Info("Defence: tower " + std::to_string(t->index) + " repaired, RepTowerTimes " + std::to_string(r + 1));
}

// --- Network relays -------------------------------------------------------------

namespace {
// The relays name a tower by its parent object, so towers under equally named parents would send
// the same name; without a parent it is empty.
std::string ParentName(const eng::Transform& t) { return t.parent() ? t.parent()->object().name() : std::string(); }
}  // namespace

void DefTower::NetSendAttackEnemy(int netID) {
  // Decides() holds offline too, so both tests are needed to leave just the host of a network
  // game.
  if (!Network() || !Decides()) return;
  KvEventCenter::Instance().SendEvent(ev::net_DefTowerAttack, netID, ParentName(transform()));
}

void DefTower::NetSendTowerBad() {
  if (!Network() || !Decides()) return;
  KvEventCenter::Instance().SendEvent(ev::net_DefTowerBad, ParentName(transform()));
}

void DefTower::NetSendTowerOK() {
  if (!Network() || !Decides()) return;
  KvEventCenter::Instance().SendEvent(ev::net_DefTowerOK, ParentName(transform()));
}
