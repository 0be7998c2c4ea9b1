/*
 * Runs waves of listed enemies through the scene's own spawner and reports each step to the hub
 * spy. Begin writes the list into the level tables as spawn rows, initialises the spawner from
 * them and queues the first wave; Update then spawns a few enemies a frame, follows each body
 * until it is pooled or destroyed, and starts the next wave when none is left. The enemies' Drop
 * and Dead callbacks only mark a body, and the polling in WatchBodies decides when it is finished.
 * The fields scene, enemies, waves and born must be set before Begin.
 */
#include "app/shell/fight_waves.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/level_records.h"
#include "app/data/recorder_center.h"
#include "app/shell/hub_spy.h"
#include "enemies/ai_enemy_abs.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"
#include "level/enemy_mgr.h"

namespace {

// Enough to fill a field within a few frames without a spike of spawns.
constexpr int kSpawnsPerFrame = 2;

// Read in both directions, by ModeNamed and ModeName, and joined by ModeNames for the error text.
// Names must match exactly, including case.
constexpr std::array<std::pair<std::string_view, GameMode>, 7> kModes = {{
    {"Film", GameMode::Film},
    {"Survival", GameMode::Survival},
    {"Defense", GameMode::Defense},
    {"Wifi", GameMode::Wifi},
    {"Wifi_Survival", GameMode::Wifi_Survival},
    {"Wifi_Defense", GameMode::Wifi_Defense},
    {"BossChallenge", GameMode::BossChallenge},
}};

std::string At(const eng::Vector3& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return buf;
}

std::string Seconds(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", s);
  return buf;
}

void Fail(const std::string& what) { eng::Log::Error("FightAid: " + what); }

RoleBase* Role() { return FightingObjectsManager::Instance().TheMainRole.get(); }

}  // namespace

std::optional<GameMode> FightWaves::ModeNamed(std::string_view name) {
  for (const auto& [text, mode] : kModes) {
    if (text == name) return mode;
  }
  return std::nullopt;
}

std::string FightWaves::ModeName(GameMode mode) {
  for (const auto& [text, known] : kModes) {
    if (known == mode) return std::string(text);
  }
  // A mode outside the table is shown as its number, so a log line can still tell it apart.
  return std::to_string(static_cast<int>(mode));
}

// The returned texts are also keys: they pick the row list in the level tables and the cap in
// MaxOf, so the two functions must agree on them. A kind outside the enum ends up as ordinary.
std::string_view FightWaves::ListOf(int monsterKind) {
  switch (static_cast<MonsterType>(monsterKind)) {
    case MonsterType::Elite:
      return "elite";
    case MonsterType::Boss:
      return "boss";
    case MonsterType::Specia:
      return "specia";
    case MonsterType::Ordinary:
      break;
  }
  return "ordinary";
}

// Returns a reference so that the caller can add to the cap in place; a list name it does not know
// means the ordinary cap.
int& FightWaves::MaxOf(LevelInfoArgs& level, std::string_view list) {
  if (list == "elite") return level.EliteEnemyMaxNumber;
  if (list == "boss") return level.BossEnemyMaxNumber;
  if (list == "specia") return level.SpeciaEnemyMaxNumber;
  return level.OrdinaryEnemyMaxNumber;
}

std::string FightWaves::ModeNames() {
  std::string names;
  for (const auto& [text, mode] : kModes) names += (names.empty() ? "" : ", ") + std::string(text);
  return names;
}

void FightWaves::Awake() { KvEventCenter::Instance().AddListener(ev::DeadIng_0i, this, &FightWaves::eh_RoleFell); }

void FightWaves::OnDestroy() {
  KvEventCenter::Instance().RemoveListener(ev::DeadIng_0i, this, &FightWaves::eh_RoleFell);
}

void FightWaves::Begin() {
  // After a failed set-up running_ stays false, so Update spawns nothing but still revives the
  // role.
  if (!SetUpSpawner()) return;
  running_ = true;
  StartWave();
}

