#include "effects/skill_view.h"

#include <utility>

void SkillView::CastSkill(std::optional<std::string> skillId) {
  casts.push_back(skillId.value_or(""));
  casting = !skillList.empty() || skillId.has_value();
}

void SkillView::FinishCast(bool success) {
  if (!casting) return;  // nothing to report: no skill was cast
  casting = false;
  // Copied first: the callback may set the next cast's callback.
  std::function<void(bool)> over = onSkillOver;
  if (over) over(success);
}
