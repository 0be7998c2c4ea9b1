// The level root's player bars, warnings and hit flash, and the death
// sequence up to the revive offer.
#include <cmath>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "effects/audio_mgr.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/value_tweens.h"
#include "engine/ui/image.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/min_map.h"
#include "hud/revive_dead.h"
#include "hud/ui_level.h"
#include "level/time_system_ui.h"
#include "net/lobby_manager.h"

namespace {

constexpr float kHpSeconds = 0.2f;
constexpr float kVitSeconds = 0.05f;
constexpr float kLowHealth = 0.3f;
constexpr float kDyingSlide = 0.4f;   // scaled: 2 s of real time at 0.2
constexpr float kDyingOffer = 0.2f;   // scaled: 1 s more
constexpr int kDeathSound = 16;
constexpr float kFlashAlpha = 0.7f;
constexpr float kFlashSeconds = 0.3f;

// A bar fraction as the bars can show it: NaN as 0, the rest clamped to 0–1.
float BarFraction(float f) {
  if (std::isnan(f)) return 0;
  return f < 0 ? 0 : (f > 1 ? 1 : f);
}

void TweenFill(const eng::Ref<eng::Image>& bar, float to, float seconds, bool outQuad) {
  if (!bar) return;
  eng::tween::Kill(*bar);
  eng::Ref<eng::Image> image = bar;
  eng::Tween tween = eng::tween::To<float>(
      *bar, [image] { return image->fillAmount; }, [image](float v) { image->SetFillAmount(v); }, to, seconds);
  if (outQuad) tween.SetEase(eng::Ease::OutQuad);
}

}  // namespace

void UILevel::InitHpAndVitUI() {
  if (!TheMainPlayer) return;
  if (HP) HP->SetFillAmount(BarFraction(TheMainPlayer->HPScale()));
  if (Vit) Vit->SetFillAmount(BarFraction(TheMainPlayer->VitScale()));
}

void UILevel::eh_UpdateHp(float raw) {
  const float f = BarFraction(raw);
  TweenFill(HP, f, kHpSeconds, true);
  if (!damageRed) return;
  KvEventCenter& hub = KvEventCenter::Instance();
  const bool low = f > 0 && f < kLowHealth;
  if (low && !damageRed->activeSelf()) {
    damageRed->SetActive(true);
    hub.SendEvent(ev::Eax_OpenHpLowSound);
  } else if (!low && damageRed->activeSelf()) {
    damageRed->SetActive(false);
    hub.SendEvent(ev::Eax_CloseHpLowSound);
  }
}

// The animator keeps the flash's state; the flash itself is its picture's
// alpha falling from full to clear.
void UILevel::eh_ShowDoDamage() {
  if (!doDamageAni) return;
  doDamageAni->SetTrigger("DoDamage");
  eng::Image* flash = doDamageAni->object().GetComponent<eng::Image>();
  if (!flash) return;
  eng::tween::Kill(*flash);
  eng::Ref<eng::Image> image = flash;
  flash->color.a = kFlashAlpha;
  eng::tween::To<float>(
      *flash, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 0.0f, kFlashSeconds);
}

void UILevel::eh_UpdateVit(float raw) {
  const float f = BarFraction(raw);
  TweenFill(Vit, f, kVitSeconds, false);
  if (!FightingNetworking::Instance().isUnet) return;
  const auto& local = LobbyManager::Instance().mainGamePlayer;
  KvEventCenter::Instance().SendEvent(ev::netUI_UpdateVit, f, local ? local->netId() : eng::NetworkInstanceId{});
}

void UILevel::eh_UpdateHunger(float raw) {
  if (!Hunger) return;
  eng::tween::Kill(*Hunger);
  Hunger->SetFillAmount(BarFraction(raw));
}

void UILevel::eh_UpdateHungerColor(eng::Color color) {
  if (Hunger) Hunger->color = color;
}

void UILevel::eh_OpenHungerWaring() {
  if (hungerWarring && !hungerWarring->activeSelf()) hungerWarring->SetActive(true);
}

void UILevel::eh_CloseHungerWaring() { HideIfSet(hungerWarring); }

// --- Death.

void UILevel::eh_DeadIng(int cause) {
  died_ = true;
  // A scene nothing was set up for (mode Wifi: the test scenes) has no
  // revive offer or results to lead to; its testing aid revives the role.
  if (!setUp_) {
    if (timeSystemUI) timeSystemUI->StopTime();
    return;
  }
  // The tutorial has neither revive offer nor results: back to the city.
  if (tutorial_) {
    if (TakeResults("the tutorial's death")) {
      eng::Log::Info("UILevel: the tutorial ends in a death; back to the main city");
      LogLevelOver();
      KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, 3);
    }
    return;
  }
  if (DeathOn()) {
    eng::Log::Warning("UILevel: a death while the last one is still on; ignored");
    return;
  }
  eng::Log::Info("UILevel: the player died (cause " + std::to_string(cause) + ")");
  HideIfSet(movejoker);
  if (timeSystemUI) timeSystemUI->StopTime();
  CloseBigMapQuietly();
  OpenMenu(MenuScreen::Dying);
  deadPash_ = StartSequence(DeadPash(cause));
}

eng::Sequence UILevel::DeadPash(int cause) {
  co_await eng::Seconds(kDyingSlide);
  OpenMenu(MenuScreen::DyingHudOut);
  co_await eng::Seconds(kDyingOffer);
  OpenMenu(MenuScreen::Revive);
  AudioMgr::Instance().PlayUISound(kDeathSound, 0);
  eng::Log::Info("UILevel: the revive offer opens");
  if (revi)
    revi->Dead(cause);
  else
    eng::Log::Error("UILevel: no revive panel; the results open");
  if (!revi) GoAccounts();
}

bool UILevel::DeathOn() const {
  return menus_.IsOpen(MenuScreen::Dying) || menus_.IsOpen(MenuScreen::Revive) ||
         menus_.IsOpen(MenuScreen::Reviving);
}

// The role's revive has begun (it restarts the clock): the death's slow
// motion and its offer end, whoever revived the role, and the HUD waits out
// of sight until the role is back. Without this a revive that came before
// the offer (a testing aid's, a self-revive) would meet the offer's time
// scale of 0 and never end.
void UILevel::eh_ReviveStarts() {
  if (!DeathOn()) return;
  StopSequence(deadPash_);
  menus_.Close(MenuScreen::Dying);
  menus_.Close(MenuScreen::DyingHudOut);
  menus_.Close(MenuScreen::Revive);
  OpenMenu(MenuScreen::Reviving);
}

void UILevel::eh_RevivePash() {
  if (!DeathOn()) return;
  eng::Log::Info("UILevel: the player is revived; back to play");
  StopSequence(deadPash_);
  menus_.Close(MenuScreen::Dying);
  menus_.Close(MenuScreen::DyingHudOut);
  menus_.Close(MenuScreen::Revive);
  CloseMenu(MenuScreen::Reviving);
  ShowIfSet(movejoker);
}