bool FightWaves::SetUpSpawner() {
  EnemyFactoryManager* factory = engine().FindObjectOfType<EnemyFactoryManager>();
  if (!factory) {
    Fail("the scene " + scene + " has no EnemyFactoryManager; no enemies are spawned");
    return false;
  }
  factory_ = factory;
  for (std::size_t i = 0; i < factory->enemyBormPoint.size(); ++i) {
    const eng::Ref<EnemyBormPoint>& point = factory->enemyBormPoint[i];
    // The stored number is the index in the factory's own array, which SpawnCounted expects. If
    // points 0 and 2 have positions and point 1 has none, bornPoints_ is {0, 2}.
    if (point && !point->ponits.empty()) bornPoints_.push_back(static_cast<int>(i));
  }
  if (bornPoints_.empty()) {
    Fail("the EnemyFactoryManager of " + scene + " has no born point with a position; no enemies are spawned");
    return false;
  }
  if (!born.empty()) {
    const auto named = std::find_if(bornPoints_.begin(), bornPoints_.end(), [&](int i) {
      return factory->enemyBormPoint[static_cast<std::size_t>(i)]->object().name() == born;
    });
    // An unknown name is not fatal: the full list stays in use. A known one shrinks the list to a
    // single index, and StartWave's rotation then always picks it.
    if (named == bornPoints_.end()) {
      Fail("the EnemyFactoryManager of " + scene + " has no born point \"" + born +
           "\" with a position; the enemies are born at every born point in turn");
    } else {
      bornPoints_ = {*named};
      eng::Log::Info("FightAid: every enemy is born at " + born);
    }
  }

  // The list becomes the spawn rows of a level named after the scene, so the
  // spawner reads it the way it reads a level's.
  DataCenter& data = DataCenter::Instance();
  LevelInfoArgs level;
  level.Name = scene;
  level.IsOpen = 1;
  if (data.MonsterBornArgsListDicByType.contains(scene)) {
    eng::Log::Warning("FightAid: the spawn rows of the level " + scene + " are replaced by --fight-enemies");
  }
  // The same rows are stored twice, grouped by list and keyed by monster name. Both are emptied
  // first, or old rows of that level would mix with the new ones.
  auto& byList = data.MonsterBornArgsListDicByType[scene];
  auto& byName = data.MonsterBornArgsDicByName[scene];
  byList.clear();
  byName.clear();
  // A name given twice is one row with the counts added up.
  std::map<std::string, int> counts;
  std::vector<std::string> order;
  for (const Entry& entry : enemies) {
    if (!data.IsMonsterConfigured(entry.name)) {
      Fail("the monster \"" + entry.name + "\" has no row in the monster table; it is left out");
      continue;
    }
    // rows_ keeps the entries as written while counts merges them. For A 2, B 1, A 3 the table
    // gets A with 5 and B with 1, but a wave still spawns two A, one B and three A.
    rows_.push_back(entry);
    if (counts[entry.name] == 0) order.push_back(entry.name);
    counts[entry.name] += entry.count;
  }
  for (const std::string& name : order) {
    MonsterBornArgs born;
    born.LevelName = scene;
    born.MonsterName = name;
    born.StartDay = 0;
    born.EndDay = 999;
    born.IsSocial = 1;
    born.MaxNumber = counts[name];
    born.MonsterType = std::string(ListOf(data.MonsterArgsDic.find(name)->second.Type));
    // Monsters of one kind share a cap, so their counts add up: two ordinary monsters with 5 and 3
    // raise the ordinary cap by 8.
    MaxOf(level, born.MonsterType) += born.MaxNumber;
    byList[born.MonsterType].push_back(born);
    byName[name] = born;
  }
  if (rows_.empty()) {
    Fail("no monster of --fight-enemies has a row; no enemies are spawned");
    return false;
  }
  // Must follow the filling of the tables, which the spawner reads, and come before the loop
  // below, which records the pools' contents.
  factory->Init(level);
  // The copies the pools hold from their set-up: spawning one of them is a reuse.
  for (const auto& [name, pool] : PoolBase::Instance().m_Pools) {
    for (const eng::Ref<eng::Object>& copy : pool->m_Objects) copies_[name].push_back(copy);
  }
  for (const Entry& entry : rows_) {
    // The stored kill numbers carry over from earlier play, so the present values are the baseline
    // and only later changes are reported.
    kills_[entry.name] = RecorderCenter::Instance().GetInt(entry.name + "Num", 0);
  }
  return true;
}

