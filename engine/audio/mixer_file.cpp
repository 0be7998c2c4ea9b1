// Reading a mixer content file (".mixer"):
//
//   {"groups": [{"name": "Master"},
//               {"name": "Day", "parent": "Master", "volume": 1},
//               {"name": "Night", "parent": "Master", "volume": 0}],
//    "snapshots": [{"name": "Day", "volumes": {"Day": 1, "Night": 0}},
//                  {"name": "Night", "volumes": {"Day": 0, "Night": 1}}]}
#include <algorithm>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_mixer.h"
#include "engine/base/log.h"

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kMaster = "Master";

// A volume from the file: a number from 0 to 1; others are logged and clamped or replaced.
float ReadVolume(const Json& value, float fallback, const std::function<void(std::string_view)>& error,
                 const std::string& where) {
  // A value of the wrong type has no nearest valid volume, so the caller's fallback stands in; a
  // finite number out of range is clamped instead, 1.5 to 1 and -0.2 to 0.
  if (!value.is_number()) {
    error(where + ": the volume must be a number from 0 to 1");
    return fallback;
  }
  const double v = value.get<double>();
  if (!std::isfinite(v) || v < 0 || v > 1) {
    error(where + ": the volume " + value.dump() + " is outside 0 to 1");
    return std::isfinite(v) ? static_cast<float>(std::clamp(v, 0.0, 1.0)) : fallback;
  }
  return static_cast<float>(v);
}

}  // namespace

// Works in two passes, groups first, because snapshots refer to groups by name and store their
// volumes by group index. Only damaged JSON or a root that is not an object gives null; any other
// mistake is logged and costs just the entry or value concerned, so a mixer still comes out.
std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string name, std::string_view text) {
  auto mixer = std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
  auto error = [&mixer](std::string_view message) { mixer->Error(message); };
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    error(std::string("damaged JSON (") + e.what() + ")");
    return nullptr;
  }
  if (!root.is_object()) {
    error("the file must hold one object with \"groups\" and \"snapshots\"");
    return nullptr;
  }
  for (const auto& [key, value] : root.items()) {
    if (key != "groups" && key != "snapshots") error("unknown key \"" + key + "\" is ignored");
  }

  if (auto groups = root.find("groups"); groups != root.end()) {
    // The loop condition repeats the type test, so a value of the wrong type is logged once and
    // then treated like an empty list.
    if (!groups->is_array()) error("\"groups\" must be an array");
    for (std::size_t i = 0; groups->is_array() && i < groups->size(); ++i) {
      const Json& entry = (*groups)[i];
      // Counts entries in the file, left-out ones included, so it can differ from the group's
      // index in groups_.
      const std::string where = "group " + std::to_string(i);
      if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
          entry["name"].get<std::string>().empty()) {
        error(where + " needs a \"name\"; it is left out");
        continue;
      }
      // The parent -1 marks the root. The volume 1 holds when the file gives none.
      Group group{entry["name"].get<std::string>(), -1, 1.0f};
      // Names are the keys for parents and snapshot volumes, so the first group with a name keeps
      // it.
      if (mixer->GroupIndex(group.name) >= 0) {
        error(where + ": the name \"" + group.name + "\" is taken already; it is left out");
        continue;
      }
      for (const auto& [key, value] : entry.items()) {
        if (key != "name" && key != "parent" && key != "volume") {
          error(where + " (\"" + group.name + "\"): unknown key \"" + key + "\" is ignored");
        }
      }
      if (auto v = entry.find("volume"); v != entry.end()) {
        group.volume = ReadVolume(*v, 1.0f, error, where + " (\"" + group.name + "\")");
      }
      // The first group accepted becomes the master at index 0, whatever its name; if entry 0 is
      // left out, entry 1 takes that place. Later groups hang under index 0 unless a valid parent
      // is found.
      if (!mixer->groups_.empty()) {
        group.parent = 0;
        if (auto p = entry.find("parent"); p != entry.end()) {
          // Parents are named before their children, which rules out cycles.
          int parent = p->is_string() ? mixer->GroupIndex(p->get<std::string>()) : -1;
          // The group itself is not in groups_ yet, so naming itself as parent ends here too.
          if (parent < 0) {
            error(where + " (\"" + group.name + "\"): the parent " + p->dump() +
                  " is not a group named before it; it goes under the master group");
          } else {
            group.parent = parent;
          }
        }
      } else if (entry.contains("parent")) {
        error(where + " (\"" + group.name + "\") is the master group and has no parent; \"parent\" is ignored");
      }
      // Appended only once its parent is settled, so a parent's index is smaller than its child's
      // and a forward pass over groups_ meets parents first.
      mixer->groups_.push_back(std::move(group));
    }
  }
  // Guarantees a master at index 0 even for a file without usable groups.
  if (mixer->groups_.empty()) mixer->groups_.push_back(Group{std::string(kMaster), -1, 1.0f});

  // Taken once the groups are final: base[i] is the authored volume of groups_[i], and the
  // snapshots' volumes keep the same order and length.
  std::vector<float> base;
  for (const Group& g : mixer->groups_) base.push_back(g.volume);

  if (auto snapshots = root.find("snapshots"); snapshots != root.end()) {
    if (!snapshots->is_array()) error("\"snapshots\" must be an array");
    for (std::size_t i = 0; snapshots->is_array() && i < snapshots->size(); ++i) {
      const Json& entry = (*snapshots)[i];
      const std::string where = "snapshot " + std::to_string(i);
      if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
          entry["name"].get<std::string>().empty()) {
        error(where + " needs a \"name\"; it is left out");
        continue;
      }
      // Starts from the authored volumes, so a group the snapshot does not mention keeps its own.
      // With Master 1, Day 1 and Night 0 the base is {1, 1, 0}; a snapshot setting Day to 0 and
      // Night to 1 becomes {1, 0, 1}.
      Snapshot snapshot{entry["name"].get<std::string>(), base};
      if (mixer->SnapshotIndex(snapshot.name) >= 0) {
        error(where + ": the name \"" + snapshot.name + "\" is taken already; it is left out");
        continue;
      }
      const std::string label = where + " (\"" + snapshot.name + "\")";
      for (const auto& [key, value] : entry.items()) {
        if (key != "name" && key != "volumes") error(label + ": unknown key \"" + key + "\" is ignored");
      }
      if (auto volumes = entry.find("volumes"); volumes != entry.end()) {
        if (!volumes->is_object()) {
          error(label + ": \"volumes\" must be an object of group names and volumes");
        } else {
          for (const auto& [group, value] : volumes->items()) {
            int g = mixer->GroupIndex(group);
            if (g < 0) {
              error(label + ": no group \"" + group + "\"; its volume is ignored");
              continue;
            }
            // A value that is not a number falls back to the group's authored volume, as if the
            // snapshot had not named it.
            snapshot.volumes[static_cast<std::size_t>(g)] =
                ReadVolume(value, base[static_cast<std::size_t>(g)], error, label + ", group \"" + group + "\"");
          }
        }
      }
      // Order matters: the first snapshot kept supplies the starting volumes below, and without
      // any the base does.
      mixer->snapshots_.push_back(std::move(snapshot));
    }
  }
  // The mixer starts in its first snapshot, as authored.
  mixer->current_ = mixer->snapshots_.empty() ? base : mixer->snapshots_.front().volumes;
  return mixer;
}

}  // namespace eng
