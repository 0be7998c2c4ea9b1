/*
 * Runs the main city's TV, which pays gold for watching a video or for declining it. The stored
 * counters in RecorderCenter hold the views left today and the cool-down; lookAdTimeCd is the
 * running copy that myFixedUpdate counts down and writes back. Both choices pay first, then spend
 * a view in FinshLookAD, shut the TV and hide the panel. Init and a return from the background go
 * through checkTime, which renews the allowance on a new day or takes the time away off the
 * cool-down.
 */
#include "maincity/look_ad.h"

#include <algorithm>
#include <cstdlib>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/data/rewarded_video_ad.h"
#include "engine/animation/tween_animation.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/platform/device.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "foundation/kv_datetime_util.h"
#include "foundation/kv_processor.h"
#include "maincity/reward_widgets.h"

namespace {

std::string Text(std::string_view id) { return Language::Instance().GetText(id); }

eng::Ref<eng::Object> Child(const eng::Object& parent, const char* name) {
  eng::Transform* t = parent.transform().Find(name);
  return t ? eng::Ref<eng::Object>(&t->object()) : nullptr;
}

// The stored counters as the TV reads them: a damaged or edited save cannot
// give more than a day's views or a longer cool-down than one choice starts.
int ViewsStored() { return std::clamp(RecorderCenter::Instance().GetLookAdTodayTimes(), 0, RecorderCenter::kAdsPerDay); }
int CoolDownStored() { return std::clamp(RecorderCenter::Instance().GetLookAdTimeCd(), 0, LookAd::kCoolDown); }

// One line for each stored counter the TV will not use as it stands.
void ReportStoredCounters() {
  RecorderCenter& store = RecorderCenter::Instance();
  const int views = store.GetLookAdTodayTimes();
  if (views != ViewsStored())
    eng::Log::Error("LookAd: stored S_LookAdTimesToday " + std::to_string(views) + " is out of 0 to 10; using " +
                    std::to_string(ViewsStored()));
  const int cd = store.GetLookAdTimeCd();
  if (cd != CoolDownStored())
    eng::Log::Error("LookAd: stored LookAdTimesCD " + std::to_string(cd) + " is out of 0 to 60; using " +
                    std::to_string(CoolDownStored()));
  const std::string date = store.GetLookAdDate();
  // Checks the shape only: ten characters, dashes after the fourth and seventh, and nothing but
  // digits and dashes. An empty date is not reported.
  const bool isDate = date.size() == 10 && date[4] == '-' && date[7] == '-' &&
                      std::all_of(date.begin(), date.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
  if (!date.empty() && !isDate)
    eng::Log::Error("LookAd: stored PlayGameDate \"" + date + "\" is no date; today counts as a new day");
}

eng::LocalDateTime Now() { return eng::WallClock::ToLocal(KvDateTimeUtil::Instance().GetCurrentTime()); }

}  // namespace

// Formats seconds as minutes and seconds with leading zeros: 5 gives 00:05, 61 gives 01:01 and 600
// gives 10:00.
std::string LookAd::CountdownText(int s) {
  const int m = s / 60;
  const int r = s % 60;
  // Up to a minute the seconds stand alone: a fresh cool-down reads 00:60.
  if (s <= 60) return (s > 9 ? "00:" : "00:0") + std::to_string(s);
  const std::string rest = (r > 9 ? ":" : ":0") + std::to_string(r);
  return (s < 600 ? "0" : "") + std::to_string(m) + rest;
}

eng::Collider* LookAd::TvCollider() const { return tv ? tv->GetComponent<eng::Collider>() : nullptr; }

bool LookAd::ViewsLeft() const { return ViewsStored() > 0; }

void LookAd::ShowText3D(bool shown) {
  if (text3D) text3D->object().SetActive(shown);
}

void LookAd::Init() {
  rewards::Show(adFaild, false);
  UpdateText();
  if (bg) bg->transform().SetLocalScale(0.0f);
  // The TV's parts have to be found before checkTime and GetLookAdTime run below, since both may
  // open the TV.
  if (eng::Object* found = engine().FindWithTag("T_MainCityTv")) {
    tv = found;
    liwu = Child(*found, "liwu");
    snowEffect = Child(*found, "Snow");
    if (eng::Ref<eng::Object> words = Child(*found, "3DText")) text3D = words->GetComponent<eng::TextMesh>();
  } else {
    eng::Log::Error("LookAd: no object tagged T_MainCityTv; the TV stays dark");
  }
  langue = DataCenter::Instance().m_UserArgs.language;
  rewards::Write(timeText, KvDateTimeUtil::Instance().GetTodayDate());
  // Reported before checkTime, which may overwrite the stored values.
  ReportStoredCounters();
  // checkTime shortens or clears the stored cool-down first; GetLookAdTime then loads what is left
  // and starts the countdown or opens the TV.
  checkTime();
  GetLookAdTime();
  // The flag keeps a second Init from registering the tick twice, which would run the cool-down at
  // double speed.
  if (!registered_) {
    KvProcessor::Instance().RegisterFixedUpdate(KvProcessor::Callback::Bind(this, &LookAd::myFixedUpdate));
    registered_ = true;
  }
  eng::Log::Info("LookAd: " + std::to_string(ViewsStored()) + " views left, cool-down " +
                 std::to_string(lookAdTimeCd) + " s");
}

void LookAd::OnDestroy() {
  // Removed with the same binding it was registered with; otherwise the processor would go on
  // calling a destroyed object.
  if (registered_) KvProcessor::Instance().RemoveFixedUpdate(KvProcessor::Callback::Bind(this, &LookAd::myFixedUpdate));
  registered_ = false;
}

void LookAd::UpdateText() {
  for (const eng::Ref<eng::Text>& t : texts)
    if (t) t->SetText(Text(t->object().name()));
  notNet = Text("NotNetText");
  usewifi = Text("UseWifiText");
}

void LookAd::Open() {
  if (dta) {
    dta->GoToStart();
    dta->PlayForward();
  }
  const std::string& language = DataCenter::Instance().m_UserArgs.language;
  if (langue != language) {
    UpdateText();
    langue = language;
  }
  IsInternet();
  eng::Log::Info("LookAd: opened");
}

void LookAd::IsInternet() {
  if (!message) return;
  const bool online = engine().device().internetReachability() != eng::NetworkReachability::NotReachable;
  message->color = online ? eng::Color::White() : rewards::kRefused;
  message->SetText(online ? usewifi : notNet);
}

void LookAd::Update() {
  // The network state is read only once every kReachabilityFrames frames, so the message follows a
  // lost connection with a short delay.
  if (eng::Time::frameCount() % kReachabilityFrames == 0) IsInternet();
}

void LookAd::Look() {
  rewards::Show(loading, true);
  Example& ads = Example::Inst();
  if (ads.isRewardReady()) {
    // Callbacks from an earlier tap are dropped first, so they do not pile up from one video to
    // the next.
    ads.RemoveAllCallBack();
    ads.AddshowOpen(eng::Delegate<void()>::Bind(this, &LookAd::VidoOpen));
    ads.AddShowCallBack(eng::Delegate<void()>::Bind(this, &LookAd::FinshRewardAD));
    ads.ShowRewardAd();
  } else {
    // With no video ready, this tap only requests one: no gold is paid and no view is spent.
    ads.LoadRewardAd();
    VidoOpen();
  }
}

void LookAd::VidoOpen() { rewards::Show(loading, false); }

void LookAd::PanelHidden() {
  if (bg) bg->transform().SetLocalScale(0.0f);
  object().SetActive(false);
}

void LookAd::PaidChoice(int gold) {
  RecorderCenter::Instance().AddGold(gold);
  rewards::UpdateGold();
  rewards::PlaySound(30);
}

void LookAd::FinshRewardAD() {
  // A view spent already (a second completion of one video, a tap with none
  // left) pays nothing.
  if (!ViewsLeft()) return;
  PaidChoice(kVideoGold);
  RecorderCenter::Instance().IncreaseInt(Consts::S_LookADTimes);
  eng::Log::Info("LookAd: video watched, +1000 gold");
  // This lowers the stored views, which is what the check at the top relies on when a completion
  // arrives again.
  FinshLookAD();
  CloseTv();
  PanelHidden();
}

void LookAd::NoLook() {
  // With no views left, declining only closes the panel and pays nothing.
  if (!ViewsLeft()) {
    PanelHidden();
    return;
  }
  PaidChoice(kDeclineGold);
  eng::Log::Info("LookAd: declined, +100 gold");
  FinshLookAD();
  CloseTv();
  PanelHidden();
}

// Spends one view. From 10 it stores 9 and starts a 60 s cool-down; from 1 it stores 0 and starts
// none, as no further view is waiting.
void LookAd::FinshLookAD() {
  RecorderCenter& store = RecorderCenter::Instance();
  const int left = ViewsStored() - 1;
  store.SetLookAdTodayTimes(std::max(0, left));
  if (left <= 0) {
    ShowText3D(false);
    eng::Log::Info("LookAd: no views left today");
    return;
  }
  store.SetLookAdTimeCd(kCoolDown);
  // The text is set at once, since the tick writes it only after the first second has passed.
  UpdateText3D(kCoolDown);
  GetLookAdTime();
  eng::Log::Info("LookAd: " + std::to_string(left) + " views left, cool-down 60 s");
}

// Takes the stored cool-down into the running copy. A remaining one starts the countdown from a
// fresh second; none, with views left, opens the TV. With neither, the TV is left as it is.
void LookAd::GetLookAdTime() {
  lookAdTimeCd = CoolDownStored();
  if (lookAdTimeCd != 0) {
    cdTimeDelta = 0;
    isTimeInCd = true;
  } else if (ViewsLeft()) {
    OpenTv();
    isTimeInCd = false;
  }
}

void LookAd::OpenTv() {
  if (eng::Collider* c = TvCollider()) c->SetEnabled(true);
  rewards::Show(snowEffect, true);
  rewards::Show(liwu, true);
  ShowText3D(false);
}

void LookAd::CloseTv() {
  if (eng::Collider* c = TvCollider()) c->SetEnabled(false);
  rewards::Show(snowEffect, false);
  rewards::Show(liwu, false);
  // The countdown shows only while a view is left to wait for. The choices call this after
  // FinshLookAD, so the view just spent is already counted.
  ShowText3D(ViewsLeft());
}

void LookAd::CloseTV2() { rewards::Show(liwu, false); }

void LookAd::OpenTV2() {
  // The snow effect doubles as the mark of an open TV: OpenTv and CloseTv switch it, while
  // CloseTV2 leaves it alone, so the right state can be restored here.
  if (rewards::Shown(snowEffect)) {
    ShowText3D(false);
    rewards::Show(liwu, true);
  } else {
    rewards::Show(liwu, false);
    ShowText3D(ViewsLeft());
  }
}

void LookAd::UpdateText3D(int seconds) {
  if (text3D) text3D->text = CountdownText(seconds);
}

void LookAd::myFixedUpdate(float tick) {
  // Ticks go on arriving after the cool-down has ended, and this keeps the count from going below
  // zero.
  if (!isTimeInCd || lookAdTimeCd == 0) return;
  cdTimeDelta += tick;
  if (cdTimeDelta <= 1.0f) return;
  --lookAdTimeCd;
  cdTimeDelta = 0;  // the time beyond the second is dropped
  // Stored at every step, so a restart resumes from the last whole second counted.
  RecorderCenter::Instance().SetLookAdTimeCd(lookAdTimeCd);
  UpdateText3D(lookAdTimeCd);
  if (lookAdTimeCd == 0) {
    OpenTv();
    isTimeInCd = false;
    eng::Log::Info("LookAd: cool-down over, the TV is open");
  }
}

void LookAd::checkTime() {
  RecorderCenter& store = RecorderCenter::Instance();
  const std::string today = KvDateTimeUtil::Instance().GetTodayDate();
  const eng::LocalDateTime now = Now();
  if (today != store.GetLookAdDate()) {
    // A new day noticed here renews the day's allowance as start-up does: a
    // visit that began before midnight otherwise kept yesterday's.
    store.SetLookAdTodayTimes(RecorderCenter::kAdsPerDay);
    store.SetLookAdTodayTaskTimes(RecorderCenter::kTaskRefreshAdsPerDay);
    // The cool-down is cleared before GetLookAdTime, which then finds views and no wait, and opens
    // the TV.
    store.SetLookAdTimeCd(0);
    GetLookAdTime();
  } else if (CoolDownStored() != 0 && ViewsLeft()) {
    // Elapsed time is in whole minutes, because only hour and minute are stored: from 10:58 to
    // 11:01 is 1 * 60 + 1 - 58 = 3.
    const int elapsed =
        std::abs((now.hour - store.GetLookAdHour()) * 60 + now.minute - store.GetLookAdMinute());
    // A cool-down is at most 60 s, so a single minute's change ends it: 45 - 60 * 1 is -15, which
    // is set to 0 below.
    int cd = CoolDownStored() - 60 * elapsed;
    if (cd <= 0) {
      OpenTv();
      cd = 0;
    }
    lookAdTimeCd = cd;
    store.SetLookAdTimeCd(cd);
  }
  // The new stamp is written last, as the comparisons above need the old one.
  store.SetLookAdDate(today);
  store.SetLookAdHour(now.hour);
  store.SetLookAdMinute(now.minute);
}

void LookAd::OnApplicationPause(bool paused) {
  if (paused) {
    // Stamps the moment of leaving, from which checkTime measures the absence. The date is left
    // alone, so a return after midnight still counts as a new day.
    const eng::LocalDateTime now = Now();
    RecorderCenter::Instance().SetLookAdHour(now.hour);
    RecorderCenter::Instance().SetLookAdMinute(now.minute);
  } else {
    checkTime();
  }
}

void LookAd::AdFail(const std::string& /*id*/, const std::string& /*message*/) {
  // A failure is shown only while the loading sign is up; one that arrives at another time stays
  // silent.
  if (!rewards::Shown(loading)) return;
  rewards::Show(loading, false);
  rewards::Show(adFaild, true);
}

void LookAd::FildRewadAd(const std::string& /*id*/, const std::string& /*message*/) {}

void LookAd::CloseADFaild() { rewards::Show(adFaild, false); }