void FightWaves::StartWave() {
  ++wave_;
  due_.clear();
  next_ = 0;
  // Safe to forget here because a new wave starts only when each body of the last one is done;
  // copies_ is kept, since pooled objects are reused across waves.
  bodies_.clear();
  int total = 0;
  for (const Entry& entry : rows_) {
    for (int i = 0; i < entry.count; ++i) {
      // The running total walks through the born points in turn: with {0, 2} three enemies go to
      // 0, 2 and 0. The list cannot be empty, as SetUpSpawner refuses that case.
      const int born = bornPoints_[static_cast<std::size_t>(total) % bornPoints_.size()];
      due_.emplace_back(entry.name, born);
      ++total;
    }
  }
  HubSpy::Line("wave " + std::to_string(wave_) + " start " + std::to_string(total) + " enemies");
  eng::Log::Info("FightAid: wave " + std::to_string(wave_) + " of " + std::to_string(waves) + ", " +
                 std::to_string(total) + " enemies");
}

void FightWaves::Update() {
  // Comes before the running_ test, so a role that falls after the last wave is still revived.
  if (reviveDue_) ReviveRole();
  if (!running_) return;
  if (!factory_) {
    Fail("the EnemyFactoryManager of " + scene + " is gone; the waves stop");
    running_ = false;
    return;
  }
  // WaveOver relies on this order: it reads the done marks and the live count that the two
  // watchers have just refreshed, after this frame's spawns.
  SpawnSome();
  WatchBodies();
  WatchCounts();
  if (!WaveOver()) return;
  HubSpy::Line("wave " + std::to_string(wave_) + " end");
  // wave_ counts from 1 and is compared after a wave has ended, so at least one wave runs even
  // when waves is 0.
  if (wave_ >= waves) {
    running_ = false;
    eng::Log::Info("FightAid: every wave is over");
    return;
  }
  StartWave();
}

void FightWaves::SpawnSome() {
  // next_ moves on whether or not the spawn succeeded; a refused enemy is not tried again.
  for (int n = 0; n < kSpawnsPerFrame && next_ < due_.size(); ++n, ++next_) {
    Spawn(due_[next_].first, due_[next_].second);
  }
}

void FightWaves::Spawn(const std::string& name, int bornIndex) {
  // As the level's spawner: the defence modes hand the enemy its target,
  // the others let it search by itself.
  const GameMode mode = DataCenter::Instance().m_GameArgs.Mode;
  RoleBase* role = Role();
  eng::Object* player =
      (mode == GameMode::Defense || mode == GameMode::Wifi_Defense) && role ? &role->object() : nullptr;
  // The spawner logs why it refused.
  EnemyBase* enemy = factory_->SpawnCounted(bornIndex, name, player);
  // No body is recorded for a refused spawn, so the wave does not wait for it.
  if (!enemy) return;
  eng::Ref<eng::Object> go(&enemy->object());
  std::vector<eng::Ref<eng::Object>>& copies = copies_[name];
  // An object not seen before counts as a new copy. copies_ was filled from the pools at set-up,
  // so taking one of those first copies already counts as reuse.
  const bool made = std::none_of(copies.begin(), copies.end(),
                                 [&](const eng::Ref<eng::Object>& c) { return c.get() == go.get(); });
  if (made) copies.push_back(go);
  // References to destroyed objects read as empty, so only copies that still exist are counted.
  const auto live = std::count_if(copies.begin(), copies.end(), [](const eng::Ref<eng::Object>& c) { return !!c; });
  enemy->Dead.Add(decltype(enemy->Dead)::Callback::Bind(this, &FightWaves::OnDead));
  enemy->Drop.Add(decltype(enemy->Drop)::Callback::Bind(this, &FightWaves::OnDrop));
  bodies_.push_back(Body{go, name});
  HubSpy::Line("enemy spawned " + name + " at " + At(go->transform().position()) + " " +
               (made ? "new copy" : "reused copy") + " (" + std::to_string(live) + " copies)");
}

