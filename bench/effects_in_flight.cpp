// Weapon effects in flight in the middle of a fight: 60 pellet volleys
// (ManyRemoteEffect, each pellet a NoPenetrateRemoteEffect) kept in the air
// among 200 live enemies hunting the player role on the game's enemy field
// (bench/support/enemy_field.h, as bench/enemy_frame.cpp sets it up), against
// a plain loop moving as many bare transforms along the same flights and
// casting their launch rays, in the same fight, in the same run. The ratio
// of the two is printed at the end, for volleys of one pellet (60 pellets
// against 60 transforms) and for shotgun volleys of six (360 against 360).
//
// The shots: a gunner standing 6 m behind the role, looking at it across the
// crowd round it (the main camera, moved every frame before the frame runs),
// fires from the camera's gun point. Every volley is taken from its weapon
// pool with fresh shot arguments and goes back after its recycle time
// (0.5 s); a step launches at most three volleys, into the slots whose volley
// has gone back, which keeps the 60 slots full ("in_flight"). Each pellet
// flies 0.4 s at 60 m/s along its spread angle; what its launch ray met in
// that 24 m it hits when it gets there: an enemy loses one hit point and a
// hit effect shows, a crate shows a spark. The enemies are given a million
// hit points, so nobody dies ("enemy_hits" is the hit points they lost per
// frame, the same on both sides when both hit alike).
//
// The plain loop: a bare object per pellet, relaunched when its slot's
// recycle time has run (placed at the gun, turned to the shot target and by
// the spread, one ray as long as the flight), moved every step while it
// flies, and dealing EnemyBase::DoDamage directly when it reaches what the
// ray met: no pool, no hit effect, no shot arguments, no aim ray.
//
// What is timed, per frame: the physics step's per-step calls of the shots
// alone. Components run their per-step calls in creation order, so a probe
// made after the fight has come in and before the pools (or the plain
// objects), and another made after them, bracket exactly the launches, the
// pellets' flights and their hits (with the enemies' answer to each hit);
// the enemies' own calls, the crowd, the physics module and the rest of the
// frame stand outside. The first probe first places the colliders the
// enemies moved, so that the first launch ray does not pay for them. The
// benchmark's time is this bracket per frame (manual time): "effects_us".
// Outside the bracket, "pellet_sync_us" is the placing of the pellets'
// colliders after their moves (the bare objects have none); "frame_ms" is
// the whole frame. Not timed: the volleys' and hit effects' returns to
// their pools, which run with the sequences.
//
// The weapon templates of the build are plain placeholders, so the volley
// and hit effect templates are written here, into an assets folder of the
// benchmark's own that mirrors the build's (links to its files) with these
// few files put in place of the built ones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/enemy_field.h"
#include "bench/support/ratio_reporter.h"
#include "effects/effect_args.h"
#include "effects/effect_base.h"
#include "effects/many_remote_effect.h"
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "foundation/pool_base.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kVolleys = 60;
constexpr int kLaunchesPerStep = 3;
constexpr float kRecycleTime = 0.5f;
constexpr float kSpeed = 60;
constexpr float kFlyTime = 0.4f;
constexpr int kEnemies = 200;
constexpr int kEnemyHp = 1000000;
constexpr int kSpawnsPerFrame = 2;
constexpr int kFightWarmFrames = 250;  // every enemy hunts the role by then
constexpr int kShotWarmFrames = 100;   // the slots filled, the hit effect pool grown
constexpr int kFrames = 1000;

// A weapon of the benchmark: its name and its pellets' spread (local Euler
// degrees, one per pellet).
struct Gun {
  const char* name;
  std::vector<eng::Vector3> spread;
};
const Gun kRifle{"AK47", {{0, 0, 0}}};
const Gun kShotgun{"DBS", {{0, 0, 0}, {-2, -3, 0}, {-2, 3, 0}, {2, -3, 0}, {2, 3, 0}, {0, 5, 0}}};

