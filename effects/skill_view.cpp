/*
 * Runs a skill cast in physics steps. CastSkill resets the state of the cast, chooses the
 * configuration, marks the cool-down and fills the launch record. While inCasting holds,
 * FixedUpdate calls StepCast, which sets the animation trigger, shows the preparation effect,
 * opens the skill effect and moves skillEftCastProc from None through Casting to Over. A cast that
 * ran through, could not run or was ended by FinishCast leaves through Report.
 */
#include "effects/skill_view.h"

#include <algorithm>
#include <utility>

#include "actors/fighting_objects_manager.h"
#include "actors/kv_character.h"
#include "actors/kv_player.h"
#include "app/data/data_center.h"
#include "effects/skill_base_effect.h"
#include "effects/skill_effect_mgr.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "foundation/kv_random_util.h"

namespace {

// Fifty steps of 0.02 s can fall a hair short of 1 s: within that margin a
// time counts as reached, so a phase ends on its own step and not one late.
bool Reached(float elapsed, float length) { return elapsed >= length - 1e-4f; }

}  // namespace

// curSkillCfg points into the skillDic cleared here, so call this only between casts.
void SkillView::Init(std::vector<std::string> sList, KvCharacter* theOwner) {
  skillList = std::move(sList);
  skillDic.clear();
  skillLastCastTime.clear();
  const auto& configured = DataCenter::Instance().SkillCfgDic;
  for (const std::string& id : skillList) {
    const SkillCfg* cfg = nullptr;
    if (configured) {
      const auto it = configured->find(id);
      if (it != configured->end()) cfg = &it->second;
    }
    if (!cfg) {
      eng::Log::Error("SkillView: skill \"" + id + "\" is not configured; casting it does nothing");
      continue;
    }
    skillDic.insert_or_assign(id, *cfg);
    // With a Cd of 5 the mark is -5, so at time 0 CanCastSkill already sees 5 seconds gone by.
    skillLastCastTime.insert_or_assign(id, -cfg->Cd);
  }
  owner = theOwner;
}

bool SkillView::CanCastSkill(const std::string& id) const {
  const auto cfg = skillDic.find(id);
  const auto last = skillLastCastTime.find(id);
  if (cfg == skillDic.end() || last == skillLastCastTime.end()) return false;
  return Reached(eng::Time::time() - last->second, cfg->second.Cd);
}

// Keeps what it finds in `owner`, so the search is repeated only while that reads empty. StepCast
// and ShowPrepareEffect read `owner` directly and rely on CastSkill having called this.
KvCharacter* SkillView::Owner() {
  if (owner) return owner.get();
  FightingObjectsManager& registry = FightingObjectsManager::Instance();
  for (const auto& c : registry.allCharList) {
    if (c && c->MySkillAction.get() == this) owner = c;
  }
  if (!owner) {
    if (KvPlayer* main = registry.TheMainPlayer.get(); main && main->MySkillAction.get() == this) owner = main;
  }
  return owner.get();
}

// A cast replaced by a new one ends silently: onSkillOver is not called for it.
void SkillView::CastSkill(std::optional<std::string> skillId) {
  casts.push_back(skillId.value_or(""));
  if (casts.size() > kCastsKept) casts.erase(casts.begin());
  totalDelta = 0;
  animCasted = false;
  prepareEftGo.reset();
  prepareShown_ = false;
  if (!skillId) {
    // With nothing to pick from no cast starts, and unlike an unconfigured id this reports no
    // false later.
    if (skillList.empty()) {
      inCasting = false;
      return;
    }
    skillId = skillList[static_cast<std::size_t>(KvRandomUtil::Instance().Range(0, static_cast<int>(skillList.size())))];
  }
  const auto found = skillDic.find(*skillId);
  curSkillCfg = found == skillDic.end() ? nullptr : &found->second;
  inCasting = true;
  skillEftCastProc = SkillEftCastProc::None;
  prepareEftShowTime = 0;
  if (!curSkillCfg) {
    // A listed id without configuration was reported when the list was taken.
    if (std::find(skillList.begin(), skillList.end(), *skillId) == skillList.end()) {
      eng::Log::Error("SkillView " + object().name() + ": skill \"" + *skillId + "\" is not one of its skills");
    }
    return;
  }
  KvCharacter* caster = Owner();
  if (!caster) {
    eng::Log::Error("SkillView " + object().name() + ": no character casts skill \"" + *skillId + "\"");
    // Takes the same way out as a missing configuration: inCasting stays true, and the next
    // StepCast finds the null and reports false.
    curSkillCfg = nullptr;
    return;
  }
  if (!curSkillCfg->PrepEftId.empty()) prepareEftCfg = DataCenter::Instance().GetEffectCfg(curSkillCfg->PrepEftId);
  // Marked only once configuration and caster are known, so a cast that cannot run costs no
  // cool-down. The time counts from the start of the cast: with a Cd of 5, a cast at 10 s is ready
  // again at 15 s, however long it runs.
  skillLastCastTime.insert_or_assign(*skillId, eng::Time::time());
  FillParams(*curSkillCfg, *caster);
}

