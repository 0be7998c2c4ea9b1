// One shot of the player role (the weapon's cartridge and its three events,
// the HUD's two, the animator trigger, the pose and effect sequences, the
// shot's arguments and the spawn of its effect from the weapon's pool)
// against a bare take and return of the same effect from the same pool with
// the same arguments, in the same run. What the shot adds to the pool's own
// work is the role's bookkeeping; the ratio is printed at the end.
//
// Both loops run a frame every 64 shots, as a game would: the shot's
// effects spawn in the frame after the shot (its delay is 0) and go back
// in the frame after that (their recycle time is 0).
#include <benchmark/benchmark.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "actors/actors_components.h"
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "bench/support/ratio_reporter.h"
#include "effects/effect_args.h"
#include "effects/effects_components.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"
#include "foundation/singleton_reset.h"

namespace {

constexpr int kShotsPerFrame = 64;
constexpr float kFrame = 0.12f;

const char* kEffect = R"({"active": false, "components": [{"type": "EffectBase"}],
  "children": [{"name": "Trail"}, {"name": "Spark"}]})";
const char* kController = R"({"parameters": [{"name": "Shot", "type": "Trigger"}, {"name": "AK", "type": "Trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}]},
             {"name": "Weapon", "weight": 1, "states": [{"name": "AK_Idle", "loop": true}]}]})";

class Assets {
 public:
  Assets() : root_(std::filesystem::temp_directory_path() / ("duskfront-bench-shot-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "Effect/Weapon");
    std::filesystem::create_directories(root_ / "Role");
    std::ofstream(root_ / "Effect/Weapon/AKEffect.prefab") << kEffect;
    std::ofstream(root_ / "Effect/Weapon/AKHitEffect.prefab") << R"({"active": false})";
    std::ofstream(root_ / "Role/Bench.controller") << kController;
  }
  ~Assets() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// The HUD's side of the shot events: present, as in a fight, so that no
// event goes unheard (which the hub reports).
class Hud : public eng::Component {
 public:
  void Awake() override {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::EnlargeCorssHairBodyWhenShot_0i_1f, this, &Hud::Crosshair);
    hub.AddListener(ev::UpdateShotCD, this, &Hud::Note);
    hub.AddListener(ev::FpsShot, this, &Hud::Note);
    hub.AddListener(ev::UI_UpdateChangeWeaponUIText, this, &Hud::Note);
    hub.AddListener(ev::UI_UpdateAmmo, this, &Hud::Note);
  }
  void Crosshair(int, float) { ++heard; }
  void Note() { ++heard; }
  int heard = 0;
};

// A fight with one role holding one weapon whose shots spawn their effect.
struct Fight {
  Fight() : engine(eng::EngineConfig{assets.root()}) {
    kv::ResetAllSingletons();
    auto& registry = engine.Module<eng::ComponentRegistry>();
    RegisterActorsComponents(registry);
    RegisterEffectsComponents(registry);
    WeaponStaticArgs row;
    row.name = "AK";
    // Strings, not literals: g++ 12 misreads a short literal assigned into
    // this record as uninitialised when optimising.
    row.type = std::string("AT");
    row.aniType = std::string("AK");
    row.speed = 0.1f;
    row.effectNumber = 2 * kShotsPerFrame;
    DataCenter& data = DataCenter::Instance();
    data.WeaponStaticArgsDic["AK"] = row;
    WeaponDynamicArgs level;
    level.Name = "AK";
    level.Level = 1;
    level.Clip = 30;
    level.Capacity = 120;
    level.Power = 10;
    data.WeaponDynamicArgsDic["AK"][1] = level;
    engine.CreateObject("hud").AddComponent<Hud>();
    eng::Object& cam = engine.CreateObject("camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<eng::Camera>();
    eng::Object& ro = engine.CreateObject("role");
    role = &ro.AddComponent<RoleBase>();
    eng::Animator& anim = ro.AddComponent<eng::Animator>();
    anim.SetController("Role/Bench");
    role->myAnim = anim;
    weapon = &engine.CreateObject("AK").AddComponent<WeaponBase>();
    ok = weapon->Init("AK", 1);
    weapon->InitEffects(*role);
    role->currectWeapon = *weapon;
    pool = PoolBase::Instance().GetPool("AKEffect");
    ok = ok && pool && pool->m_Objects.size() == static_cast<std::size_t>(row.effectNumber);
  }
  ~Fight() { PoolBase::Instance().RemoveAll(); }

  Assets assets;
  eng::Engine engine;
  RoleBase* role = nullptr;
  WeaponBase* weapon = nullptr;
  std::shared_ptr<PoolSub> pool;
  bool ok = false;
};

void RoleShot(benchmark::State& state) {
  Fight fight;
  if (!fight.ok) return state.SkipWithError("the fight did not set up");
  int shots = 0;
  for (auto _ : state) {
    fight.weapon->CurClip = fight.weapon->MaxClip;
    fight.role->Shot();
    if (++shots % kShotsPerFrame == 0) fight.engine.RunFrames(2, kFrame);
  }
  benchmark::DoNotOptimize(fight.role->deltaShotTime);
}
BENCHMARK(RoleShot)->Repetitions(5)->ReportAggregatesOnly(true);

void PoolTakeAndReturn(benchmark::State& state) {
  Fight fight;
  if (!fight.ok) return state.SkipWithError("the fight did not set up");
  const std::any args = fight.role->getEffectArgs();
  int takes = 0;
  for (auto _ : state) {
    eng::Ref<eng::Object> copy = fight.pool->Spawn(args);
    benchmark::DoNotOptimize(copy.get());
    fight.pool->Unspawn(copy);
    if (++takes % kShotsPerFrame == 0) fight.engine.RunFrames(2, kFrame);
  }
}
BENCHMARK(PoolTakeAndReturn)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "RoleShot", "PoolTakeAndReturn",
                                    "one shot of the role / pool take and return of its effect");
}
