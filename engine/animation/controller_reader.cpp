// Reading ".controller" files. Every fault is logged with where it is, and
// only the faulty part is left out, so one typo does not cost a whole
// character its animations.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animator_controller.h"
#include "engine/base/log.h"

namespace eng {

using Json = nlohmann::ordered_json;

namespace {

// Compares without regard to case, folding only A to Z and independent of the locale, so "ifnot"
// equals "IfNot" while bytes outside ASCII must match exactly. The size test comes first because
// this form of std::equal reads as many characters from `b` as `a` has.
bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// Accepts the type word in either case, with "Integer" as a second spelling of Int. Nothing comes
// back for other text, including the empty string Text returns for a missing member, and
// ReadParameter then drops the parameter.
std::optional<AnimatorParameterType> ParseType(std::string_view s) {
  if (SameWord(s, "Float")) return AnimatorParameterType::Float;
  if (SameWord(s, "Int") || SameWord(s, "Integer")) return AnimatorParameterType::Int;
  if (SameWord(s, "Bool")) return AnimatorParameterType::Bool;
  if (SameWord(s, "Trigger")) return AnimatorParameterType::Trigger;
  return std::nullopt;
}

// The counterpart of ModeName for reading. A new mode has to be added to both, to ModeFits and to
// the switch in Animator::ConditionsHold.
std::optional<AnimatorConditionMode> ParseMode(std::string_view s) {
  if (SameWord(s, "If")) return AnimatorConditionMode::If;
  if (SameWord(s, "IfNot")) return AnimatorConditionMode::IfNot;
  if (SameWord(s, "Greater")) return AnimatorConditionMode::Greater;
  if (SameWord(s, "Less")) return AnimatorConditionMode::Less;
  if (SameWord(s, "Equals")) return AnimatorConditionMode::Equals;
  if (SameWord(s, "NotEqual")) return AnimatorConditionMode::NotEqual;
  return std::nullopt;
}

std::string_view ModeName(AnimatorConditionMode mode) {
  switch (mode) {
    case AnimatorConditionMode::If: return "If";
    case AnimatorConditionMode::IfNot: return "IfNot";
    case AnimatorConditionMode::Greater: return "Greater";
    case AnimatorConditionMode::Less: return "Less";
    case AnimatorConditionMode::Equals: return "Equals";
    case AnimatorConditionMode::NotEqual: return "NotEqual";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so each listed
  // mode returns above.
  return "?";
}

// Keeps each mode on the value field that ConditionsHold reads for it: If and IfNot read the bool,
// the comparisons read the int for an Int parameter and the float for everything else. A Bool
// tested with Greater would compare its unused float, so such pairs are refused here.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  using M = AnimatorConditionMode;
  switch (type) {
    case AnimatorParameterType::Bool: return mode == M::If || mode == M::IfNot;
    // A trigger can only be tested for being set; the transition that fires on it then clears it
    // in Animator::Take.
    case AnimatorParameterType::Trigger: return mode == M::If;
    case AnimatorParameterType::Float: return mode == M::Greater || mode == M::Less;
    case AnimatorParameterType::Int:
      return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
  }
  return false;
}

// Finite and within a float's range: a larger double does not convert to float.
bool IsNumber(const Json& j) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

// A whole number that fits an int. Checked on its own signedness: a huge
// unsigned number read as a signed one would wrap into range.
std::optional<int> WholeNumber(const Json& j) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    // For example, 18446744073709551615 read as signed would be -1 and pass the range test below;
    // compared unsigned it exceeds 2147483647 and is refused.
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  // The JSON parser stores whole numbers from 0 up as unsigned, so parsed text gets past here only
  // with negative ones. A number written with a fraction or exponent, even 2.0, is stored as
  // floating point and refused.
  if (!j.is_number_integer()) return std::nullopt;
  const auto v = j.get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

std::string_view ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Trigger: return "Trigger";
  }
  return "?";
}

