// A character's skill caster. It runs one configured skill at a time: the
// cool-down mark, the owner's animation trigger on the first step, a
// preparation effect, then the skill effect opened with the caster's launch
// record, the cast time, and one physics step later the skill-over callback.
//
// The caster lives on its own object under the fight's "SkillViewRoot". An
// owner not given to Init is found at the first cast: the registered
// character (or the actor main player) whose MySkillAction is this caster.
//
// A skill id without configuration is logged once, when the list is taken;
// a cast of it (or a cast without an owner) cannot run and ends on the next
// physics step, reporting false, so an attack waiting for it goes on.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/legacy_records.h"
#include "effects/skill_params.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
}  // namespace eng
class KvCharacter;

class SkillView : public eng::Component {
 public:
  // Keeps the list; each configured skill is ready from the start (its last
  // cast lies one cool-down back).
  void Init(std::vector<std::string> sList, KvCharacter* theOwner = nullptr);
  void SetCallback(std::function<void(bool)> callback) { onSkillOver = std::move(callback); }
  // The cool-down of `id` has run out (false for an unknown id).
  bool CanCastSkill(const std::string& id) const;
  // Casts `skillId`, or without one a skill of the list at random (not
  // tested for readiness). A new cast during a cast restarts it.
  void CastSkill(std::optional<std::string> skillId = std::nullopt);
  // A running cast cannot be interrupted.
  bool Break() { return false; }
  // Ends the running cast at once: the skill-over callback hears `success`.
  // Nothing happens when no cast runs.
  void FinishCast(bool success);

  void FixedUpdate() override;

  std::map<std::string, SkillCfg, std::less<>> skillDic;
  std::vector<std::string> skillList;
  std::map<std::string, float, std::less<>> skillLastCastTime;
  std::function<void(bool)> onSkillOver;
  eng::Ref<KvCharacter> owner;
  const SkillCfg* curSkillCfg = nullptr;  // into skillDic; none for a cast that cannot run
  bool inCasting = false;
  float totalDelta = 0;
  float curCastedTime = 0;
  bool animCasted = false;
  const EffectCfg* prepareEftCfg = nullptr;
  eng::Ref<eng::Object> prepareEftGo;
  float prepareEftShowTime = 0;
  SkillEftCastProc skillEftCastProc = SkillEftCastProc::None;
  std::shared_ptr<EftParams> eftParams;

  // The latest casts asked for, "" for a random pick (for tools and tests).
  std::vector<std::string> casts;
  static constexpr std::size_t kCastsKept = 64;

 private:
  KvCharacter* Owner();
  void FillParams(const SkillCfg& cfg, KvCharacter& caster);
  void StepCast(float dt);
  void OpenEffect(const SkillCfg& cfg);
  void ShowPrepareEffect();
  void Report(bool success);

  // The preparation effect of this cast has been shown: once per cast, not
  // again each time it goes back to the pool while a long cast runs.
  bool prepareShown_ = false;
};
