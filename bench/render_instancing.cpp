// Draw calls at game scale on Mesa's software renderer, off-screen at
// 1334 x 750 at the default quality level (see offscreen_frame.h):
// - 200 copies of 10 meshes (ten shared materials) against the same 200
//   objects on 200 meshes of their own, the baseline of the ratio: copies of
//   one mesh and material share draw calls, distinct meshes cannot;
// - one fight frame: 200 stand-in enemies (a capsule body and a box head,
//   some of them tinted by a copy of their material, as a hit flash does),
//   a 400 m ground, a sun and four lamps, fog and a HUD of text and images,
//   at quality levels 2, 3 (the default) and 4. The aim is under 33 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/offscreen_frame.h"
#include "bench/support/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picture.h"
#include "engine/render/render_module.h"

namespace {

constexpr int kCopies = 200;
constexpr int kMeshes = 10;

void ReportStats(benchmark::State& state, eng::Engine& engine, double frameMs) {
  const eng::RenderStats& stats = engine.Module<eng::RenderModule>().stats();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["meshesDrawn"] = stats.meshesDrawn;
  state.counters["meshesCulled"] = stats.meshesCulled;
  state.counters["frameMs"] = frameMs;
}

// Times drawn frames after a few that upload meshes and rasterise glyphs.
void TimeFrames(benchmark::State& state, eng::Engine& engine) {
  engine.RunFrames(5, 1.0f / 60);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.RunFrame(1.0f / 60);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
  ReportStats(state, engine, ms);
}

void AddLights(eng::Engine& engine, float lampRange) {
  auto light = [&](eng::LightType type, eng::Vector3 at, eng::Vector3 euler, eng::Color c) {
    benchsupport::AddLight(engine, type, at, euler, c, lampRange);
  };
  light(eng::LightType::Directional, {}, {50, -30, 0}, {1, 0.95f, 0.85f, 1});
  light(eng::LightType::Point, {-8, 3, 10}, {}, {1, 0.5f, 0.2f, 1});
  light(eng::LightType::Point, {8, 3, 16}, {}, {0.3f, 0.8f, 1, 1});
  light(eng::LightType::Point, {-6, 3, 28}, {}, {1, 0.9f, 0.6f, 1});
  light(eng::LightType::Point, {6, 3, 40}, {}, {0.8f, 0.3f, 1, 1});
}

// Copies of the three round and square primitives, so that distinct meshes
// cost the rasteriser exactly what shared ones do.
std::shared_ptr<const eng::Mesh> CopyOfPrimitive(int i) {
  const eng::PrimitiveType kinds[] = {eng::PrimitiveType::Cube, eng::PrimitiveType::Sphere, eng::PrimitiveType::Capsule};
  return std::make_shared<eng::Mesh>(*eng::PrimitiveMesh(kinds[i % 3]));
}

// 200 objects in a 20 x 10 grid; object i shows mesh i % 10's shape with material i % 10.
void AddGrid(eng::Engine& engine, bool shareMeshes) {
  std::vector<std::shared_ptr<const eng::Mesh>> shared;
  std::vector<std::shared_ptr<eng::Material>> materials;
  for (int m = 0; m < kMeshes; ++m) {
    shared.push_back(CopyOfPrimitive(m));
    auto material = std::make_shared<eng::Material>("Standard");
    material->color = {0.3f + 0.05f * static_cast<float>(m), 0.6f, 0.4f, 1};
    materials.push_back(material);
  }
  for (int i = 0; i < kCopies; ++i) {
    eng::Object& o = engine.CreateObject("Prop");
    o.transform().SetPosition({static_cast<float>(i % 20) * 1.6f - 15, 0.6f, static_cast<float>(i / 20) * 1.8f});
    o.transform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    auto& renderer = o.AddComponent<eng::MeshRenderer>();
    renderer.SetMesh(shareMeshes ? shared[static_cast<std::size_t>(i % kMeshes)] : CopyOfPrimitive(i % kMeshes));
    renderer.SetSharedMaterial(materials[static_cast<std::size_t>(i % kMeshes)]);
  }
}

void GridFrame(benchmark::State& state, bool shareMeshes) {
  eng::Engine engine;
  if (!benchsupport::OpenOffscreen(engine, benchsupport::kDefaultQualityLevel)) {
    state.SkipWithError("no off-screen OpenGL here");
    return;
  }
  benchsupport::AddCamera(engine, {0, 8, -14}, {0, 0, 8});
  AddLights(engine, 12);
  AddGrid(engine, shareMeshes);
  TimeFrames(state, engine);
}

void BM_SharedMeshes200(benchmark::State& state) { GridFrame(state, true); }
BENCHMARK(BM_SharedMeshes200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DistinctMeshes200(benchmark::State& state) { GridFrame(state, false); }
BENCHMARK(BM_DistinctMeshes200)->Unit(benchmark::kMillisecond)->UseRealTime();

// A throw-away content folder with one HUD picture, removed with the engine's run.
class HudAssets {
 public:
  HudAssets() : root_(std::filesystem::temp_directory_path() / ("duskfront-bench-" + std::to_string(::getpid()))) {
    eng::Picture picture;
    picture.width = picture.height = 64;
    picture.pixels.assign(64 * 64 * 4, 255);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) picture.Set(x, y, {static_cast<std::uint8_t>(x * 4), 80, static_cast<std::uint8_t>(y * 4), 255});
    }
    std::filesystem::create_directories(root_ / "Textures");
    std::string error;
    eng::WritePng(root_ / "Textures" / "Hud.png", picture, error);
  }
  ~HudAssets() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

void AddFight(eng::Engine& engine) {
  eng::RenderSettings& s = engine.Module<eng::RenderModule>().settings();
  s.fog = true;
  s.fogStartDistance = 15;
  s.fogEndDistance = 90;
  s.fogColor = {0.45f, 0.5f, 0.55f, 1};
  s.ambientLight = {0.25f, 0.25f, 0.3f, 1};
  AddLights(engine, 15);

  eng::Object& ground = engine.CreateObject("Ground");
  ground.transform().SetLocalScale({40, 1, 40});  // the plane is 10 m wide: 400 m
  auto& groundRenderer = ground.AddComponent<eng::MeshRenderer>();
  groundRenderer.primitive = eng::PrimitiveType::Plane;
  groundRenderer.material().color = {0.35f, 0.4f, 0.3f, 1};

  auto body = std::make_shared<eng::Material>("Standard");
  body->color = {0.45f, 0.55f, 0.4f, 1};
  auto runner = std::make_shared<eng::Material>("Custom/DDRimLightSurfSingle");
  runner->color = {0.6f, 0.4f, 0.35f, 1};
  runner->rimColor = {1, 0.2f, 0.1f, 1};
  auto head = std::make_shared<eng::Material>("Standard");
  head->color = {0.7f, 0.65f, 0.55f, 1};
  for (int i = 0; i < 200; ++i) {
    // A horde in a widening wedge ahead of the player, 8 to 63 m away, a few behind them.
    const float row = static_cast<float>(i / 16), column = static_cast<float>(i % 16);
    eng::Object& enemy = engine.CreateObject("Enemy");
    enemy.transform().SetPosition({(column - 7.5f) * (1.6f + row * 0.3f), 1, 8 + row * 4.6f - (i % 25 == 0 ? 30 : 0)});
    enemy.transform().SetEulerAngles({0, static_cast<float>(180 + i * 23 % 60 - 30), 0});
    auto& bodyRenderer = enemy.AddComponent<eng::MeshRenderer>();
    bodyRenderer.primitive = eng::PrimitiveType::Capsule;
    bodyRenderer.SetSharedMaterial(i % 4 == 0 ? runner : body);
    if (i % 10 == 3) bodyRenderer.material().color = {1, 0.3f, 0.3f, 1};  // just hit
    eng::Object& top = engine.CreateObject("Head");
    top.transform().SetParent(&enemy.transform(), false);
    top.transform().SetLocalPosition({0, 1.15f, 0.05f});
    top.transform().SetLocalScale({0.45f, 0.45f, 0.45f});
    auto& headRenderer = top.AddComponent<eng::MeshRenderer>();
    headRenderer.primitive = eng::PrimitiveType::Cube;
    headRenderer.SetSharedMaterial(head);
  }
}

void AddHudPictures(eng::Engine& engine, eng::Object& hud) {
  struct Picture {
    const char* name;
    eng::Vector2 anchor, at, size;
  };
  const Picture pictures[] = {{"HealthBar", {0, 0}, {20, 20}, {360, 28}},  {"Stamina", {0, 0}, {20, 54}, {260, 16}},
                              {"Weapon", {1, 0}, {-20, 20}, {220, 110}},  {"MiniMap", {1, 1}, {-340, -20}, {180, 180}},
                              {"Skill1", {0.5f, 0}, {-90, 20}, {72, 72}}, {"Skill2", {0.5f, 0}, {0, 20}, {72, 72}},
                              {"Skill3", {0.5f, 0}, {90, 20}, {72, 72}}};
  for (const Picture& p : pictures) {
    benchsupport::AddWidget(engine, hud, p.name, p.anchor, p.at, p.size).AddComponent<eng::Image>().SetSprite("Textures/Hud");
  }
}

void BM_FightFrame200Enemies(benchmark::State& state) {
  HudAssets assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  if (!benchsupport::OpenOffscreen(engine, static_cast<int>(state.range(0)))) {
    state.SkipWithError("no off-screen OpenGL here");
    return;
  }
  benchsupport::AddCamera(engine, {0, 2.2f, -2}, {0, 0.4f, 30});
  AddFight(engine);
  AddHudPictures(engine, benchsupport::AddHud(engine));
  TimeFrames(state, engine);
}
BENCHMARK(BM_FightFrame200Enemies)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "BM_SharedMeshes200", "BM_DistinctMeshes200",
                                    "200 copies of 10 meshes against 200 distinct meshes");
}