FightWaves::Body* FightWaves::BodyOf(const eng::Object* go) {
  for (Body& body : bodies_) {
    // A pooled object can be spawned again within the same wave and then has two entries. Skipping
    // finished ones makes a callback reach the current life, not the earlier one.
    if (!body.done && body.go.get() == go) return &body;
  }
  return nullptr;
}

void FightWaves::OnDrop(const eng::Ref<eng::Transform>& at, const MonsterArgs& args) {
  Body* body = at ? BodyOf(&at->object()) : nullptr;
  // Stamps the time of death that WatchBodies later measures from; the line is logged even when
  // there is no transform to find the body by.
  if (body) body->diedAt = eng::Time::time();
  HubSpy::Line("enemy Drop " + args.Name + (at ? " at " + At(at->position()) : std::string()));
}

void FightWaves::OnDead(const MonsterArgs& args, const eng::Ref<eng::Object>& go) {
  // Marks only that removal has begun. The object may still be active, so the wave keeps waiting
  // for it.
  if (Body* body = BodyOf(go.get())) body->removed = true;
  HubSpy::Line("enemy Dead " + args.Name);
}

void FightWaves::WatchBodies() {
  PoolBase& pools = PoolBase::Instance();
  for (Body& body : bodies_) {
    // Checked until the first sighting, and no longer once a death is recorded.
    if (!body.found && body.diedAt < 0 && body.go) {
      const EnemyBase* enemy = body.go->GetComponent<EnemyBase>();
      if (enemy && enemy->enemyController && enemy->enemyController->roleTarget) {
        body.found = true;
        HubSpy::Line("enemy found the role " + body.name);
      }
    }
    if (body.done || !body.removed) continue;
    // A body that died at 12.5 and is pooled at 14.75 reports 2.25 s; one removed without a Drop
    // has no time to measure from and says so.
    const std::string since =
        body.diedAt < 0 ? "with no death" : Seconds(eng::Time::time() - body.diedAt) + " s after its death";
    if (!body.go) {
      body.done = true;
      HubSpy::Line("enemy destroyed " + body.name + " " + since);
      continue;
    }
    const auto pool = pools.m_Pools.find(body.name);
    // Being in the pool is not enough, the object must be inactive as well. Until both hold, or if
    // there is no pool of that name, the body is looked at again next frame.
    if (body.go->activeSelf() || pool == pools.m_Pools.end() || !pool->second->Contains(body.go)) continue;
    body.done = true;
    HubSpy::Line("enemy back in pool " + body.name + " " + since);
  }
}

void FightWaves::WatchCounts() {
  const int live = static_cast<int>(EnemyMgr::Instance().enemyList.size());
  // liveCount_ starts at -1, which no list size can equal, so the first look always logs a line,
  // even for 0.
  if (live != liveCount_) {
    liveCount_ = live;
    HubSpy::Line("EnemyMgr count " + std::to_string(live));
  }
  for (auto& [name, last] : kills_) {
    const int now = RecorderCenter::Instance().GetInt(name + "Num", 0);
    if (now == last) continue;
    last = now;
    HubSpy::Line("stored " + name + "Num " + std::to_string(now));
  }
}

bool FightWaves::WaveOver() const {
  // The queue is tested first, because the live list can be empty while enemies are still due.
  if (next_ < due_.size() || liveCount_ != 0) return false;
  // True for an empty list too, so a wave whose spawns were all refused ends instead of blocking
  // the run.
  return std::all_of(bodies_.begin(), bodies_.end(), [](const Body& b) { return b.done; });
}

// The revive comes a frame after the fall: the fall's own handling (records,
// the death effects) has then run to its end.
void FightWaves::eh_RoleFell(int) { reviveDue_ = true; }

void FightWaves::ReviveRole() {
  // Cleared before the checks, so one fall leads to one attempt and not to a retry each frame.
  reviveDue_ = false;
  RoleBase* role = Role();
  // The role is looked up afresh, as it may be gone by now, and one without netDie set is left as
  // it is.
  if (!role || !role->netDie) return;
  eng::Log::Info("FightAid: the role fell; it is revived (a testing aid)");
  HubSpy::Line("role revived");
  role->Revive();
}