std::string Vec(const eng::Vector3& v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// A volley template of the gun's pellets: each a child with a hidden body, a
// front point and a trigger box enabled while it flies.
std::string VolleyTemplate(const Gun& gun) {
  std::string refs, angles, children;
  for (std::size_t i = 0; i < gun.spread.size(); ++i) {
    const std::string n = "P" + std::to_string(i), sep = i ? ", " : "";
    refs += sep + R"({"ref": ")" + n + R"("})";
    angles += sep + Vec(gun.spread[i]);
    children += sep + R"({"name": ")" + n + R"(", "active": false, "components": [
      {"type": "NoPenetrateRemoteEffect", "fields": {"weaponEffect": {"ref": ")" + n + R"(/Body"},
        "colliderPos": {"ref": ")" + n + R"(/Front"}, "boxCollider": {"ref": ")" + n + R"("}}},
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.1, 0.1, 0.3]}}],
      "children": [{"name": "Body", "active": false}, {"name": "Front", "position": [0, 0, 0.15]}]})";
  }
  return R"({"active": false, "components": [{"type": "ManyRemoteEffect", "fields": {"effects": [)" + refs +
         "], \"startAngle\": [" + angles + "], \"speed\": " + std::to_string(kSpeed) +
         ", \"flyTime\": " + std::to_string(kFlyTime) + "}}], \"children\": [" + children + "]}";
}

std::string HitTemplate(const Gun& gun) {
  return R"({"active": false, "components": [{"type": "HitEffect", "fields": {"Name": ")" + std::string(gun.name) +
         R"(HitEffect", "hitEffectA": {"ref": "A"}, "hitEffectB": {"ref": "B"}, "hitEffectC": {"ref": "C"},
         "recycleTime": 0.3}}], "children": [{"name": "A", "active": false}, {"name": "B", "active": false},
         {"name": "C", "active": false}]})";
}

// The build's assets folder seen through links, with the weapon templates of
// both guns written in place of the built ones.
class Assets {
 public:
  Assets() : root_(fs::temp_directory_path() / ("duskfront-bench-in-flight-" + std::to_string(::getpid()))) {
    std::vector<std::pair<fs::path, std::string>> files;
    for (const Gun* gun : {&kRifle, &kShotgun}) {
      files.emplace_back(fs::path("Effect/Weapon") / (std::string(gun->name) + "Effect.prefab"), VolleyTemplate(*gun));
      files.emplace_back(fs::path("Effect/Weapon") / (std::string(gun->name) + "HitEffect.prefab"), HitTemplate(*gun));
    }
    std::set<std::string> written;
    for (const auto& [path, text] : files) written.insert(path.generic_string());
    Mirror(DUSKFRONT_BUILD_ASSETS_DIR, {}, written);
    for (const auto& [path, text] : files) std::ofstream(root_ / path) << text;
  }
  ~Assets() { fs::remove_all(root_); }
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;
  const fs::path& root() const { return root_; }

 private:
  // Links every entry of `from`/`rel` into the root, but for the written
  // files and the folders that hold them, which are made and walked.
  void Mirror(const fs::path& from, const fs::path& rel, const std::set<std::string>& written) {
    fs::create_directories(root_ / rel);
    for (const fs::directory_entry& entry : fs::directory_iterator(from / rel)) {
      const fs::path r = rel / entry.path().filename();
      const std::string key = r.generic_string();
      if (written.contains(key)) continue;
      const auto inside = written.lower_bound(key + "/");
      if (inside != written.end() && inside->starts_with(key + "/")) {
        Mirror(from, r, written);
      } else {
        fs::create_symlink(entry.path(), root_ / r);
      }
    }
  }
  fs::path root_;
};

// The bracket's sums over the timed frames, in seconds.
struct Sums {
  double shots = 0;  // launches, flights, hits
  double sync = 0;   // placing the moved pellet colliders
};

// What a bracket runs between its probes: the launches (and, for the plain
// loop, the whole flight).
class Shooter {
 public:
  virtual ~Shooter() = default;
  virtual void Step() = 0;
  virtual bool Ready() const { return true; }
  virtual int InFlight() const = 0;
};

