// An animator controller: the parsed content of a ".controller" file. Its
// layers hold states (a name, a length in seconds, loop, speed, clip events
// at set times) and the transitions between them; its parameters feed the
// transitions' conditions. Shared, read-only, by every animator that uses it.
// The file format is in docs/engine.md ("Animator controllers").
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameter = 0;  // index into the controller's parameters
  float threshold = 0;
};

struct AnimatorTransition {
  int destination = 0;  // index into the layer's states
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;  // normalised time of the source state
  float offset = 0;    // normalised time at which the destination starts
  // Any-state transitions only: whether it may restart the state it leads to.
  bool canTransitionToSelf = true;
};

// A clip event: at `time` seconds into the state, the handler of that name
// is called with all three arguments (each handler reads the one it takes).
struct AnimationEventSpec {
  float time = 0;
  std::string handler;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

struct AnimatorStateSpec {
  std::string name;
  float length = 1;  // seconds at speed 1
  bool loop = false;
  float speed = 1;
  std::vector<AnimationEventSpec> events;  // by time; equal times keep file order
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayerSpec {
  std::string name;
  float weight = 1;
  int defaultState = -1;  // -1 only when the layer has no states
  std::vector<AnimatorStateSpec> states;
  std::vector<AnimatorTransition> anyState;

  int FindState(std::string_view stateName) const;
};

class AnimatorController {
 public:
  // Reads a controller from its text. Faults inside (an unknown parameter in
  // a condition, a transition to a missing state, a bad value) are logged at
  // error level naming `source`, and only the faulty part is left out.
  // Nothing comes back (also logged) when the text is not a JSON object.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string_view source);
  // The same from a file; nothing (logged) when it cannot be read.
  static std::shared_ptr<const AnimatorController> Load(const std::filesystem::path& file, std::string_view source);

  const std::string& source() const { return source_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayerSpec>& layers() const { return layers_; }

  // Index of the parameter, or -1.
  int FindParameter(std::string_view name) const;
  // Index of the layer, or -1.
  int FindLayer(std::string_view name) const;

 private:
  friend class ControllerReader;
  std::string source_;
  std::vector<AnimatorParameter> parameters_;
  std::map<std::string, int, std::less<>> parameterIndex_;
  std::vector<AnimatorLayerSpec> layers_;
};

std::string_view ParameterTypeName(AnimatorParameterType type);

}  // namespace eng
