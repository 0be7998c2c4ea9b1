// The level root's call-backs: the vending buy button and the shop, the
// story victories, the results hand-off and the run's end line.
#include <string>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "effects/audio_mgr.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"
#include "level/auto_mat_buy_button.h"
#include "level/auto_mat_manager.h"
#include "level/time_system_ui.h"
#include "level/ui_def_model_type.h"

namespace {

constexpr int kShopSound = 1;
constexpr int kFilmWonSound = 39;
constexpr float kFilmSlowMotion = 0.2f;

bool IsNetworked() {
  const GameMode mode = DataCenter::Instance().m_GameArgs.Mode;
  return mode == GameMode::Wifi_Survival || mode == GameMode::Wifi_Defense;
}

}  // namespace

void UILevel::ShowBuyButton(eng::Object* machine) {
  if (!ambb) return;
  ambb->object().SetActive(true);
  ambb->Show(machine);
}

void UILevel::CloseBugButton() {
  if (!ambb) return;
  ambb->Close();
  ambb->object().SetActive(false);
}

void UILevel::OpenShop() {
  AudioMgr::Instance().PlayUISound(kShopSound, 0);
  if (timeSystemUI) timeSystemUI->StopTime();
  if (ambb) ambb->object().SetActive(false);
  ShowIfSet(bigMask);
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, false);
  if (!IsNetworked()) engine().SetTimeScale(0);
  // The in-level shop is not built yet: it closes at once.
  CloseShop();
}

void UILevel::CloseShop() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::ShowCorssHairBody_0b, true);
  if (ambb) {
    ambb->object().SetActive(true);
    ambb->CDStart();
  }
  if (autoMatManager) autoMatManager->CloseAllAmLight();
  canAutoMatUse = false;
  HideIfSet(bigMask);
  engine().SetTimeScale(1);
  AudioMgr::Instance().PlayUISound(kShopSound, 0.3f);
  if (timeSystemUI) timeSystemUI->ResTime();
  hub.SendEvent(ev::UpdateGoldNoTween);
  hub.SendEvent(ev::UI_UpdateChangeWeaponAllUI);
  hub.SendEvent(ev::UI_UpdateAmmo);
}

void UILevel::VictoryFilm() {
  if (TheMainPlayer) {
    TheMainPlayer->StartInvincible();
    TheMainPlayer->CloseAllBuff();
  }
  if (timeSystemUI) timeSystemUI->StopTime();
  engine().SetTimeScale(kFilmSlowMotion);
  StartSequence(VictoryFilmIE());
}

eng::Sequence UILevel::VictoryFilmIE() {
  co_await eng::Seconds(1);  // scaled: five seconds of slow motion
  if (TaskFinshText) TaskFinshText->object().SetActive(true);
  engine().SetTimeScale(1);
  AudioMgr::Instance().PlayUISound(kFilmWonSound, 0);
}

void UILevel::VictoryFilm2() {
  if (TheMainPlayer) {
    TheMainPlayer->StartInvincible();
    TheMainPlayer->CloseAllBuff();
  }
  if (timeSystemUI) timeSystemUI->StopTime();
  StartSequence(VictoryFilmIE2());
}

eng::Sequence UILevel::VictoryFilmIE2() {
  if (TaskFinshText) TaskFinshText->object().SetActive(true);
  co_await eng::Seconds(2);
  IntoGoAccounts();
}

void UILevel::IntoGoAccounts() {
  HideIfSet(movejoker);
  engine().SetTimeScale(0);
  eng::Log::Info("开始结算");
  // The results screen is not built yet; the run ends here.
  LogLevelOver();
}

void UILevel::CloseBigMask() { HideIfSet(bigMask); }

void UILevel::ExitLevel() { LogLevelOver(); }

void UILevel::LogLevelOver() {
  if (levelOver_ || levelName_.empty()) return;
  levelOver_ = true;
  const DataCenter& data = DataCenter::Instance();
  const bool defence = data.m_GameArgs.Mode == GameMode::Defense || data.m_GameArgs.Mode == GameMode::Wifi_Defense;
  const int hours = timeSystemUI ? timeSystemUI->GetSumHours() : 0;
  const int waves = defence && uiDef ? uiDef->GetWave() : 0;
  const int gold = defence && uiDef ? uiDef->GetRewardGold() : data.m_UserArgs.PickupGold;
  eng::Log::Info("Level over " + levelName_ + ": hours " + std::to_string(hours) + ", waves " +
                 std::to_string(waves) + ", gold " + std::to_string(gold) + ", kills " + std::to_string(kills_));
}

void UILevel::eh_Dead(int) {
  if (timeSystemUI) timeSystemUI->StopTime();
  LogLevelOver();
}

void UILevel::eh_Kill(int) { ++kills_; }
void UILevel::eh_FilmKill() { ++kills_; }
void UILevel::eh_Leave() { LogLevelOver(); }