// Opens the bracket: places what the enemies moved, starts the clock, then
// launches.
class OpenProbe : public eng::Component {
 public:
  void FixedUpdate() override {
    engine().Module<eng::PhysicsWorld>().SyncTransforms();
    start = Clock::now();
    if (shooter) shooter->Step();
  }
  Shooter* shooter = nullptr;
  Clock::time_point start;
};

// Closes it: stops the clock, then places the moved pellet colliders apart.
class CloseProbe : public eng::Component {
 public:
  void FixedUpdate() override {
    if (!open) return;
    const Clock::time_point end = Clock::now();
    const double took = std::chrono::duration<double>(end - open->start).count();
    sums.shots += took;
    thisFrame += took;
    engine().Module<eng::PhysicsWorld>().SyncTransforms();
    sums.sync += std::chrono::duration<double>(Clock::now() - end).count();
    if (countNext && open->shooter) {
      inFlight += open->shooter->InFlight();
      ++counts;
      countNext = false;
    }
  }
  OpenProbe* open = nullptr;
  Sums sums;
  double thisFrame = 0;
  // The slots in flight, counted (outside the clock) when asked for.
  bool countNext = false;
  double inFlight = 0;
  int counts = 0;
};

// The fight both sides shoot into, with the gunner's camera and the bracket.
struct Range {
  Range() {
    field.engine.Module<eng::Resources>().SetRoot(assets.root());
    names = benchsupport::SpawnOrder(kEnemies);
    if (!field.OpenLevel(names)) return;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (EnemyBase* enemy = field.Spawn(names[i])) live.push_back(enemy);
      if (i % kSpawnsPerFrame == kSpawnsPerFrame - 1 || i + 1 == names.size()) Frame();
    }
    for (int i = 0; i < kFightWarmFrames; ++i) Frame();
    for (EnemyBase* enemy : live) enemy->monsterArgs.Hp = enemy->currectHp = kEnemyHp;
    camera = field.engine.MainCamera();
    gun = camera ? camera->transform().Find("FpsGun") : nullptr;
    target = FightingObjectsManager::Instance().GetShotTarget();
    ok = live.size() == names.size() && benchsupport::Hunting(live) == kEnemies && gun && target;
    // The bracket opens here: only the shots come between the probes.
    open = &field.engine.CreateObject("OpenProbe").AddComponent<OpenProbe>();
  }
  // Closes the bracket after whatever the caller made for its shots.
  void Close() {
    close = &field.engine.CreateObject("CloseProbe").AddComponent<CloseProbe>();
    close->open = open;
  }

  // One frame: the role a step on, the gunner behind it, the engine frame.
  void Frame() {
    field.WalkRole();
    if (camera) {
      const eng::Vector3 role = field.role->transform().position();
      eng::Vector3 out = role - eng::Vector3{0, role.y, 4};
      out = eng::Normalized(out);
      camera->transform().SetPosition(role + out * 6.0f + eng::Vector3{0, 0.5f, 0});
      camera->transform().LookAt(role);
    }
    field.engine.RunFrame(benchsupport::kStep);
  }

  int HpLost() const {
    long lost = 0;
    for (const EnemyBase* e : live) lost += kEnemyHp - e->currectHp;
    return static_cast<int>(lost);
  }

  Assets assets;
  benchsupport::EnemyField field;
  std::vector<std::string> names;
  std::vector<EnemyBase*> live;
  eng::Object* camera = nullptr;
  eng::Transform* gun = nullptr;
  eng::Transform* target = nullptr;
  OpenProbe* open = nullptr;
  CloseProbe* close = nullptr;
  bool ok = false;
};

// Up to kLaunchesPerStep of the idle slots launched this step.
template <class Idle, class Launch>
void LaunchIdle(int slots, Idle idle, Launch launch) {
  int launched = 0;
  for (int i = 0; i < slots && launched < kLaunchesPerStep; ++i) {
    if (!idle(i)) continue;
    launch(i);
    ++launched;
  }
}

