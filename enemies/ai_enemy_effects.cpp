// The controller's looks: the skills' wind-up and attack effects with their
// home poses, the glowing eyes, and the animator's entrance and death tests.
#include <algorithm>
#include <string>

#include "enemies/ai_enemy_abs.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/transform.h"

namespace {

// Seconds an effect stays visible after the clip's close event.
constexpr float kEffectLingers = 0.5f;

}  // namespace

// Shows the wind-up effect. With EffectParentForNull it also leaves the enemy's hierarchy and
// stops moving with the body, until ReturnEffectHome takes it back.
void AI_EnemyAbs::ReayEffect(int a) {
  const EnemySkillArgs* skill = Skill(a);
  if (!skill || !skill->readyEffect) return;
  skill->readyEffect->SetActive(true);
  if (EffectParentForNull) skill->readyEffect->transform().SetParent(nullptr, true);
}

void AI_EnemyAbs::CloseReayEffect(int a) {
  // The index is checked now, while the clip that named it plays.
  if (Skill(a)) StartSequence(I_CloseReayEffect(a));
}

void AI_EnemyAbs::CloseAttackEffect(int a) {
  if (Skill(a)) StartSequence(I_CloseAttackEffect(a));
}

eng::Sequence AI_EnemyAbs::I_CloseReayEffect(int a) {
  co_await eng::Seconds(kEffectLingers);
  // The template's list may have been replaced meanwhile.
  if (const EnemySkillArgs* skill = Skill(a)) ReturnEffectHome(skill->readyEffect);
}

eng::Sequence AI_EnemyAbs::I_CloseAttackEffect(int a) {
  co_await eng::Seconds(kEffectLingers);
  // The index is looked up again, because a record pointer taken before the wait would dangle if
  // the list had been replaced.
  if (const EnemySkillArgs* skill = Skill(a)) ReturnEffectHome(skill->effect);
}

// Hides the effect, parents it to the enemy again and restores its pose. EffectS and
// EffectStartTrans run in parallel: the effect at EffectS[2] takes the pose of
// EffectStartTrans[2]. An effect that EffectS does not list is still hidden and parented, but
// keeps its present pose.
void AI_EnemyAbs::ReturnEffectHome(const eng::Ref<eng::Object>& effect) {
  if (!effect) return;
  effect->SetActive(false);
  effect->transform().SetParent(&transform(), true);
  const auto listed = std::find(EffectS.begin(), EffectS.end(), effect);
  if (listed == EffectS.end()) return;
  const auto at = static_cast<std::size_t>(listed - EffectS.begin());
  if (at >= EffectStartTrans.size() || !EffectStartTrans[at]) {
    eng::Log::Error("AI_EnemyAbs on \"" + object().name() + "\": EffectStartTrans has no home pose " +
                    std::to_string(at) + " for EffectS; the effect stays where it was");
    return;
  }
  const eng::Transform& home = *EffectStartTrans[at];
  // The home transform is read now, after the new parent is set, so the pose is the home's current
  // one.
  effect->transform().SetPositionAndRotation(home.position(), home.rotation());
}

void AI_EnemyAbs::OpenEyeEffect() {
  if (eyeEffect) eyeEffect->SetActive(true);
}

void AI_EnemyAbs::CloseEyeEffect() {
  if (eyeEffect) eyeEffect->SetActive(false);
}

bool AI_EnemyAbs::isShowAnimator() const { return myAnim && myAnim->IsName("Show", 0); }

// Either of two death states on layer 0 counts; without an animator the answer is false.
bool AI_EnemyAbs::isDeadAniatmor() const { return myAnim && (myAnim->IsName("Dead", 0) || myAnim->IsName("Dead2", 0)); }