// Fills an AnimatorController from a parsed JSON object, writing its private members as a friend.
// Parameters are read before layers, and within a layer all states before any transition, because
// conditions and transitions are stored as indices into what is already there. The `where` text
// passed down grows at each level, so a message names the layer, state, transition and condition
// it is about.
class ControllerReader {
 public:
  explicit ControllerReader(AnimatorController& out) : out_(out) {}

  // `root` must be an object, which Parse has checked. Faults are logged and not returned, so the
  // caller gets a controller in every case, at worst one without parameters or layers.
  void Read(const Json& root) {
    CheckKeys(root, {"parameters", "layers"}, "");
    if (auto it = root.find("parameters"); it != root.end()) {
      if (it->is_array()) {
        // The index passed on is the position in the file, used for messages only. A parameter
        // left out makes later ones move up in `parameters_`, so the two can differ.
        for (std::size_t i = 0; i < it->size(); ++i) ReadParameter((*it)[i], i);
      } else {
        Error("", "\"parameters\" must be an array; no parameters read");
      }
    }
    auto layers = root.find("layers");
    if (layers == root.end() || !layers->is_array() || layers->empty()) {
      Error("", "\"layers\" must be a non-empty array; the controller has no layers");
      return;
    }
    // Here position and index agree: ReadLayer adds exactly one layer per entry, broken or not.
    for (std::size_t i = 0; i < layers->size(); ++i) ReadLayer((*layers)[i], i);
  }

 private:
  // Reads `source_` from the controller being filled, so Parse has to set it before Read runs.
  void Error(const std::string& where, const std::string& what) const {
    Log::Error("Animator controller \"" + out_.source_ + "\"" + (where.empty() ? "" : ", " + where) + ": " + what);
  }
  void Warning(const std::string& where, const std::string& what) const {
    Log::Warning("Animator controller \"" + out_.source_ + "\"" + (where.empty() ? "" : ", " + where) + ": " + what);
  }

