/*
 * Registers the skill layer's components, and one record, under the names and fields a template
 * can use. The shot effects go through RegisterSkillEffect and so share one set of fields taken
 * from SkillBaseEffect; the other types list their own. Each field pairs a string with a member
 * pointer, so renaming a C++ member does not change the name a template uses.
 */
#include "effects/beeline_effect.h"
#include "effects/chain_effect.h"
#include "effects/effects_components.h"
#include "effects/monster_collider_attack.h"
#include "effects/monster_skill_args.h"
#include "effects/parabola_effect.h"
#include "effects/scene_wall.h"
#include "effects/self_bomb_effect.h"
#include "effects/skill_eft_trigger_helper.h"
#include "effects/skill_riding_effects.h"
#include "effects/skill_view.h"
#include "effects/straight_bounce_effect.h"
#include "effects/sword_light_effect.h"
#include "actors/kv_monster.h"
#include "engine/physics/collider.h"
#include "engine/resources/component_registry.h"

namespace {

// The base's fields are found when the effect wakes (its trigger and its four
// child looks); a template may still name them.
template <class T>
void RegisterSkillEffect(eng::ComponentRegistry& registry, const char* name) {
  // T must derive from SkillBaseEffect, as the member pointers belong to that base. Run-time state
  // such as myParams and isOpend is left out, and a field declared by one effect alone cannot be
  // added through this helper.
  registry.Register<T>(name)
      .Field("sphere", &SkillBaseEffect::sphere)
      .Field("flyEft", &SkillBaseEffect::flyEft)
      .Field("hitTargetEft", &SkillBaseEffect::hitTargetEft)
      .Field("hitWallEft", &SkillBaseEffect::hitWallEft)
      .Field("hitFloorEft", &SkillBaseEffect::hitFloorEft);
}

}  // namespace

void RegisterSkillEffects(eng::ComponentRegistry& registry) {
  // No fields: the caster's state is filled by Init and by each cast.
  registry.Register<SkillView>("SkillView");
  // Both fields are inherited from DeathEffect, and Open overwrites them on each use. subEfts is
  // not listed because Awake rebuilds it from the children.
  registry.Register<OnHitEffect>("OnHitEffect").Field("eftId", &OnHitEffect::eftId).Field("shotTime", &OnHitEffect::shotTime);
  registry.Register<DeathEffect>("DeathEffect").Field("eftId", &DeathEffect::eftId).Field("shotTime", &DeathEffect::shotTime);
  RegisterSkillEffect<BeelineEffect>(registry, "BeelineEffect");
  RegisterSkillEffect<ChainEffect>(registry, "ChainEffect");
  RegisterSkillEffect<ParabolaEffect>(registry, "ParabolaEffect");
  RegisterSkillEffect<SelfBombEffect>(registry, "SelfBombEffect");
  RegisterSkillEffect<StraightBounceEffect>(registry, "StraightBounceEffect");
  RegisterSkillEffect<SwordLightEffect>(registry, "SwordLightEffect");
  registry.Register<SceneWall>("SceneWall").Field("Side", &SceneWall::Side);
  registry.Register<SkillEftTriggerHelper>("SkillEftTriggerHelper")
      .Field("LogicHandler", &SkillEftTriggerHelper::LogicHandler);
  registry.Register<MonsterColliderAttack>("MonsterColliderAttack")
      .Field("sc", &MonsterColliderAttack::sc)
      .Field("monster", &MonsterColliderAttack::monster);
  // The strings repeat the members' spelling exactly, attactType and snakTime included; data
  // written with these keys would not match a changed one.
  registry.Record<MonsterSkillArgs>("MonsterSkillArgs")
      .Field("skillPos", &MonsterSkillArgs::skillPos)
      .Field("readyEffect", &MonsterSkillArgs::readyEffect)
      .Field("effect", &MonsterSkillArgs::effect)
      .Field("hitEffectIndex", &MonsterSkillArgs::hitEffectIndex)
      .Field("dic", &MonsterSkillArgs::dic)
      .Field("multiple", &MonsterSkillArgs::multiple)
      .Field("angle", &MonsterSkillArgs::angle)
      .Field("attactType", &MonsterSkillArgs::attactType)
      .Field("snakTime", &MonsterSkillArgs::snakTime)
      .Field("readyAttackAudio", &MonsterSkillArgs::readyAttackAudio)
      .Field("boomAudio", &MonsterSkillArgs::boomAudio);
}
