// Components, a record and their registration shared by the template and
// scene tests, and an engine on a throw-away assets folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "tests/support/asset_folder.h"
#include "tests/support/recorder.h"

namespace templatetest {

using testsupport::Journal;

enum class Kind { Ordinary = 0, Elite = 1, Boss = 2 };

// A record nested in Probe, once as a single value and once in a list, and itself holding a
// reference.
struct SpawnPoint {
  std::string name;
  eng::Vector3 position{0, 0, 0};
  eng::Ref<eng::Transform> anchor;
};

// Has no registration of its own, yet Probe registers a field of this type, which gives the tests
// a field whose type the registry does not know.
struct Unregistered {
  int value = 0;
};

// Its operations take an int, a float, a bool, a string or nothing, one for each kind of argument.
// Only count is registered as a field, so scale, flag and label can be changed by name only
// through the operations.
class Counter : public eng::Component {
 public:
  int count = 0;
  float scale = 1;
  bool flag = false;
  std::string label;

  void Add(int n) { count += n; }
  void Reset() { count = 0; }
  void Scale(float f) { scale *= f; }
  void SetFlag(bool b) { flag = b; }
  void Rename(const std::string& s) { label = s; }
  void Fail() { throw std::runtime_error("the operation failed on purpose"); }
};

// Derives from a registered type and takes over its registration.
class Special : public Counter {
 public:
  int extra = 0;
};

// Holds one field for each kind of value a template can set: plain values, an enum, references,
// lists and nested records.
class Probe : public eng::Component {
 public:
  int number = 0;
  float ratio = 0;
  bool on = false;
  std::string text;
  std::string icon;
  eng::Vector2 size{0, 0};
  eng::Vector3 offset{0, 0, 0};
  eng::Color tint;
  eng::Quaternion turn{1, 0, 0, 0};
  Kind kind = Kind::Ordinary;
  // Narrower than int, with room for 0 to 255 on the usual platforms, so a larger number in a
  // template does not fit.
  unsigned char small = 0;
  eng::Ref<eng::Object> target;
  eng::Ref<eng::Transform> muzzle;
  eng::Ref<Counter> counter;
  std::vector<int> waves;
  std::vector<eng::Ref<eng::Object>> effects;
  SpawnPoint home;
  std::vector<SpawnPoint> points;
  Unregistered loose;
  // Registered with Event and not with Field, unlike the other members.
  eng::BindingList onClick;
};

// Writes its wake, enable and start calls, with the label a template gave it.
class Noted : public eng::Component {
 public:
  // There is no default constructor, so the type is registered with a factory that passes the
  // journal. The pointer is not owned.
  explicit Noted(Journal* journal) : journal_(journal) {}
  // Filled from the template before Awake() runs, so even the first entry carries it, as in
  // "logo.Awake".
  std::string label;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* call) { journal_->push_back(label + "." + call); }
  Journal* journal_;
};

// An ordinary component; the failure comes from the factory it is registered with.
class Exploding : public eng::Component {};

// The Noted factory keeps a reference to the journal inside the registry, so the journal must
// outlive the engine that owns the registry.
inline void RegisterTestComponents(eng::ComponentRegistry& registry, Journal& journal) {
  registry.Record<SpawnPoint>("SpawnPoint")
      .Field("name", &SpawnPoint::name)
      .Field("position", &SpawnPoint::position)
      .Field("anchor", &SpawnPoint::anchor);
  registry.Register<Counter>("Counter")
      .Field("count", &Counter::count)
      .Op("Add", &Counter::Add)
      .Op("Reset", &Counter::Reset)
      .Op("Scale", &Counter::Scale)
      .Op("SetFlag", &Counter::SetFlag)
      .Op("Rename", &Counter::Rename)
      .Op("Fail", &Counter::Fail);
  // Adds only its own field; count and the operations come from Counter's registration through
  // Base.
  registry.Register<Special>("Special").Base<Counter>().Field("extra", &Special::extra);
  registry.Register<Probe>("Probe")
      .Field("number", &Probe::number)
      .Field("ratio", &Probe::ratio)
      .Field("on", &Probe::on)
      .Field("text", &Probe::text)
      .Field("icon", &Probe::icon)
      .Field("size", &Probe::size)
      .Field("offset", &Probe::offset)
      .Field("tint", &Probe::tint)
      .Field("turn", &Probe::turn)
      .Field("kind", &Probe::kind)
      .Field("small", &Probe::small)
      .Field("target", &Probe::target)
      .Field("muzzle", &Probe::muzzle)
      .Field("counter", &Probe::counter)
      .Field("waves", &Probe::waves)
      .Field("effects", &Probe::effects)
      .Field("home", &Probe::home)
      .Field("points", &Probe::points)
      .Field("loose", &Probe::loose)
      .Event("onClick", &Probe::onClick);
  registry.Register<Noted>("Noted", [&journal] { return std::make_unique<Noted>(&journal); })
      .Field("label", &Noted::label);
  // The return type is spelled out because the body only throws, and would otherwise be deduced as
  // void.
  registry.Register<Exploding>("Exploding", []() -> std::unique_ptr<Exploding> {
    throw std::runtime_error("the constructor failed on purpose");
  });
}

class TemplateTest : public ::testing::Test {
 protected:
  TemplateTest() {
    // The members are already built when this body runs, so the engine exists before this file
    // does. T_Enemy is the tag the city scene uses.
    assets.Write("ProjectSettings/TagsAndLayers.json",
                 R"({"tags": ["T_Enemy"], "layers": [{"index": 8, "name": "Enemy"}]})");
    RegisterTestComponents(engine.Module<eng::ComponentRegistry>(), journal);
  }

  eng::Resources& resources() { return engine.Module<eng::Resources>(); }
  std::shared_ptr<const eng::ObjectTemplate> Load(const std::string& path) { return resources().LoadTemplate(path); }
  // Writes a template and loads it.
  std::shared_ptr<const eng::ObjectTemplate> Make(const std::string& path, const std::string& json) {
    // The extension belongs to the file only; templates are loaded by their path without it.
    assets.Write(path + ".prefab", json);
    return Load(path);
  }

  Journal journal;  // outlives the engine: teardown still writes to it
  // Declared before the engine, which is given its root folder, and so destroyed after it.
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
};

}  // namespace templatetest