// The game's volleys, from their weapon pool.
class Volleys : public Shooter {
 public:
  Volleys(Range& range, const Gun& gun) : range_(range), gun_(gun), slots_(kVolleys) {
    const std::string path = std::string("Effect/Weapon/") + gun.name;
    PoolBase::Instance().RegisterNewPool(path + "Effect", kVolleys + kLaunchesPerStep);
    // Enough hit effects for every pellet of the volleys of 0.3 s.
    PoolBase::Instance().RegisterNewPool(path + "HitEffect", static_cast<int>(gun.spread.size()) * 40 + 20);
    pool_ = PoolBase::Instance().GetPool(std::string(gun.name) + "Effect");
  }
  bool Ready() const override { return static_cast<bool>(pool_); }

  void Step() override {
    LaunchIdle(
        kVolleys, [&](int i) { return !slots_[i] || !slots_[i]->activeSelf(); },
        [&](int i) { slots_[i] = pool_->Spawn(std::any(Args())); });
  }
  int InFlight() const override {
    int n = 0;
    for (const eng::Ref<eng::Object>& v : slots_) n += v && v->activeSelf() ? 1 : 0;
    return n;
  }

 private:
  EffectArgs Args() const {
    EffectArgs args;
    args.weaponTransform = eng::Ref<eng::Transform>(range_.gun);
    args.playerTransform = eng::Ref<eng::Transform>(&range_.field.role->transform());
    args.power = 1;
    args.critRate = 0;
    args.recycleTime = kRecycleTime;
    args.effectName = gun_.name;
    args.wallop = 0;
    args.penetrateNum = 1;
    return args;
  }

  Range& range_;
  const Gun& gun_;
  std::vector<eng::Ref<eng::Object>> slots_;
  std::shared_ptr<PoolSub> pool_;
};

// The plain loop: bare transforms on the same flights.
class PlainFlights : public Shooter {
 public:
  PlainFlights(Range& range, const Gun& gun) : range_(range), gun_(gun), slots_(kVolleys) {
    for (Slot& s : slots_) {
      for (std::size_t p = 0; p < gun.spread.size(); ++p) {
        s.fliers.emplace_back().t = &range.field.engine.CreateObject("Flier").transform();
      }
    }
    mask_ = EffectBase::ShotLayerMask();
  }

  void Step() override {
    const float step = eng::Time::deltaTime();
    LaunchIdle(
        kVolleys, [&](int i) { return slots_[i].life >= kLife - kEpsilon; }, [&](int i) { Launch(slots_[i]); });
    for (Slot& s : slots_) {
      if (s.life >= kLife - kEpsilon) continue;
      s.life += step;
      for (Flier& f : s.fliers) {
        if (!f.flying) continue;
        f.time += step;
        if (f.time > kFlyTime) f.flying = false;
        f.t->SetPosition(f.t->position() + f.t->forward() * (kSpeed * step));
        if (!f.hit) continue;
        f.hitIn -= step;
        if (f.hitIn > 0 && f.flying) continue;
        eng::Collider* c = f.hit.get();
        f.hit = {};
        if (!c->enabled() || !c->object().activeInHierarchy()) continue;
        if (EnemyBase* enemy = c->CompareTag("T_Enemy") ? EffectBase::EnemyOf(*c) : nullptr) {
          enemy->DoDamage(1, 0, f.t, 0, 0, false, 0);
        }
        f.flying = false;
      }
    }
  }
  int InFlight() const override {
    int n = 0;
    // A slot whose time ran out in this step is still out, as a volley
    // whose timer ran out is until the sequences give it back.
    for (const Slot& s : slots_) n += s.life < kLife + kEpsilon ? 1 : 0;
    return n;
  }

 private:
  struct Flier {
    eng::Transform* t = nullptr;
    bool flying = false;
    float time = 0;
    float hitIn = 0;
    eng::Ref<eng::Collider> hit;
  };
  // A volley's recycle timer runs out in the sequences after a step, and
  // the slot launches again at the next: a slot stays one step longer.
  static constexpr float kLife = kRecycleTime + benchsupport::kStep;
  static constexpr float kEpsilon = 1e-4f;  // summed steps fall short of the sum
  static constexpr float kNever = 1e9f;     // the life of a slot never launched
  struct Slot {
    std::vector<Flier> fliers;
    float life = kNever;  // idle until launched
  };

