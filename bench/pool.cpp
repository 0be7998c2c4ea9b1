// A pool take and return (Spawn + Unspawn) of a small template of four
// objects and five components, against making the same copy and destroying
// it (Instantiate + DestroyImmediate), in the same run. Pools exist to make
// the first much cheaper than the second; the ratio is printed at the end.
// Then a fight's worth of copies live at once: taking 1,000, 10,000 or 20,000
// copies and giving them all back, each size against the one before it per
// copy. The pool's own work is the same per copy at every size; activating
// and deactivating the copies costs more per copy once they no longer fit the
// processor's caches (past a few thousand), so 1.0x is expected from 10,000
// to 20,000, not from 1,000 to 10,000.
#include <benchmark/benchmark.h>

#include <any>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "foundation/ireusable.h"
#include "foundation/pool_base.h"

namespace {

// Both loops run an empty frame now and then, as a game would: the engine
// tidies its lists of components at frame boundaries, and without frames
// the baseline would measure their growth instead of the copy.
constexpr int kTakesPerFrame = 64;

class Projectile : public eng::Component, public IReusable {
 public:
  float speed = 0;
  int hits = 0;
  void OnSpawn(const std::any& args) override {
    if (const float* s = std::any_cast<float>(&args)) speed = *s;
    hits = 0;
  }
  void OnUnSpawn() override { speed = 0; }
};

class Trail : public eng::Component {
 public:
  float width = 0;
};

const char* kTemplate = R"({
  "components": [{"type": "Projectile", "fields": {"speed": 40}}, {"type": "Trail", "fields": {"width": 0.2}}],
  "children": [
    {"name": "Head", "components": [{"type": "Trail", "fields": {"width": 0.1}}]},
    {"name": "Smoke", "transform": {"position": [0, 0, -0.5]}, "components": [{"type": "Trail"}]},
    {"name": "Spark", "active": false, "components": [{"type": "Trail"}]}
  ]})";

class Assets {
 public:
  Assets() : root_(std::filesystem::temp_directory_path() / ("duskfront-bench-pool-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "Bench");
    std::ofstream(root_ / "Bench/Bullet.prefab") << kTemplate;
  }
  ~Assets() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

void Register(eng::Engine& engine) {
  auto& registry = engine.Module<eng::ComponentRegistry>();
  registry.Register<Projectile>("Projectile").Field("speed", &Projectile::speed);
  registry.Register<Trail>("Trail").Field("width", &Trail::width);
}

// The pool of the bullet template, with one copy made; none (and the run
// marked as failed) when the template does not load whole.
std::shared_ptr<PoolSub> BulletPool(benchmark::State& state, PoolBase& pools) {
  pools.RegisterNewPool("Bench/Bullet", 1);
  auto pool = pools.GetPool("Bullet");
  if (!pool || pool->m_prefabs->objectCount() != 4) {
    state.SkipWithError("the template did not load");
    return nullptr;
  }
  return pool;
}

void PoolSpawnAndUnspawn(benchmark::State& state) {
  Assets assets;
  eng::Engine engine(eng::EngineConfig{assets.root()});
  Register(engine);
  PoolBase pools;
  auto pool = BulletPool(state, pools);
  if (!pool) return;
  const eng::Object& muzzle = engine.CreateObject("muzzle");
  const std::any args = 60.0f;
  int taken = 0;
  for (auto _ : state) {
    eng::Ref<eng::Object> copy = pool->Spawn(args, &muzzle.transform());
    benchmark::DoNotOptimize(copy.get());
    pool->Unspawn(copy);
    if (++taken % kTakesPerFrame == 0) engine.RunFrame(0.0f);
  }
  pools.RemoveAll();
}
BENCHMARK(PoolSpawnAndUnspawn)->Repetitions(5)->ReportAggregatesOnly(true);

void InstantiateAndDestroy(benchmark::State& state) {
  Assets assets;
  eng::Engine engine(eng::EngineConfig{assets.root()});
  Register(engine);
  auto tmpl = engine.Module<eng::Resources>().LoadTemplate("Bench/Bullet");
  if (!tmpl || tmpl->objectCount() != 4) {
    state.SkipWithError("the template did not load");
    return;
  }
  const eng::Object& muzzle = engine.CreateObject("muzzle");
  int made = 0;
  for (auto _ : state) {
    eng::Object& copy = eng::Instantiate(*tmpl, muzzle.transform().position(), eng::Quaternion{1, 0, 0, 0});
    benchmark::DoNotOptimize(&copy);
    engine.DestroyImmediate(copy);
    if (++made % kTakesPerFrame == 0) engine.RunFrame(0.0f);
  }
}
BENCHMARK(InstantiateAndDestroy)->Repetitions(5)->ReportAggregatesOnly(true);

void TakeAllAndGiveBack(benchmark::State& state, int count) {
  Assets assets;
  eng::Engine engine(eng::EngineConfig{assets.root()});
  Register(engine);
  PoolBase pools;
  auto pool = BulletPool(state, pools);
  if (!pool) return;
  std::vector<eng::Ref<eng::Object>> live(static_cast<std::size_t>(count));
  auto takeAll = [&] {
    for (auto& copy : live) copy = pool->Spawn();
    engine.RunFrame(0.0f);
  };
  auto giveBackAll = [&] {
    for (const auto& copy : live) pool->Unspawn(copy);
    engine.RunFrame(0.0f);
  };
  // The copies are made once, outside the measurement; then they are only taken and given back.
  takeAll();
  giveBackAll();
  for (auto _ : state) {
    takeAll();
    giveBackAll();
  }
  pools.RemoveAll();
}

constexpr int kLiveCounts[] = {1000, 10000, 20000};

std::string TakeAllName(int count) { return "TakeAllAndGiveBack_" + std::to_string(count); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<benchsupport::Ratio> ratios{
      {"InstantiateAndDestroy", "PoolSpawnAndUnspawn", "instantiate and destroy / pool take and return"}};
  // Each size against the one before it, per copy: 1.0x is linear growth.
  int previous = 0;
  for (int count : kLiveCounts) {
    benchmark::RegisterBenchmark(TakeAllName(count).c_str(),
                                 [count](benchmark::State& s) { TakeAllAndGiveBack(s, count); })
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    if (previous != 0) {
      ratios.push_back({TakeAllName(count), TakeAllName(previous),
                        "per copy, " + std::to_string(count) + " live copies / " + std::to_string(previous),
                        static_cast<double>(count) / previous});
    }
    previous = count;
  }
  return benchsupport::RunWithRatios(argc, argv, std::move(ratios));
}
