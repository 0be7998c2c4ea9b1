// The role's vitals: stamina with the run and walk modes, the move speed,
// the hunger gauge with its starvation damage, and health regained while
// standing. The tick calls the three controllers once per physics step of a
// started fight; their timers grow by the step (Time::deltaTime inside it).
#include <algorithm>
#include <memory>

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/fighting_networking.h"
#include "effects/audio_mgr.h"
#include "effects/effect_args.h"
#include "effects/effect_mgr.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/messag_info_params.h"

namespace {

// Seconds per stamina point spent while running.
constexpr float kRunCostInterval = 0.1f;
// Seconds between the "no stamina" reminders while the run button is held.
constexpr float kNoStaminaReminder = 2.0f;
constexpr float kFedStep = 1;
constexpr float kStarvingStep = 6;
constexpr int kMaxHungerDamageIndex = 5;
// The starving bar turns red, and the warning opens, below this share.
constexpr float kStarvingAlarm = 0.1f;
constexpr eng::Color kStarvingOrange{1.0f, 195.0f / 255.0f, 0.0f, 1.0f};
// Starvation damage: no enemy, hit effect 7, attack type 0, death cause 1.
constexpr int kStarvationHitEffect = 7;
constexpr int kStarvationDeathCause = 1;

}  // namespace

void RoleBase::ShowRoleMessage(std::string_view txtId, float time, int type) const {
  if (!IsLocalRole()) return;
  KvEventCenter::Instance().SendEvent(
      ev::ShowMessage_0o, std::make_shared<MessagInfoParams>(eng::Ref<eng::Transform>(), std::string(txtId),
                                                             std::string(), time, eng::Color::Red(), type));
}

void RoleBase::RaiseHunger() const {
  KvEventCenter& hub = KvEventCenter::Instance();
  const float share = hungerNum / 100.0f;
  hub.SendEvent(ev::netUI_UpdateHunger, share, _netId);
  if (IsLocalRole()) hub.SendEvent(ev::UpdateHunger_0f, share);
}

void RoleBase::RaiseHungerColor(const eng::Color& color) const {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::netUI_UpdateHungerColor, color, _netId);
  if (IsLocalRole()) hub.SendEvent(ev::UpdateHungerColor_0C, color);
}

void RoleBase::RunController() {
  const float dt = eng::Time::deltaTime();
  const bool moving = GetCurrectType() == StateTypeEnum::RM;
  if (isRunOrWalk && moving) {
    if (currectVit >= 1) {
      timeVit += dt;
      if (timeVit > kRunCostInterval) {
        timeVit = 0;
        currectVit = std::max(0, currectVit - (isHunger ? 2 : 1));
      }
      if (!IsRun()) {
        SetIsRun(true);
        updateMoveSpeed();
      }
    } else {
      if (IsRun()) {
        SetIsRun(false);
        updateMoveSpeed();
        ShowRoleMessage("HitUseUpText", 1.5f, 3);
      }
      timeVit += dt;
      if (timeVit > kNoStaminaReminder) {
        ShowRoleMessage("HitUseUpText", 0.5f, 3);
        timeVit = 0;
      }
    }
    return;
  }
  if (isRunOrWalk) {
    // Standing with the button held: stamina comes back, the run flag stays.
    if (currectVit < roleArgs.Vit && !isHunger) {
      timeVit += dt;
      if (timeVit > idleVitTime) {
        ++currectVit;
        timeVit = 0;
      }
    }
    return;
  }
  if (isHunger || currectVit >= roleArgs.Vit) return;
  timeVit += dt;
  const StateTypeEnum state = GetCurrectType();
  if (state == StateTypeEnum::RI && timeVit > idleVitTime) {
    timeVit = 0;
    ++currectVit;
  } else if (state == StateTypeEnum::RM && timeVit > walkVitTime) {
    ++currectVit;
    timeVit = 0;
  }
}