// Runs when the cast begins, not when the effect opens, so a target that moves before EftStartTime
// does not change the flight direction.
void SkillView::FillParams(const SkillCfg& cfg, KvCharacter& caster) {
  if (!eftParams) eftParams = std::make_shared<EftParams>();
  EftParams& p = *eftParams;
  p.skillId = cfg.Id;
  p.eftId = cfg.EftId;
  p.atkType = static_cast<SkillEftAtkType>(cfg.DamageType);
  p.flySpeed = cfg.EftFlySpeed;
  p.flyTime = cfg.EftFlyTime;
  p.param1 = cfg.EftParam1;
  p.param2 = cfg.EftParam2;
  p.param3 = cfg.EftParam3;
  p.startPos = caster.GetFirePoint();
  p.power = caster.Attack + cfg.Power;
  p.atkGuid = caster.Guid;
  p.Crit = caster.CritRate();
  const eng::Transform& view = caster.ViewTransform ? *caster.ViewTransform : caster.transform();
  KvCharacter* target = caster.AtkTarget();
  const eng::Vector3 towards = target ? eng::Normalized(target->GetPosition() - caster.GetPosition()) : eng::Vector3{};
  // A target standing on the caster gives no direction: the caster's facing does.
  p.flyDir = towards == eng::Vector3{0, 0, 0} ? view.forward() : towards;
  p.targetGuid = target ? target->Guid : -1;
}

void SkillView::FixedUpdate() {
  const float dt = eng::Time::deltaTime();
  if (inCasting) StepCast(dt);
  // Kept outside the inCasting test so that a preparation effect outlasting its cast is still
  // returned. One shown by StepCast in this step already counts this dt.
  if (eng::Object* shown = prepareEftGo.get()) {
    prepareEftShowTime += dt;
    if (prepareEftCfg && Reached(prepareEftShowTime, prepareEftCfg->RecycleTime)) {
      SkillEffectMgr::Instance().RecycleObject(prepareEftCfg->Id, *shown);
      prepareEftGo.reset();
    }
  }
}

void SkillView::StepCast(float dt) {
  if (!curSkillCfg) {
    Report(false);
    return;
  }
  const SkillCfg& cfg = *curSkillCfg;
  totalDelta += dt;
  if (!animCasted) {
    animCasted = true;
    KvCharacter* caster = owner.get();
    if (!cfg.AnimTrigger.empty() && caster && caster->MyAnim) caster->MyAnim->SetTrigger(cfg.AnimTrigger);
  }
  // prepareEftCfg can still hold the value of an earlier cast, as CastSkill sets it only for a
  // skill with a PrepEftId; the test of cfg.PrepEftId keeps that one from showing.
  if (!prepareShown_ && prepareEftCfg && !cfg.PrepEftId.empty() && Reached(totalDelta, cfg.PrepEftStartTime)) {
    ShowPrepareEffect();
  }
  if (!Reached(totalDelta, cfg.EftStartTime)) return;
  // One phase is handled per step. With steps of 0.02 s, EftStartTime 0.1 and CastTime 0.04, step
  // 5 opens the effect, step 7 reaches Over and step 8 reports.
  switch (skillEftCastProc) {
    case SkillEftCastProc::None:
      OpenEffect(cfg);
      skillEftCastProc = SkillEftCastProc::Casting;
      curCastedTime = 0;
      break;
    case SkillEftCastProc::Casting:
      curCastedTime += dt;
      if (Reached(curCastedTime, cfg.CastTime)) skillEftCastProc = SkillEftCastProc::Over;
      break;
    case SkillEftCastProc::Over:
      Report(true);
      break;
  }
}

void SkillView::ShowPrepareEffect() {
  eng::Object* go = SkillEffectMgr::Instance().GetObject(prepareEftCfg->Id);
  prepareEftShowTime = 0;
  // Set even when the pool gives nothing, or the request and its error would be repeated on each
  // step.
  prepareShown_ = true;
  if (!go) return;
  go->SetActive(true);
  if (KvCharacter* caster = owner.get()) {
    const eng::Transform& view = caster->ViewTransform ? *caster->ViewTransform : caster->transform();
    // Placed at the caster but not parented to it, so the look stays put if the caster moves on.
    go->transform().SetPosition(caster->GetPosition());
    go->transform().SetEulerAngles(view.eulerAngles());
  }
  prepareEftGo = go;
}

void SkillView::OpenEffect(const SkillCfg& cfg) {
  eng::Object* go = SkillEffectMgr::Instance().GetObject(cfg.EftId);
  if (!go) return;  // logged by the pool; the cast runs its time without a look
  if (ISkillEft* effect = go->GetComponent<SkillBaseEffect>()) {
    effect->Open(eftParams);
  } else {
    eng::Log::Error("SkillView: effect \"" + cfg.EftId + "\" has no skill effect component");
    // Without the component nothing would close this instance, so it goes back here.
    SkillEffectMgr::Instance().RecycleObject(cfg.EftId, *go);
  }
}

void SkillView::FinishCast(bool success) {
  if (inCasting) Report(success);
}

void SkillView::Report(bool success) {
  // Cleared before the callback, which may start the next cast; clearing it afterwards would stop
  // that new cast.
  inCasting = false;
  // Copied first: the callback may set the next cast's callback.
  std::function<void(bool)> over = onSkillOver;
  if (over) over(success);
}