  // A misspelt key would otherwise be silently ignored.
  void CheckKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& where) const {
    // Needs a JSON object, since key() throws on other values; callers check that first. The
    // ordered JSON type keeps members in file order, so the warnings come in that order too.
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
        Warning(where, "unknown key \"" + it.key() + "\" ignored");
      }
    }
  }

  // A number member, or `fallback` (with an error) when it is there but not a finite number.
  float Number(const Json& object, const char* key, float fallback, const std::string& where) const {
    // Only an absent key is quiet. A null counts as present and not a number, so it is logged and
    // gives the fallback.
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!IsNumber(*it)) {
      Error(where, std::string("\"") + key + "\" must be a number; " + std::to_string(fallback) + " used");
      return fallback;
    }
    return it->get<float>();
  }

  // Takes only true and false: 0, 1 or "true" in quotes is logged and gives the fallback.
  bool Bool(const Json& object, const char* key, bool fallback, const std::string& where) const {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) {
      Error(where, std::string("\"") + key + "\" must be true or false; " + (fallback ? "true" : "false") + " used");
      return fallback;
    }
    return it->get<bool>();
  }

  // An empty result stands for missing, of the wrong type, or really empty, and callers test for
  // that alone. `required` decides only whether absence is logged; a member that is not a string
  // is logged either way.
  std::string Text(const Json& object, const char* key, const std::string& where, bool required) const {
    auto it = object.find(key);
    if (it == object.end()) {
      if (required) Error(where, std::string("\"") + key + "\" is missing");
      return {};
    }
    if (!it->is_string()) {
      Error(where, std::string("\"") + key + "\" must be a string");
      return {};
    }
    return it->get<std::string>();
  }

  void ReadParameter(const Json& j, std::size_t index) {
    const std::string where = "parameter " + std::to_string(index);
    if (!j.is_object()) {
      Error(where, "must be an object; left out");
      return;
    }
    CheckKeys(j, {"name", "type", "default"}, where);
    AnimatorParameter p;
    p.name = Text(j, "name", where, true);
    if (p.name.empty()) {
      Error(where, "has no name; left out");
      return;
    }
    const std::string named = "parameter \"" + p.name + "\"";
    auto type = ParseType(Text(j, "type", named, true));
    if (!type) {
      Error(named, "\"type\" must be Float, Int, Bool or Trigger; left out");
      return;
    }
    p.type = *type;
    // The first declaration wins. Checked before anything is stored, so `parameterIndex_` and
    // `parameters_` keep one entry each per name.
    if (out_.parameterIndex_.count(p.name)) {
      Error(named, "is declared twice; the second one is left out");
      return;
    }
    if (auto d = j.find("default"); d != j.end()) {
      bool fits = false;
      switch (p.type) {
        case AnimatorParameterType::Float:
          // The assignment inside the condition is intended: it records whether the value fits for
          // the check after the switch, and guards the conversion.
          if ((fits = IsNumber(*d))) p.defaultFloat = d->get<float>();
          break;
        case AnimatorParameterType::Int:
          if (auto whole = WholeNumber(*d)) {
            fits = true;
            p.defaultInt = *whole;
          }
          break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
          if ((fits = d->is_boolean())) p.defaultBool = d->get<bool>();
          break;
      }
      if (!fits) Error(named, "\"default\" does not fit a " + std::string(ParameterTypeName(p.type)) + "; 0 used");
    }
    // The order matters: size() is the new parameter's index only until the push, and the name
    // must be copied into the map before `p` is moved from.
    out_.parameterIndex_.emplace(p.name, static_cast<int>(out_.parameters_.size()));
    out_.parameters_.push_back(std::move(p));
  }

  void ReadLayer(const Json& j, std::size_t index) {
    AnimatorLayerSpec layer;
    // The fallback name counts from 0, so an unnamed second layer becomes "Layer 1" and can be
    // found under that name.
    layer.name = "Layer " + std::to_string(index);
    // A broken layer still takes its place: game code addresses layers by index.
    if (!j.is_object()) {
      Error("layer " + std::to_string(index), "must be an object; it stays empty");
      out_.layers_.push_back(std::move(layer));
      return;
    }
    if (auto name = Text(j, "name", "layer " + std::to_string(index), false); !name.empty()) layer.name = name;
    const std::string where = "layer \"" + layer.name + "\"";
    CheckKeys(j, {"name", "weight", "defaultState", "states", "anyState"}, where);
    // Without a weight the first layer gets 1 and later ones 0. At 0 a layer still runs its states
    // and transitions but fires no clip events, so an added layer needs a weight, here or through
    // SetLayerWeight, before its events are raised.
    layer.weight = Number(j, "weight", index == 0 ? 1.0f : 0.0f, where);
    if (layer.weight < 0 || layer.weight > 1) {
      Error(where, "\"weight\" must lie in [0, 1]; clamped");
      layer.weight = std::clamp(layer.weight, 0.0f, 1.0f);
    }
    auto states = j.find("states");
    if (states == j.end() || !states->is_array()) {
      Error(where, "\"states\" must be an array; the layer has no states");
    } else {
      for (std::size_t i = 0; i < states->size(); ++i) ReadState((*states)[i], i, layer, where);
    }
    // Transitions name states, so they are read once every state is known.
    if (states != j.end() && states->is_array()) {
      // Pairs file entries with the states that were kept, since entries left out shift the
      // indices. `kept` moves on only when the names match. With entries A, one without a name, B,
      // A, C the kept states are A, B, C: the nameless entry is passed over while B is awaited,
      // and the second A while C is. This relies on ReadState keeping file order and unique names.
      std::size_t kept = 0;
      for (std::size_t i = 0; i < states->size() && kept < layer.states.size(); ++i) {
        const Json& s = (*states)[i];
        if (!s.is_object() || Text(s, "name", "", false) != layer.states[kept].name) continue;
        const std::string stateWhere = where + ", state \"" + layer.states[kept].name + "\"";
        if (auto t = s.find("transitions"); t != s.end()) {
          ReadTransitions(*t, layer, stateWhere, false, layer.states[kept].transitions);
        }
        ++kept;
      }
    }
    // Any-state transitions go into a list of their own, which playback checks before the current
    // state's.
    if (auto any = j.find("anyState"); any != j.end()) ReadTransitions(*any, layer, where + ", any state", true, layer.anyState);
    // A layer without states keeps `defaultState` at -1. With states it is always a valid index:
    // the first one unless the file names another.
    if (!layer.states.empty()) {
      layer.defaultState = 0;
      if (auto d = j.find("defaultState"); d != j.end()) {
        int found = d->is_string() ? layer.FindState(d->get<std::string>()) : -1;
        if (found < 0) {
          Error(where, "\"defaultState\" names no state of the layer; \"" + layer.states[0].name + "\" used");
        } else {
          layer.defaultState = found;
        }
      }
    }
    out_.layers_.push_back(std::move(layer));
  }

  void ReadState(const Json& j, std::size_t index, AnimatorLayerSpec& layer, const std::string& layerWhere) {
    if (!j.is_object()) {
      Error(layerWhere + ", state " + std::to_string(index), "must be an object; left out");
      return;
    }
    AnimatorStateSpec state;
    state.name = Text(j, "name", layerWhere + ", state " + std::to_string(index), true);
    if (state.name.empty()) {
      Error(layerWhere + ", state " + std::to_string(index), "has no name; left out");
      return;
    }
    const std::string where = layerWhere + ", state \"" + state.name + "\"";
    // The first state of a name wins. FindState could never return a second one, and the pairing
    // of transitions in ReadLayer depends on names being unique.
    if (layer.FindState(state.name) >= 0) {
      Error(where, "is declared twice; the second one is left out");
      return;
    }
    // "transitions" is listed as known although it is read later, in ReadLayer's second pass;
    // otherwise every state with transitions would be warned about.
    CheckKeys(j, {"name", "length", "loop", "speed", "events", "transitions"}, where);
    state.length = Number(j, "length", 1, where);
    // Playback divides by the length, so it must be above 0. The test is on the converted float,
    // which also catches a value such as 1e-60 that passes as a number but becomes 0.
    if (!(state.length > 0)) {
      Error(where, "\"length\" must be above 0; 1 used");
      state.length = 1;
    }
    state.loop = Bool(j, "loop", false, where);
    state.speed = Number(j, "speed", 1, where);
    // Speed 0 is allowed: the state's time then stands still, and it is left only by a transition
    // that is already ready, or by Play.
    if (state.speed < 0) {
      Error(where, "\"speed\" must not be negative; 1 used");
      state.speed = 1;
    }
    if (auto events = j.find("events"); events != j.end()) {
      if (!events->is_array()) {
        Error(where, "\"events\" must be an array; no events read");
      } else {
        for (std::size_t i = 0; i < events->size(); ++i) ReadEvent((*events)[i], i, state, where);
        // CollectEvents walks this list in order and depends on it being sorted by time. The
        // stable sort keeps file order for events at the same time.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEventSpec& a, const AnimationEventSpec& b) { return a.time < b.time; });
      }
    }
    layer.states.push_back(std::move(state));
  }

  void ReadEvent(const Json& j, std::size_t index, AnimatorStateSpec& state, const std::string& stateWhere) {
    const std::string where = stateWhere + ", event " + std::to_string(index);
    if (!j.is_object()) {
      Error(where, "must be an object; left out");
      return;
    }
    CheckKeys(j, {"time", "handler", "int", "float", "string"}, where);
    AnimationEventSpec e;
    e.handler = Text(j, "handler", where, true);
    if (e.handler.empty()) {
      Error(where, "has no handler; left out");
      return;
    }
    auto time = j.find("time");
    if (time == j.end() || !IsNumber(*time) || time->get<float>() < 0) {
      Error(where, "\"time\" must be a number of seconds from 0; left out");
      return;
    }
    e.time = time->get<float>();
    // Beyond the length, an event on a looping clip would fall into a later loop, and one on a
    // clip played once would fire after its end. With length 1, a time of 1.2 becomes 1. Only a
    // warning, since the event is kept.
    if (e.time > state.length) {
      Warning(where, "\"time\" lies past the state's length; moved to its end");
      e.time = state.length;
    }
    if (auto i = j.find("int"); i != j.end()) {
      if (auto whole = WholeNumber(*i)) {
        e.intParameter = *whole;
      } else {
        Error(where, "\"int\" must be a whole number; 0 used");
      }
    }
    e.floatParameter = Number(j, "float", 0, where);
    e.stringParameter = Text(j, "string", where, false);
    state.events.push_back(std::move(e));
  }

  // `out` is a list inside `layer` itself. That works because reading transitions never adds or
  // removes states, so the reference stays valid. File order is kept, and playback uses it as the
  // order of precedence.
  void ReadTransitions(const Json& list, const AnimatorLayerSpec& layer, const std::string& where, bool anyState,
                       std::vector<AnimatorTransition>& out) {
    if (!list.is_array()) {
      Error(where, "transitions must be an array; none read");
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (auto t = ReadTransition(list[i], layer, where + ", transition " + std::to_string(i), anyState)) {
        out.push_back(std::move(*t));
      }
    }
  }

  std::optional<AnimatorTransition> ReadTransition(const Json& j, const AnimatorLayerSpec& layer,
                                                   const std::string& where, bool anyState) {
    if (!j.is_object()) {
      Error(where, "must be an object; left out");
      return std::nullopt;
    }
    if (anyState) {
      // The self-transition flag counts only for any-state transitions, so on a state's own
      // transition it is reported as an unknown key.
      CheckKeys(j, {"to", "conditions", "exitTime", "offset", "canTransitionToSelf"}, where);
    } else {
      CheckKeys(j, {"to", "conditions", "exitTime", "offset"}, where);
    }
    AnimatorTransition t;
    const std::string to = Text(j, "to", where, true);
    t.destination = layer.FindState(to);
    if (t.destination < 0) {
      if (!to.empty()) Error(where, "no state \"" + to + "\" in the layer; transition left out");
      return std::nullopt;
    }
    if (auto e = j.find("exitTime"); e != j.end()) {
      // There is no upper limit. On a looping state, an exit time below 1 is tested against the
      // fraction of the current loop, and one from 1 up against the total: with length 2, 0.5 is
      // reached at 1 s, 3 s and so on, while 2.5 is first reached at 5 s.
      if (!IsNumber(*e) || e->get<float>() < 0) {
        Error(where, "\"exitTime\" must be a normalised time from 0; transition left out");
        return std::nullopt;
      }
      t.hasExitTime = true;
      t.exitTime = e->get<float>();
    }
    // A fraction of the destination's length, not the source's: 0.25 into a state 2 s long starts
    // it at 0.5 s.
    t.offset = Number(j, "offset", 0, where);
    if (t.offset < 0) {
      Error(where, "\"offset\" must not be negative; 0 used");
      t.offset = 0;
    }
    if (anyState) t.canTransitionToSelf = Bool(j, "canTransitionToSelf", true, where);
    if (auto c = j.find("conditions"); c != j.end()) {
      if (!c->is_array()) {
        Error(where, "\"conditions\" must be an array; transition left out");
        return std::nullopt;
      }
      for (std::size_t i = 0; i < c->size(); ++i) {
        // A transition without one of its conditions would fire when it should not.
        auto condition = ReadCondition((*c)[i], where + ", condition " + std::to_string(i));
        if (!condition) return std::nullopt;
        t.conditions.push_back(*condition);
      }
    }
    // ConditionsHold is true for an empty list, so without an exit time such a transition would be
    // ready the moment its state was entered.
    if (t.conditions.empty() && !t.hasExitTime) {
      Error(where, "has neither conditions nor an exit time; transition left out");
      return std::nullopt;
    }
    return t;
  }

  std::optional<AnimatorCondition> ReadCondition(const Json& j, const std::string& where) {
    if (!j.is_object()) {
      Error(where, "must be an object; transition left out");
      return std::nullopt;
    }
    CheckKeys(j, {"parameter", "mode", "threshold"}, where);
    const std::string name = Text(j, "parameter", where, true);
    // The index is stored in place of the name, and playback uses it for both the controller's
    // parameters and the animator's values without checking it, so an unknown name must not get
    // past here.
    const int parameter = out_.FindParameter(name);
    if (parameter < 0) {
      if (!name.empty()) Error(where, "unknown parameter \"" + name + "\"; transition left out");
      return std::nullopt;
    }
    const AnimatorParameterType type = out_.parameters_[static_cast<std::size_t>(parameter)].type;
    AnimatorCondition c;
    c.parameter = parameter;
    // Read as optional, because a Bool or Trigger condition may leave the mode out.
    const std::string modeText = Text(j, "mode", where, false);
    if (modeText.empty()) {
      // The natural test of a flag is whether it is set.
      if (type != AnimatorParameterType::Bool && type != AnimatorParameterType::Trigger) {
        Error(where, "\"mode\" is missing; transition left out");
        return std::nullopt;
      }
      c.mode = AnimatorConditionMode::If;
    } else {
      auto mode = ParseMode(modeText);
      if (!mode) {
        Error(where, "\"mode\" must be If, IfNot, Greater, Less, Equals or NotEqual; transition left out");
        return std::nullopt;
      }
      c.mode = *mode;
    }
    if (!ModeFits(c.mode, type)) {
      Error(where, std::string(ModeName(c.mode)) + " does not apply to the " + std::string(ParameterTypeName(type)) +
                       " \"" + name + "\"; transition left out");
      return std::nullopt;
    }
    // If and IfNot look at no threshold, so one given there is not checked and the field stays 0.
    // For comparisons it is required, as a silent 0 would change when the transition fires.
    if (c.mode != AnimatorConditionMode::If && c.mode != AnimatorConditionMode::IfNot) {
      auto threshold = j.find("threshold");
      if (threshold == j.end() || !IsNumber(*threshold)) {
        Error(where, "\"threshold\" must be a number; transition left out");
        return std::nullopt;
      }
      c.threshold = threshold->get<float>();
    }
    return c;
  }

  AnimatorController& out_;
};

