// The player role as the owner of its timed debuffs, the perk that shortens
// them, and its answers to the world's events: day and night, rain, the
// lightning strike and the ammunition refill.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/role_base.h"
#include "app/data/recorder_center.h"
#include "effects/buff_book.h"
#include "effects/audio_mgr.h"
#include "effects/effect_mgr.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "hud/messag_info_params.h"

namespace {

constexpr eng::Color kDebuffRed{1, 0, 0, 1};
constexpr float kRimSeconds = 0.5f;

// Seconds a debuff lasts by the perk's level 0 to 3; 0 means the buff row's
// MaxTime.
float DebuffSeconds(BuffType type, int buffLevel) {
  const int level = std::clamp(buffLevel, 0, 3);
  switch (type) {
    case BuffType::SubSpeed: {
      constexpr float seconds[] = {0, 2.5f, 2, 1.5f};
      return seconds[level];
    }
    case BuffType::GrowBlind:
    case BuffType::Dizzy:
    case BuffType::Poisoning: {
      constexpr float seconds[] = {0, 5, 4, 3};
      return seconds[level];
    }
    case BuffType::BrokenTendon:
      return 1.5f;
    default:
      return 0;
  }
}

// What the HUD shows when a debuff starts and ends: tip numbers and the
// start message's text.
struct DebuffShow {
  BuffType type;
  int startTip;
  int endTip;
  const char* text;
};
constexpr DebuffShow kShows[] = {
    {BuffType::Poisoning, 3, 4, "Poisoning"},  {BuffType::Dizzy, 5, 6, "Chaos"},
    {BuffType::GrowBlind, 7, 8, "GrowBlind"},  {BuffType::SubSpeed, 9, 10, "SubSpeed"},
    {BuffType::BrokenTendon, 11, 12, "BrokenTendon"},
};

const DebuffShow* ShowOf(BuffType type) {
  const auto it = std::find_if(std::begin(kShows), std::end(kShows), [&](const DebuffShow& s) { return s.type == type; });
  return it == std::end(kShows) ? nullptr : it;
}

void SetShown(const eng::Ref<eng::Object>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

void RoleBase::addBuff(BuffType type) {
  buffbook::Add(buffList, buffDic, std::make_shared<BaseBuff>(type, DebuffSeconds(type, buffLevel), *this));
}

bool RoleBase::HasBuff(BuffType type) const { return buffDic.contains(type); }

void RoleBase::updateBuff(float tick) { buffbook::Update(buffList, rmBuffList, tick); }

// StealMoney and BrokenTendon run on.
void RoleBase::CloseAllBuff() {
  for (BuffType type : {BuffType::Dizzy, BuffType::Poisoning, BuffType::SubSpeed, BuffType::GrowBlind}) {
    if (const auto it = buffDic.find(type); it != buffDic.end()) it->second->Kill();
  }
  if (IsLocalRole()) KvEventCenter::Instance().SendEvent(ev::ShowBuffTip_0i, 0);
}

void RoleBase::OnAddBuff(BaseBuff& buff) {
  const BuffType type = buff.Type();
  buffbook::ShowStart(buffPreDic, buff, transform());
  const DebuffShow* show = ShowOf(type);
  if (!show || !IsLocalRole()) return;
  if (type == BuffType::SubSpeed) updateMoveSpeed();
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::ShowBuffTip_0i, show->startTip);
  eng::Ref<eng::Transform> anchor = type == BuffType::GrowBlind ? eng::Ref<eng::Transform>(&transform()) : nullptr;
  hub.SendEvent(ev::ShowMessage_0o, std::make_shared<MessagInfoParams>(anchor, show->text, "", 1.0f, kDebuffRed, 3));
}

void RoleBase::OnBuffMakeEffect(BaseBuff& buff) {
  switch (buff.Type()) {
    case BuffType::GrowBlind:
      if (IsLocalRole()) KvEventCenter::Instance().SendEvent(ev::OpenGrowBlind);
      break;
    case BuffType::Poisoning:
      // On every device; only the host's hit lands.
      DoDamage(HP100, poisoningName, 5, 0, 3);
      break;
    case BuffType::StealMoney:
      if (IsLocalRole()) {
        // The event reports what was rolled, even when the purse held less.
        const int stolen = KvRandomUtil::Instance().Range(10, 500);
        RecorderCenter::Instance().SubGold(stolen);
        KvEventCenter::Instance().SendEvent(ev::GoldIsStealByMonter_0i, stolen);
      }
      break;
    default:
      break;
  }
}

void RoleBase::OnRemoveBuff(BaseBuff& buff) {
  const BuffType type = buff.Type();
  buffbook::Remove(buffList, buffDic, buffPreDic, buff);
  const DebuffShow* show = ShowOf(type);
  if (!show || !IsLocalRole()) return;
  KvEventCenter& hub = KvEventCenter::Instance();
  if (type == BuffType::GrowBlind) hub.SendEvent(ev::CloseGrowBlindWait);
  if (type == BuffType::SubSpeed) updateMoveSpeed();
  hub.SendEvent(ev::ShowBuffTip_0i, show->endTip);
}

void RoleBase::LV1() { buffLevel = 1; }
void RoleBase::LV2() { buffLevel = 2; }
void RoleBase::LV3() { buffLevel = 3; }

namespace {

// Day and night: the stamina and health timers of the feature row (when the
// role has one), the night effects, and the rim colour of the body.
void SetDayOrNight(RoleBase& role, bool night, eng::Color rim) {
  const RoleFeatureData& f = role.featureData;
  if (!f.Name.empty()) {
    role.walkVitTime = night ? f.MoonWalkVitTime : f.SunWalkVitTime;
    role.idleVitTime = night ? f.MoonIdleVitTime : f.SunIdleVitTime;
    role.idleHpTime = night ? f.MoonIdleHpTime : f.SunIdleHpTime;
  }
  SetShown(role.effect, night);
  SetShown(role.eyeEffect, night);
  if (role.smr && role.mat) {
    std::shared_ptr<eng::Material> m = role.mat;
    eng::tween::To<eng::Color>(
        *role.smr, [m] { return m->GetColor("_RimColor"); }, [m](eng::Color c) { m->SetColor("_RimColor", c); }, rim,
        kRimSeconds);
  }
}

}  // namespace

void RoleBase::eh_SunComing() { SetDayOrNight(*this, false, eng::Color::Black()); }
void RoleBase::eh_MoonComing() { SetDayOrNight(*this, true, red); }

void RoleBase::eh_RainComing() { SetShown(effect, true); }
void RoleBase::eh_RainEnd() { SetShown(effect, false); }
void RoleBase::eh_RainQuickEnd() { SetShown(effect, false); }

// 95 % of the role's health, in whole points (Hp 150 takes 142).
void RoleBase::eh_GodKillYou() {
  const int strike = static_cast<int>(std::int64_t{roleArgs.Hp} * 95 / 100);
  DoDamage(strike, "god", 2, 0, 4);
}

void RoleBase::eh_AmmoFull() { PickPropNumber(propType::Ammo); }