void RoleBase::updateMoveSpeed() {
  const float S = static_cast<float>(roleArgs.Speed);
  const float W = roleArgs.Weight;
  const float w = currectWeapon ? currectWeapon->staticInfo.weight : 0.0f;
  // A weapon heavier than a sixth of the role's weight slows it down; a
  // weight table that would divide by zero or less leaves the speed alone.
  float base = S;
  if (w > W / 6 && W + 2 * w > 0) base = S * W / (W + 2 * w);
  float speed = base / 10;
  if (HasBuff(BuffType::SubSpeed)) speed /= 2;
  if (IsRun()) speed *= 2;
  SetMoveSpeed(speed);
}

void RoleBase::SetRunWalk(bool isRun) {
  NetSendRunWalk(isRun);
  NetSetRunWalk(isRun);
}

void RoleBase::NetSendRunWalk(bool _isRun) {
  if (!FightingNetworking::Instance().isUnet || _isRun == repeatIsRunWalk) return;
  repeatIsRunWalk = _isRun;
  KvEventCenter::Instance().SendEvent(ev::net_RoleIsRunOrWalk, _isRun, _netId);
}

void RoleBase::NetSetRunWalk(bool isRun) {
  isRunOrWalk = isRun;
  // Pressing waits for the next stamina step to start the run; releasing
  // slows the role at once.
  if (!isRun) {
    SetIsRun(false);
    updateMoveSpeed();
  }
}

void RoleBase::MaxVit() {
  currectVit = roleArgs.Vit;
  if (IsLocalRole()) KvEventCenter::Instance().SendEvent(ev::UpdateVit_0f, VitScale());
}

void RoleBase::HungerController() {
  hungerTime += eng::Time::deltaTime();
  if (!(hungerTime > hungerRate)) return;
  KvEventCenter& hub = KvEventCenter::Instance();
  AudioMgr& audio = AudioMgr::Instance();
  if (!isHunger) {
    hungerNum -= kFedStep;
    RaiseHunger();
    if (hungerNum <= 0) {
      isHunger = true;
      ShowRoleMessage("IamHunger", 2.0f, 2);
      if (IsLocalRole()) hub.SendEvent(ev::ShowBuffTip_0i, 1);
      hungerNum = 100;
      RaiseHunger();
      RaiseHungerColor(kStarvingOrange);
      audio.PlayFightSound(FightSound::Hunger1, transform().position());
    }
  } else {
    if (hungerNum > 0) {
      hungerNum -= kStarvingStep;
      RaiseHunger();
      audio.PlayFightSound(FightSound::Hunger1, transform().position());
    }
    if (hungerNum / 100.0f < kStarvingAlarm) {
      RaiseHungerColor(eng::Color::Red());
      hub.SendEvent(ev::netUI_OpenHungerWaring, _netId);
      if (IsLocalRole()) hub.SendEvent(ev::OpenHungerWaring);
    }
    if (hungerNum <= 0 && currectHP >= 1) {
      ShowRoleMessage("Hungering", 1.0f, 2);
      DoDamage(2 * HP100 * hungerNumHpIndex, "", kStarvationHitEffect, 0, kStarvationDeathCause);
      audio.PlayFightSound(FightSound::Hunger2, transform().position());
      hungerNumHpIndex = std::min(hungerNumHpIndex + 1, kMaxHungerDamageIndex);
    }
  }
  hungerTime = 0;
}

void RoleBase::HungerTeach() {
  hungerNum = 1;
  RaiseHunger();
}

void RoleBase::HpRecovery() {
  if (currectHP >= roleArgs.Hp || isHunger || GetCurrectType() != StateTypeEnum::RI || isInvincible) return;
  timeHpAdd += eng::Time::deltaTime();
  if (timeHpAdd < idleHpTime) return;
  // No clamp: a step may carry health past the maximum by less than HP100.
  currectHP += HP100;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::netUI_UpdateHp, HPScale(), _netId);
  if (IsLocalRole()) hub.SendEvent(ev::UpdateHp_0f, HPScale());
  timeHpAdd = 0;
}

void RoleBase::SetNovice1() { isNovice1 = true; }
