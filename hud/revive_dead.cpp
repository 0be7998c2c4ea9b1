/*
 * Decides, after the player's death, between a revive and the results. Init resets the state and
 * loads the cause lines that Dead shows; Dead then either leaves at once through ExitToBalance or
 * opens the offer with its countdown. The tween writes reveTime, Update draws it, and its
 * completion calls ExitToBalance. Gems and video both end in Revie, and offerOpen_ guards these
 * paths, so a late or second call finds the offer closed.
 */
#include "hud/revive_dead.h"

#include <cstdio>

#include "actors/role_base.h"
#include "app/data/app_logger_agent.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/data/rewarded_video_ad.h"
#include "effects/audio_mgr.h"
#include "engine/animation/tween_animation.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/panel_net.h"
#include "hud/ui_level.h"
#include "level/ui_film_type.h"

namespace {

constexpr int kCountdownSound = 18;  // taskLast; StopUISound(1) stops it
constexpr int kVideoClickSound = 17;
constexpr int kGemSound = 102;
constexpr const char* kSelfRevivingRole = "C10022";

}  // namespace

void ReviveDead::Show(const eng::Ref<eng::Object>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void ReviveDead::SetShown(bool shown) { object().SetActive(shown); }

void ReviveDead::Init(UILevel* ui, RoleBase* r) {
  uiLevel = ui;
  role = r;
  isDead = false;
  moneyReviePrice = kGemPrice;
  revieNumber = 1;
  offerOpen_ = false;
  if (rect) rect->SetLocalScale({0, 0, 0});
  isTime = false;
  const Language& language = Language::Instance();
  for (const eng::Ref<eng::Text>& text : texts) language.SetText(text);
  deadtype1 = language.GetText("DeadType1");
  deadtype2 = language.GetText("DeadType2");
  deadtype3 = language.GetText("DeadType3");
  deadtype4 = language.GetText("DeadType4");
  deadtype5 = language.GetText("DeadType5");
  // A film reference that is already set is kept; the level's own is only the fallback.
  if (!uiFilm && ui) uiFilm = ui->uiFilmType;
  const bool selfReviving = DataCenter::Instance().m_UserArgs.currectRole == kSelfRevivingRole;
  // Written and sent for both outcomes, so a flag left from an earlier set-up is cleared for other
  // roles.
  if (role) role->isRevive = selfReviving;
  NetSend(selfReviving);
  Show(loading, false);
  Show(adFaild, false);
}

void ReviveDead::ReviveC10022() {
  if (!role) return;
  role->isRevive = true;
  NetSend(true);
}

void ReviveDead::NetSend(bool setRevie) {
  if (hudnet::Networked()) KvEventCenter::Instance().SendEvent(ev::net_RoleSetRevie, setRevie);
}

// The cause is shown and counted before any exit, so deaths without an offer count too. Causes 0
// and 4 have a line but no counter, and an unknown cause only logs a warning and goes on to the
// same choice.
void ReviveDead::Dead(int cause) {
  isDead = true;
  Show(loading, false);
  Show(adFaild, false);
  eng::Log::Info("角色死亡");
  RecorderCenter& records = RecorderCenter::Instance();
  const std::string* line = nullptr;
  switch (cause) {
    case 0: line = &deadtype1; break;
    case 1: line = &deadtype2; records.IncreaseInt(Consts::S_HungerDeadTimes); break;
    case 2: line = &deadtype3; records.IncreaseInt(Consts::S_OilBoomDeadTimes); break;
    case 3: line = &deadtype4; records.IncreaseInt(Consts::S_PoisoningDeadTimes); break;
    case 4: line = &deadtype5; break;
    default: eng::Log::Warning("Death cause " + std::to_string(cause) + " is not known: no cause line"); break;
  }
  if (line && deadTypeText) deadTypeText->SetText(*line);

  if (hudnet::Networked()) {
    // With no revives left, Revie refuses even if something still calls it.
    revieNumber = 0;
    ExitToBalance();
    return;
  }
  // Without a film reference the objective counts as still open.
  const bool filmDone = uiFilm && uiFilm->isFinsh;
  if (revieNumber <= 0 || filmDone) {
    ExitToBalance();
    return;
  }
  offerOpen_ = true;
  StartCountdown();
  if (price) price->SetText(std::to_string(moneyReviePrice));
  SetShown(true);
  if (doAni) doAni->PlayForward();
  // This sets only the look of the button and price; MoneyRevei tests the gems again when pressed.
  const bool affordable = records.IsGemEngouh(moneyReviePrice);
  if (moneyRevieBtn) moneyRevieBtn->interactable = affordable;
  Show(noMoney, !affordable);
  if (price) price->color = affordable ? eng::Color::White() : eng::Color::Red();
  eng::Log::Info("Revive offer: " + std::to_string(moneyReviePrice) + " gems or a video, " +
                 std::to_string(static_cast<int>(kCountdown)) + " s");
}

// Also restarts a running or stopped countdown: the old tween is killed first, so two never write
// reveTime at once.
void ReviveDead::StartCountdown() {
  AudioMgr::Instance().PlayUISound(kCountdownSound, 0);
  KillCountdown();
  reveTime = kCountdown;
  // Runs from 10 to 0 in 10 seconds. Linear easing makes the remaining value equal the remaining
  // seconds, and unscaled time keeps it going when the game's time scale is changed.
  tween = eng::tween::To<float>(
              *this, [this] { return reveTime; }, [this](float t) { reveTime = t; }, 0.0f, kCountdown)
              .SetEase(eng::Ease::Linear)
              .SetUnscaled()
              .OnComplete(eng::Delegate<void()>::Bind(this, &ReviveDead::ExitToBalance));
  isTime = true;
}

// Callers go on to revive, wait for a video or start again, so the kill must not count as
// completion, which would open the results.
void ReviveDead::KillCountdown() { tween.Kill(false); }

std::string ReviveDead::CountdownDigit(float seconds) {
  if (!(seconds >= 0)) return "0";  // NaN and below zero read as the end
  char text[32];
  // 9.98 prints as "9.98" and gives "9"; 0.5 gives "0".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
  return std::string(1, text[0]);
}

void ReviveDead::Update() {
  if (!isTime) return;
  if (reveiNumber) reveiNumber->SetText(CountdownDigit(reveTime));
  // With 5 seconds left the fill is 5 / 10 = 0.5.
  if (reviveCd) reviveCd->SetFillAmount(reveTime / kCountdown);
}

void ReviveDead::ExitToBalance() {
  if (exiting_) return;  // the level root may close the panel from its results hand-off
  exiting_ = true;
  KillCountdown();
  AudioMgr::Instance().StopUISound(1);
  // Closed before the results open, so a video reward that arrives later is refused by Revie.
  offerOpen_ = false;
  isTime = false;
  SetShown(false);
  eng::Log::Info("Revive panel closed: results");
  if (uiLevel) uiLevel->GoAccounts();
  // Released again so that a later death can close the panel too.
  exiting_ = false;
}

void ReviveDead::MoneyRevei() {
  RecorderCenter& records = RecorderCenter::Instance();
  // Both tests come before the charge, so a press after the offer has closed costs nothing.
  if (!offerOpen_ || !records.IsGemEngouh(moneyReviePrice)) return;
  AudioMgr::Instance().PlayUISound(kGemSound, 0);
  AudioMgr::Instance().StopUISound(1);
  records.SubGem(moneyReviePrice);
  AppLoggerAgent::Instance().OnBalance("-Gem", "Revive", moneyReviePrice);
  // Sent after the gems are taken, so listeners that read the balance see the new one.
  KvEventCenter::Instance().SendEvent(ev::UpdateGem);
  KillCountdown();
  eng::Log::Info("Revive for " + std::to_string(moneyReviePrice) + " gems");
  Revie();
}

// The offer stays open while the countdown is stopped, because Revie needs it open when the reward
// arrives, and a video may outlast the seconds that were left.
void ReviveDead::LookAdRevei() {
  if (!offerOpen_) return;
  isTime = false;
  AudioMgr::Instance().PlayUISound(kVideoClickSound, 0);
  AudioMgr::Instance().StopUISound(1);
  KillCountdown();
  Show(loading, true);
  Example& ads = Example::Inst();
  if (ads.isRewardReady()) {
    // Clears call-backs of an earlier try before this offer's are added.
    ads.RemoveAllCallBack();
    ads.AddshowOpen(eng::Delegate<void()>::Bind(this, &ReviveDead::VidoOpen));
    ads.AddShowCallBack(eng::Delegate<void()>::Bind(this, &ReviveDead::Revie));
    eng::Log::Info("Revive video shown");
    ads.ShowRewardAd();
    return;
  }
  // Asks for a video for a later try; VidoOpen then takes the waiting sign away, as no video will
  // open now.
  ads.LoadRewardAd();
  VidoOpen();
  // Without a notice the offer would wait with its countdown stopped; the
  // notice's button gives the player a fresh countdown.
  Show(adFaild, true);
  eng::Log::Info("Revive video not ready");
}

void ReviveDead::VidoOpen() { Show(loading, false); }

// The common end of both revive paths. Closing the offer and lowering the count come first, so a
// second call stops at the test above them. Starting from 1, the count drops to 0, and the next
// death before another Init goes straight to the results.
void ReviveDead::Revie() {
  if (!offerOpen_ || revieNumber <= 0) {
    eng::Log::Warning("Revive refused: no revive offer is open");
    return;
  }
  offerOpen_ = false;
  --revieNumber;
  SetShown(false);
  if (doAni) doAni->PlayBackwards();
  isTime = false;
  RecorderCenter::Instance().IncreaseInt(Consts::S_ReviveTimes);
  engine().SetTimeScale(1);
  // Prefers the level's current main player; the role given to Init serves when there is none.
  RoleBase* player = uiLevel && uiLevel->TheMainPlayer ? uiLevel->TheMainPlayer.get() : role.get();
  if (player) player->Revive();
  eng::Log::Info("Revived: " + std::to_string(revieNumber) + " revives left");
}

// Answers the notice's button, not the failure itself.
void ReviveDead::AdFaild() {
  if (!offerOpen_) return;
  Show(adFaild, false);
  StartCountdown();
}

void ReviveDead::CloseDeposit() {
  Show(Deposit, false);
  // Continues from the seconds that were left, where AdFaild starts again at 10.
  tween.Resume();
}