// An exact match, case included, unlike the type and mode words. An empty name finds nothing in a
// controller read from a file, since nameless states are left out.
int AnimatorLayerSpec::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

// The map's transparent comparison allows the lookup by string_view without building a string.
int AnimatorController::FindParameter(std::string_view name) const {
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

// Layer names are not checked for duplicates; the lowest index wins.
int AnimatorController::FindLayer(std::string_view name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Null comes back only when the text as a whole is unusable. A controller with faulty parts is
// still returned, so AnimatorModule::LoadController caches it like any other.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view source) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    Log::Error("Animator controller \"" + std::string(source) + "\": damaged JSON (" + e.what() + ")");
    return nullptr;
  }
  if (!root.is_object()) {
    Log::Error("Animator controller \"" + std::string(source) + "\": the file must hold a JSON object");
    return nullptr;
  }
  // Made non-const so the reader can fill it; it becomes const on return, after which the
  // animators share it unchanged and can hold pointers into its transitions and events.
  auto controller = std::make_shared<AnimatorController>();
  controller->source_ = std::string(source);
  ControllerReader(*controller).Read(root);
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::filesystem::path& file,
                                                                   std::string_view source) {
  // Binary mode hands the parser the bytes as they are in the file, with no line-end translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Animator controller \"" + std::string(source) + "\": \"" + file.string() + "\" cannot be opened");
    return nullptr;
  }
  // Takes in the whole file at once. An empty file gives empty text, which Parse reports as
  // damaged JSON.
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    Log::Error("Animator controller \"" + std::string(source) + "\": \"" + file.string() + "\" cannot be read");
    return nullptr;
  }
  return Parse(text, source);
}

}  // namespace eng
