/*
 * Runs a shop visit from opening to the delayed hiding of the panel. Init has to come first: it
 * hands the slots their owner, finds the audio snapshots and sets the level's refill count.
 * OpenShop then fills the slots and texts, UpdateBuy refreshes them after a purchase, and a refill
 * passes through a confirmation to SureAmmoMax. CloseShop ends the visit at once for the level
 * root, while a sequence hides the object later. The flag open_ guards leaving, and hide_ holds
 * the pending hide so that a new visit can stop it.
 */
#include "hud/shop_ui.h"

#include <span>

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "engine/animation/tween_animation.h"
#include "engine/audio/audio_module.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/prop_shop.h"
#include "hud/ui_level.h"

namespace {

constexpr int kDefenceMapRefills = 3;
constexpr int kRefills = 5;
constexpr float kTypeSeconds = 1;
constexpr float kCountSeconds = 1;

const std::string& Level() { return DataCenter::Instance().m_UserArgs.levelXmlName; }

// Accepts an unset reference, so a template may leave out a panel.
void Show(const eng::Ref<eng::Object>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

bool ShopUI::DefenceMap(const std::string& level) { return level == "2001" || level == "Net2004"; }

int ShopUI::RefillsFor(const std::string& level) { return DefenceMap(level) ? kDefenceMapRefills : kRefills; }

// Fills rec and dta only where the template left them unset. The object is switched off near the
// end, after the slots and texts are set up.
void ShopUI::Init(UILevel* ui) {
  uilevel = ui;
  if (shopPlane) {
    if (!rec) rec = &shopPlane->transform();
    if (!dta) dta = shopPlane->GetComponent<eng::TweenAnimation>();
  }
  isUseShop = false;
  // The panel starts at zero scale; OpenShop does not set the scale itself but plays dta forward.
  if (rec) rec->SetLocalScale({0, 0, 0});
  Show(exitPlane, false);
  for (const eng::Ref<PropShop>& slot : {propShop1, propShop2, propShop5, propShopSuiji, ammoMax}) {
    if (slot) slot->Init(this);
  }
  const Language& language = Language::Instance();
  for (const eng::Ref<eng::Text>& text : textLangue) language.SetText(text);
  ammoFullText = language.GetText("AmmoFullShopText");
  if (ammoFull) ammoFull->SetText("");
  if (!shopAudio) shopAudio = eng::LoadAudioMixer(kMixer);
  if (shopAudio) {
    snaphots = {shopAudio->FindSnapshot("Out"), shopAudio->FindSnapshot("Into")};
  } else {
    eng::Log::Error(std::string("Shop: no mixer \"") + kMixer + "\"; the shop's audio stays as it is");
  }
  object().SetActive(false);
  open_ = false;
  // Set once here and not in OpenShop, so refills used in one visit stay used in the next.
  maxAmmoNumber = RefillsFor(Level());
}

// The weights pair with snaphots by position: (0, 1) is fully "Into", (1, 0) fully "Out". The last
// argument, 0, asks for a change without a fade. Without a mixer or either snapshot the audio is
// left alone.
void ShopUI::Blend(float out, float into) {
  if (!shopAudio || !snaphots[0].valid() || !snaphots[1].valid()) return;
  openAidioWeight = {out, into};
  shopAudio->TransitionToSnapshots(std::span<const eng::AudioMixerSnapshot>(snaphots),
                                   std::span<const float>(openAidioWeight), 0);
}

void ShopUI::OpenShop() {
  StopSequence(hide_);  // a visit right after leaving keeps the shop shown
  isUseShop = true;
  open_ = true;
  Blend(0, 1);
  object().SetActive(true);
  if (shopPlane) shopPlane->SetActive(true);
  if (dta) dta->PlayForward();
  Show(buyAmmoBg, false);
  Show(exitPlane, false);
  if (ammoFull) ammoFull->SetText("");
  // A count still running from an earlier purchase would write over the plain number set next.
  goldTween_.Kill(false);
  if (goldText) goldText->SetText(std::to_string(RecorderCenter::Instance().GetGold()));
  if (propShop1) propShop1->OpenShop(1);
  if (propShop2) propShop2->OpenShop(2);
  if (propShop5) propShop5->OpenShop(DefenceMap(Level()) ? 3 : 5);
  if (propShopSuiji) propShopSuiji->OpenShop(6);
  if (ammoMax) ammoMax->OpenShop2(maxAmmoNumber);
  ShowRefills();
  eng::Log::Info("Shop opened: gold " + std::to_string(RecorderCenter::Instance().GetGold()) + ", refills " +
                 std::to_string(maxAmmoNumber));
}

void ShopUI::ShowRefills() {
  if (!maxAmmoNumberTimes) return;
  maxAmmoNumberTimes->SetText(std::to_string(maxAmmoNumber));
  maxAmmoNumberTimes->color = maxAmmoNumber <= 0 ? eng::Color::Red() : eng::Color::White();
}

void ShopUI::UpdateBuy(int i) {
  // Only a paid purchase restarts the gold count, but the slots are checked again in either case.
  if (i == 0 && goldText) {
    goldTween_.Kill(false);
    // The callbacks hold their own reference and test it at each call, so they do not touch a text
    // that has gone. Unscaled time keeps the count moving while the game is paused.
    eng::Ref<eng::Text> text = goldText;
    goldTween_ = eng::tween::Text(
                     *goldText, [text] { return text ? text->text : std::string(); },
                     [text](const std::string& s) {
                       if (text) text->SetText(s);
                     },
                     std::to_string(RecorderCenter::Instance().GetGold()), kCountSeconds,
                     {true, eng::ScrambleMode::Numerals})
                     .SetUnscaled();
  }
  for (const eng::Ref<PropShop>& slot : {propShop1, propShop2, propShop5, propShopSuiji}) {
    if (slot) slot->isMoneyEnoughUI();
  }
  if (ammoMax) ammoMax->IsEngouth();
}

void ShopUI::AmmoMax() {
  // Sent before the text is checked, so a missing ammoFull costs only the typed line, not the
  // event.
  KvEventCenter::Instance().SendEvent(ev::AmmoFull);
  if (!ammoFull) return;
  ammoTween_.Kill(false);
  ammoFull->SetText("");
  eng::Ref<eng::Text> text = ammoFull;
  ammoTween_ = eng::tween::Text(
                   *ammoFull, [text] { return text ? text->text : std::string(); },
                   [text](const std::string& s) {
                     if (text) text->SetText(s);
                   },
                   ammoFullText, kTypeSeconds)
                   .SetUnscaled();
}

void ShopUI::BuyAmooBGShow() { Show(buyAmmoBg, true); }

// The confirmation closes even when the refill is refused. A granted one lowers the count, say
// from 1 to 0, and ShowRefills then paints the 0 red.
void ShopUI::SureAmmoMax() {
  Show(buyAmmoBg, false);
  // Checked again at the click: the confirmation may outlive the slot's state.
  if (!ammoMax || ammoMax->isAmmo || maxAmmoNumber <= 0) {
    eng::Log::Warning("Shop: refill refused, none left for this visit");
    return;
  }
  ammoMax->AmmoMax2();
  --maxAmmoNumber;
  ShowRefills();
  eng::Log::Info("Shop refill: " + std::to_string(maxAmmoNumber) + " left");
}

void ShopUI::NoAmmoMax() { Show(buyAmmoBg, false); }

void ShopUI::ShowExitPlane() { Show(exitPlane, true); }

void ShopUI::CloseExitPlane() { Show(exitPlane, false); }

// Takes one layer per press: the refill question first, then the exit question, and the shop
// itself only when neither shows.
void ShopUI::OnEscape() {
  if (!open_) return;
  if (buyAmmoBg && buyAmmoBg->activeSelf()) {
    NoAmmoMax();
  } else if (exitPlane && exitPlane->activeSelf()) {
    CloseExitPlane();
  } else {
    CloseShop();
  }
}

void ShopUI::PlaySound(int index, float time) { AudioMgr::Instance().PlayUISound(index, time); }

void ShopUI::CloseShop() {
  if (!open_) return;  // not open: nothing to leave, the clock stays as it is
  // Cleared before uilevel->CloseShop() runs, so a call that came back here during it would return
  // at once.
  open_ = false;
  Show(exitPlane, false);
  Show(buyAmmoBg, false);
  if (dta) dta->PlayBackwards();
  eng::Log::Info("Shop closed: gold " + std::to_string(RecorderCenter::Instance().GetGold()));
  if (uilevel) uilevel->CloseShop();
  StopSequence(hide_);
  hide_ = StartSequence(HideLater());
}

// Until the delay ends the object stays active and the audio stays on "Into". Stopping the
// sequence in that time skips both steps below.
eng::Sequence ShopUI::HideLater() {
  // Real time: the level root may leave the clock stopped (a story win).
  co_await eng::RealSeconds(kHideDelay);
  Blend(1, 0);
  object().SetActive(false);
}
