/*
 * Locks the shop button after a purchase round and frees it again. Init wires the press to the
 * level root and works out the cool-down length; CDStart locks the button, FixedUpdate counts, and
 * CDEnd unlocks it and has the machines lit again through the level root.
 */
#include "level/auto_mat_buy_button.h"

#include <string>

#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/core/object.h"
#include "hud/ui_level.h"
#include "level/time_system_ui.h"

namespace {
// A game day is 24 game hours and lasts 60 × minuteDay real seconds.
float MinuteDay(const TimeSystemUI& clock) { return clock.minuteDay; }
}  // namespace

void AutoMatBuyButton::Init() {
  if (!uiLevel) uiLevel = UILevel::instance();
  if (!timeSystemUI && uiLevel) timeSystemUI = uiLevel->timeSystemUI;
  if (cdImage) cdImage->object().SetActive(false);
  // A press opens the level root's shop; bound once however often Init runs.
  if (buyBtn && uiLevel) {
    const auto press = eng::UiEvent<>::Listener::Bind(uiLevel.get(), &UILevel::OpenShop);
    buyBtn->onClick.RemoveListener(press);
    buyBtn->onClick.AddListener(press);
  }
  isCD = false;
  time = 0;
  if (timeSystemUI) {
    // Half a game day: with minuteDay at 10 this gives 300 s, and one perk level cuts it to 270 s.
    // Init overwrites CdTime, so perk levels have to be applied after it.
    CdTime = 30.0f * MinuteDay(*timeSystemUI);
  } else {
    eng::Log::Error("AutoMatBuyButton on \"" + object().name() +
                    "\": no game clock; the cool-down ends on the next physics step");
    CdTime = 0;
  }
  // A level root that is missing or has no name yet falls back to the name in the user arguments.
  std::string level = uiLevel ? uiLevel->levelName() : std::string();
  if (level.empty()) level = DataCenter::Instance().m_UserArgs.levelXmlName;
  isDef = level == "2001" || level == "Net2004";
}

void AutoMatBuyButton::Show(eng::Object*) {
  if (buyBtn) buyBtn->object().SetActive(true);
}

void AutoMatBuyButton::Close() {
  if (buyBtn) buyBtn->object().SetActive(false);
}

void AutoMatBuyButton::CDStart() {
  if (buyBtn) buyBtn->interactable = false;
  if (cdImage) {
    cdImage->object().SetActive(true);
    cdImage->SetFillAmount(1);
  }
  time = 0;
  isCD = true;
}

void AutoMatBuyButton::FixedUpdate() {
  // In a defence level time stands still here, so the button stays locked until CDEnd is called
  // from outside.
  if (!isCD || isDef) return;
  time += eng::Time::deltaTime();
  // The test on CdTime avoids a division by zero when there is no clock. With 300 s in all and 75
  // s gone the fill is 0.75.
  if (cdImage && CdTime > 0) cdImage->SetFillAmount((CdTime - time) / CdTime);
  if (time >= CdTime) CDEnd();
}

void AutoMatBuyButton::CDEnd() {
  isCD = false;
  if (cdImage) cdImage->object().SetActive(false);
  if (buyBtn) buyBtn->interactable = true;
  if (uiLevel) uiLevel->OpenAutoMatLight();
}
