// Instantiating a 10-object template (fields, references, a binding) and
// destroying the copy, against building the same tree by hand with the
// same components and values: the cost of reading nothing and running
// ready-made setters per copy.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/engine.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"

namespace {

// Each iteration holds this many trees alive at once, so 1,000 copies of 10 objects make 10,000
// objects before any is destroyed.
constexpr int kCopies = 1000;

class Part : public eng::Component {
 public:
  // Values that a template entry leaves out stay at these defaults, and BuildByHand relies on the
  // same ones: the limbs set only hp there too.
  int hp = 0;
  float speed = 0;
  std::string label;
  eng::Vector3 offset{0, 0, 0};
  eng::Ref<eng::Transform> anchor;
  eng::BindingList onHit;
  // Bound through onHit on both sides but not run by either loop, so the timings cover wiring the
  // binding, not calling it.
  void Hit() { ++hp; }
};

// Ten objects, eight of them with a Part (Muzzle and Shadow have none). BuildByHand repeats this
// tree by hand, so a change here must be made there too, and in the objectCount check.
const char* kTemplate = R"({
  "components": [{"type": "Part", "fields": {"hp": 10, "speed": 2.5, "label": "root", "offset": [0, 1, 0],
                                             "anchor": {"ref": "Body/Head"}},
                  "bindings": {"onHit": [{"target": "Body", "component": "Part", "op": "Hit"}]}}],
  "children": [
    {"name": "Body", "components": [{"type": "Part", "fields": {"hp": 5, "anchor": {"ref": ""}}}],
     "children": [
       {"name": "Head", "transform": {"position": [0, 1.7, 0]}, "components": [{"type": "Part", "fields": {"hp": 1}}]},
       {"name": "ArmL", "components": [{"type": "Part", "fields": {"hp": 2}}]},
       {"name": "ArmR", "components": [{"type": "Part", "fields": {"hp": 2}}]},
       {"name": "LegL", "components": [{"type": "Part", "fields": {"hp": 3}}]},
       {"name": "LegR", "components": [{"type": "Part", "fields": {"hp": 3}}]}]},
    {"name": "Muzzle", "transform": {"position": [0, 1, 1]}},
    {"name": "Marker", "active": false, "components": [{"type": "Part", "fields": {"label": "marker"}}]},
    {"name": "Shadow"}
  ]})";

// Owns a scratch asset folder for as long as it lives. The process id in the path keeps runs going
// on at the same time out of each other's folder.
class Assets {
 public:
  Assets() : root_(std::filesystem::temp_directory_path() / ("duskfront-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "Bench");
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before LoadTemplate reads it.
    std::ofstream(root_ / "Bench/Soldier.prefab") << kTemplate;
  }
  ~Assets() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// The names given here must match the template's keys, and "Hit" is also looked up by BuildByHand,
// so both benchmarks register Part on their own engine.
void RegisterPart(eng::Engine& engine) {
  engine.Module<eng::ComponentRegistry>()
      .Register<Part>("Part")
      .Field("hp", &Part::hp)
      .Field("speed", &Part::speed)
      .Field("label", &Part::label)
      .Field("offset", &Part::offset)
      .Field("anchor", &Part::anchor)
      .Event("onHit", &Part::onHit)
      .Op("Hit", &Part::Hit);
}

void BM_InstantiateAndDestroyTemplateOf10Objects(benchmark::State& state) {
  // Declared before the engine, so it is destroyed after it and the folder outlasts the engine.
  Assets assets;
  eng::Engine engine(eng::EngineConfig{assets.root()});
  RegisterPart(engine);
  // Loaded once ahead of the loop, which keeps reading and parsing out of the timing.
  auto tmpl = engine.Module<eng::Resources>().LoadTemplate("Bench/Soldier");
  if (!tmpl || tmpl->objectCount() != 10) {
    state.SkipWithError("the template did not load");
    return;
  }
  std::vector<eng::Object*> copies(kCopies);
  for (auto _ : state) {
    for (auto& copy : copies) copy = &eng::Instantiate(*tmpl);
    engine.RunFrame(0);  // the copies start, as they would in play
    // Teardown is timed as well. The pointers dangle from here until the next iteration overwrites
    // every one.
    for (auto* copy : copies) engine.DestroyImmediate(*copy);
    engine.FlushDestroyed();
  }
  // An item is one whole tree, not one object.
  state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_InstantiateAndDestroyTemplateOf10Objects)->Unit(benchmark::kMillisecond);

// The baseline: the same objects, components and values set by code.
eng::Object& BuildByHand(eng::Engine& engine) {
  // Paired with EndConstruction below; an early return added in between would leave the
  // construction open.
  engine.BeginConstruction();
  auto child = [&](eng::Object& parent, const char* name) -> eng::Object& {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    return o;
  };
  eng::Object& root = engine.CreateObject("Soldier(Clone)");
  eng::Object& body = child(root, "Body");
  eng::Object& head = child(body, "Head");
  head.transform().SetLocalPosition({0, 1.7f, 0});
  eng::Object* limbs[] = {&child(body, "ArmL"), &child(body, "ArmR"), &child(body, "LegL"), &child(body, "LegR")};
  child(root, "Muzzle").transform().SetLocalPosition({0, 1, 1});
  eng::Object& marker = child(root, "Marker");
  // Switched off before its Part is added, to match the template's inactive Marker.
  marker.SetActive(false);
  child(root, "Shadow");

  Part& r = root.AddComponent<Part>();
  Part& b = body.AddComponent<Part>();
  head.AddComponent<Part>().hp = 1;
  // Matched to limbs by index: arms get 2, legs 3.
  int hp[] = {2, 2, 3, 3};
  for (int i = 0; i < 4; ++i) limbs[i]->AddComponent<Part>().hp = hp[i];
  marker.AddComponent<Part>().label = "marker";
  r.hp = 10;
  r.speed = 2.5f;
  r.label = "root";
  r.offset = {0, 1, 0};
  r.anchor = &head.transform();
  b.hp = 5;
  b.anchor = &root.transform();
  // Looked up by name for every tree, so the lookup is part of the baseline's time.
  auto hit = engine.Module<eng::ComponentRegistry>().FindOperation(b, "Hit");
  r.onHit = {eng::OperationBinding(eng::Ref<eng::Component>(&b), hit, {})};
  engine.EndConstruction();
  return root;
}

void BM_BuildAndDestroySameTreeByHand(benchmark::State& state) {
  eng::Engine engine;
  RegisterPart(engine);
  std::vector<eng::Object*> copies(kCopies);
  for (auto _ : state) {
    for (auto& copy : copies) copy = &BuildByHand(engine);
    engine.RunFrame(0);
    for (auto* copy : copies) engine.DestroyImmediate(*copy);
    engine.FlushDestroyed();
  }
  state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_BuildAndDestroySameTreeByHand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
