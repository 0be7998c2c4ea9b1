// Loading a 400 m map, "1001", with its navigation mesh: the scene file
// read and parsed, its objects built and woken, the colliders gathered and
// the tiled mesh built over the whole ground (what the fight stage's load
// does before the level root sets the mode up), against the mesh build
// alone from the same map's geometry in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "app/shell/all_components.h"
#include "bench/support/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/navigation/navigation_world.h"
#include "engine/resources/component_registry.h"
#include "engine/scene/scene_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60;
const std::string kMap = "1001";

struct Game {
  Game() : engine(Config()) { RegisterAllComponents(engine.Module<eng::ComponentRegistry>()); }
  static eng::EngineConfig Config() {
    eng::EngineConfig config;
    config.assetsRoot = DUSKFRONT_BUILD_ASSETS_DIR;
    return config;
  }
  // The map and an empty scene in turn, so that every load builds anew.
  bool Load(const std::string& scene) {
    if (!eng::Scenes().LoadScene(scene)) return false;
    engine.RunFrame(kFrame);
    return eng::Scenes().activeSceneName() == scene;
  }
  eng::Engine engine;
};

void MapLoad(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    if (!game.Load(kMap) || !eng::Navigation().hasMesh()) return state.SkipWithError("the map did not load with a mesh");
    state.PauseTiming();
    game.Load("Start");
    state.ResumeTiming();
  }
}
BENCHMARK(MapLoad)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

void MeshBuildAlone(benchmark::State& state) {
  Game game;
  if (!game.Load(kMap)) return state.SkipWithError("the map did not load");
  const eng::NavGeometry geometry = eng::Navigation().CollectSceneGeometry();
  for (auto _ : state) {
    if (!eng::Navigation().BuildFromGeometry(geometry)) return state.SkipWithError("no mesh");
  }
}
BENCHMARK(MeshBuildAlone)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "MapLoad", "MeshBuildAlone",
                                    "a 400 m map loaded with its mesh / its mesh built alone");
}