  void Launch(Slot& s) {
    s.life = 0;
    const eng::Vector3 from = range_.gun->position();
    for (std::size_t p = 0; p < s.fliers.size(); ++p) {
      Flier& f = s.fliers[p];
      f.t->SetPosition(from);
      f.t->LookAt(*range_.target);
      f.t->SetRotation(f.t->rotation() * eng::Euler(gun_.spread[p]));
      eng::RaycastHit hit;
      const bool met = eng::Physics::Raycast(f.t->position(), f.t->forward(), kSpeed * kFlyTime, mask_, hit);
      f.hit = met ? hit.collider : eng::Ref<eng::Collider>();
      f.hitIn = met ? hit.distance / kSpeed : 0;
      f.flying = true;
      f.time = 0;
    }
  }

  Range& range_;
  const Gun& gun_;
  std::vector<Slot> slots_;
  int mask_ = 0;
};

// The run shared by both sides: the shots warmed up, then timed frame by frame.
template <class Shots>
void Shoot(benchmark::State& state, const Gun& gun) {
  Range range;
  if (!range.ok) return state.SkipWithError("the fight did not set up: an enemy did not come in or hunt");
  Shots shots(range, gun);
  if (!shots.Ready()) return state.SkipWithError("the weapon templates did not load");
  range.open->shooter = &shots;
  range.Close();
  for (int i = 0; i < kShotWarmFrames; ++i) range.Frame();
  range.close->sums = {};
  range.field.ListenToLog();
  const int hpBefore = range.HpLost();
  double frameSum = 0, worst = 0;
  int frame = 0;
  for (auto _ : state) {
    range.close->thisFrame = 0;
    range.close->countNext = ++frame % 50 == 0;
    const Clock::time_point start = Clock::now();
    range.Frame();
    frameSum += std::chrono::duration<double>(Clock::now() - start).count();
    worst = std::max(worst, range.close->thisFrame);
    state.SetIterationTime(range.close->thisFrame);
  }
  const double frames = static_cast<double>(state.iterations());
  int alive = 0;
  for (const EnemyBase* e : range.live) alive += e->IsLife() ? 1 : 0;
  if (alive != kEnemies) return state.SkipWithError("an enemy died");
  const Sums& s = range.close->sums;
  state.counters["effects_us"] = benchmark::Counter(1e6 * s.shots / frames);
  state.counters["effects_max_us"] = benchmark::Counter(1e6 * worst);
  state.counters["pellet_sync_us"] = benchmark::Counter(1e6 * s.sync / frames);
  state.counters["frame_ms"] = benchmark::Counter(1e3 * frameSum / frames);
  state.counters["in_flight"] =
      benchmark::Counter(range.close->counts > 0 ? range.close->inFlight / range.close->counts : 0);
  state.counters["enemy_hits"] = benchmark::Counter((range.HpLost() - hpBefore) / frames);
  range.field.ReportLog(state);
}

std::string Name(const char* what, const Gun& gun) { return std::string(what) + "_" + gun.name; }

}  // namespace

int main(int argc, char** argv) {
  std::vector<benchsupport::Ratio> ratios;
  auto add = [](const std::string& name, auto run) {
    benchmark::RegisterBenchmark(name.c_str(), run)
        ->Iterations(kFrames)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  };
  for (const Gun* gun : {&kRifle, &kShotgun}) {
    add(Name("EffectsInFlight", *gun), [gun](benchmark::State& s) { Shoot<Volleys>(s, *gun); });
    add(Name("PlainFlights", *gun), [gun](benchmark::State& s) { Shoot<PlainFlights>(s, *gun); });
    const std::string pellets = std::to_string(kVolleys * gun->spread.size());
    ratios.push_back({Name("EffectsInFlight", *gun), Name("PlainFlights", *gun),
                      std::to_string(kVolleys) + " volleys of " + std::to_string(gun->spread.size()) +
                          " pellets among 200 enemies / " + pellets + " plain transforms and rays"});
  }
  return benchsupport::RunWithRatios(argc, argv, std::move(ratios));
}
