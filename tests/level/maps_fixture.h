// What the map content tests share: an engine on the built assets, the
// maps' layout rules, loading a scene or template while keeping its errors,
// and reading the source tables and the built files.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_world.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"

namespace mapstest {

constexpr float kFrame = 1.0f / 60;

struct MapRule {
  const char* name;
  float half;  // the map spans [-half, half]
  eng::Vector3 birth;
  bool small;
};

inline const std::vector<MapRule>& MapRules() {
  static const std::vector<MapRule> rules = {
      {"1001", 200, {-150, 0, -150}, false}, {"1002", 200, {-150, 0, -150}, false},
      {"1003", 200, {-150, 0, -150}, false}, {"1004", 200, {-150, 0, -150}, false},
      {"1005", 200, {-150, 0, -150}, false}, {"Net1004", 200, {-150, 0, -150}, false},
      {"2001", 80, {0, 0, -8}, true},        {"Net2004", 80, {0, 0, -8}, true}};
  return rules;
}
inline const MapRule* RuleOf(const std::string& name) {
  for (const MapRule& r : MapRules()) {
    if (name == r.name) return &r;
  }
  return nullptr;
}

inline float Flat(const eng::Vector3& a, const eng::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The rows of a source table, each a map from column to cell.
using Row = std::map<std::string, std::string>;
inline std::vector<Row> Rows(const std::string& table) {
  std::ifstream in(std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "content/Configs" / (table + ".csv"));
  auto split = [](const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
    return cells;
  };
  std::string line;
  std::getline(in, line);
  if (line.size() >= 3 && static_cast<unsigned char>(line[0]) == 0xEF) line.erase(0, 3);
  while (!line.empty() && line.back() == '\r') line.pop_back();
  const std::vector<std::string> header = split(line);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::vector<std::string> cells = split(line);
    Row row;
    for (std::size_t i = 0; i < header.size(); ++i) row[header[i]] = i < cells.size() ? cells[i] : "";
    rows.push_back(row);
  }
  return rows;
}

inline std::string Built(const std::string& path) {
  std::ifstream in(std::filesystem::path(DUSKFRONT_TEST_ASSETS) / path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The number of references in the list field `field` of a built file's text.
inline int RefCount(const std::string& text, const std::string& field) {
  const std::size_t at = text.find("\"" + field + "\": [");
  if (at == std::string::npos) return -1;
  const std::size_t end = text.find(']', at);
  int n = 0;
  for (std::size_t p = text.find("{\"ref\"", at); p != std::string::npos && p < end; p = text.find("{\"ref\"", p + 1)) ++n;
  return n;
}
// The whole number a field of a built file's text holds, or -1.
inline int Number(const std::string& text, const std::string& field) {
  const std::size_t at = text.find("\"" + field + "\": ");
  if (at == std::string::npos) return -1;
  return std::atoi(text.c_str() + at + field.size() + 4);
}

// The component fields the map content sets on the level's own classes,
// which their owners register under these names. While a class or field is
// not registered in this build, the error about it is kept apart.
inline const std::map<std::string, std::set<std::string>>& LevelFields() {
  static const std::map<std::string, std::set<std::string>> fields = {
      {"EnemyFactoryManager", {"enemyBormPoint", "ordinaryOdds", "eliteOdds", "bossOdds", "speciaOdds"}},
      {"EnemyBormPoint", {"ponits"}},
      {"PropFactoryManager", {"bornPoints"}},
      {"PropBornPoint", {}},
      {"OilFactoryManager", {"points", "maxNumber", "rateNumber"}},
      {"OilBornPoint", {}},
      {"TrapFactoryManager", {"points", "maxNumber", "rateNumber"}},
      {"TrapBornPoint", {}},
      {"SupplyFactory", {"spbps"}},
      {"SupplyBronPoit", {"points", "area"}},
      {"AutoMatManager", {"points", "isFilm"}},
      {"WuDingController", {"wuding", "wudings", "wudingType"}},
  };
  return fields;
}

// Between two quotes after `key`, or empty.
inline std::string Quoted(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(key + " \"");
  if (at == std::string::npos) return {};
  const std::size_t from = at + key.size() + 2, to = line.find('"', from);
  return to == std::string::npos ? std::string() : line.substr(from, to - from);
}

class MapsTest : public ::testing::Test {
 protected:
  MapsTest() : engine(Config()) { RegisterAllComponents(engine.Module<eng::ComponentRegistry>()); }
  static eng::EngineConfig Config() {
    eng::EngineConfig config;
    config.assetsRoot = DUSKFRONT_TEST_ASSETS;
    return config;
  }

  // The errors of a load, but those about a level class or field that its
  // owner has not registered in this build (listed in `pending`).
  std::vector<std::string> Faults(const eng::LogCapture& log) {
    const eng::ComponentRegistry& registry = engine.Module<eng::ComponentRegistry>();
    std::vector<std::string> faults;
    for (const eng::LogEntry& e : log.Entries()) {
      if (e.level != eng::LogLevel::Error) continue;
      const std::string type = Quoted(e.message, "unknown component type");
      if (!type.empty() && LevelFields().count(type) && !registry.Find(type)) {
        pending.insert(type);
        continue;
      }
      const std::string component = Quoted(e.message, "component"), field = Quoted(e.message, "field");
      const auto it = LevelFields().find(component);
      if (e.message.find("unknown field") != std::string::npos && it != LevelFields().end() && it->second.count(field)) {
        pending.insert(component + "." + field);
        continue;
      }
      faults.push_back(e.message);
    }
    return faults;
  }

  bool LoadMap(const std::string& name) {
    eng::LogCapture log;
    if (!eng::Scenes().LoadScene(name)) return false;
    engine.RunFrame(kFrame);
    EXPECT_EQ(eng::Scenes().activeSceneName(), name);
    const std::vector<std::string> faults = Faults(log);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    return faults.empty() && eng::Scenes().activeSceneName() == name;
  }

  // A template made at the origin, as the level root makes the spawners.
  eng::Object* Make(const std::string& path) {
    eng::LogCapture log;
    auto tmpl = eng::LoadTemplate(path);
    if (!tmpl) {
      ADD_FAILURE() << "no template " << path;
      return nullptr;
    }
    eng::Object& o = eng::Instantiate(*tmpl);
    for (const std::string& f : Faults(log)) ADD_FAILURE() << path << ": " << f;
    return &o;
  }

  ~MapsTest() override {
    // Names the owners have not registered yet: the integrator checks this
    // line is gone once every group's registrations are in.
    if (!pending.empty()) {
      std::string names;
      for (const std::string& p : pending) names += " " + p;
      std::printf("pending registrations:%s\n", names.c_str());
    }
  }

  eng::Engine engine;
  std::set<std::string> pending;

 public:
  static std::vector<eng::Object*> Children(const eng::Object* parent) {
    std::vector<eng::Object*> out;
    if (!parent) return out;
    for (int i = 0; i < parent->transform().childCount(); ++i) out.push_back(&parent->transform().GetChild(i).object());
    return out;
  }
  static eng::Object* Child(const eng::Object* parent, const std::string& name) {
    for (eng::Object* c : Children(parent)) {
      if (c->name() == name) return c;
    }
    return nullptr;
  }
  // The point of the navigation mesh within `reach` of `at`, or false.
  static bool OnMesh(const eng::Vector3& at, float reach = 0.6f) {
    eng::NavMeshHit hit;
    return eng::Navigation().SamplePosition(at, reach, hit) && hit.hit;
  }
  static bool Reaches(const eng::Vector3& from, const eng::Vector3& to) {
    eng::NavMeshPath path;
    return eng::Navigation().CalculatePath(from, to, path) && path.status == eng::NavMeshPathStatus::Complete;
  }
};

}  // namespace mapstest
