// A character's skill caster. Until the effects subsystem plays skills, the
// caster keeps its skill list, notes each cast and reports a cast over only
// when told (FinishCast); with no skill it never reports, as a real caster.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"

class SkillView : public eng::Component {
 public:
  void Init(std::vector<std::string> skills) { skillList = std::move(skills); }
  // Casts `skillId`, or without one a skill of the list at random.
  void CastSkill(std::optional<std::string> skillId = std::nullopt);
  // The cast has run its course: the skill-over callback hears `success`.
  void FinishCast(bool success);

  std::vector<std::string> skillList;
  std::function<void(bool)> onSkillOver;
  std::vector<std::string> casts;  // what was cast, "" for a random pick
  bool casting = false;
};
