/*
 * Pays seven rewards in order, at most one for each date the time server names, with the count and
 * the last date kept in the recorder store. Init loads that progress and hides the panel, so it
 * comes before IntoCity, whose request brings the server's reply to GetTimeSD. That method marks
 * the claimed steps and, on a new date, offers the next one and opens the panel. A reward button
 * leads to Claim, which pays only while offered_ is set, then redraws the step and closes the
 * panel.
 */
#include "maincity/sign_in.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "engine/animation/tween_animation.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/http_protocol.h"
#include "maincity/main_weapon_prefab.h"
#include "maincity/reward_widgets.h"

namespace {

// The highest level that a weapon reward leaves in the store.
constexpr int kMaxWeaponLevel = 5;

// Entry 0 is step 1. A step fills only the fields of its kind, so Claim must not read `weapon` for
// gems or gold, nor `reason` for a weapon: they are null there.
const std::array<SignIn::Step, SignIn::kSteps> kStepTable{{
    {SignIn::Kind::Gems, 200, nullptr, "Sign_D1"},
    {SignIn::Kind::Weapon, 0, "AK47", nullptr},
    {SignIn::Kind::Gold, 2000, nullptr, "Sign_D3"},
    {SignIn::Kind::Gems, 500, nullptr, "Sign_D4"},
    {SignIn::Kind::Gold, 5000, nullptr, "Sign_D5"},
    {SignIn::Kind::Gems, 1000, nullptr, "Sign_D6"},
    {SignIn::Kind::Weapon, 0, "M134", nullptr},
}};

// By this rule 2024 and 2000 are leap years, while 1900 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// `m` must be 1 to 12, because it indexes the table unchecked.
int DaysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads `width` digits at `at`.
bool Digits(const std::string& s, std::size_t at, std::size_t width, int& out) {
  // `out` is reset only after the length check; a later non-digit leaves it holding the digits
  // read so far, so callers must drop it on false.
  if (at + width > s.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    // std::isdigit is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

// An `n` outside the range is pulled to the nearest step: 0 gives step 1 and 9 gives step 7.
const SignIn::Step& SignIn::StepOf(int n) { return kStepTable[static_cast<std::size_t>(std::clamp(n, 1, kSteps) - 1)]; }

std::optional<eng::LocalDateTime> SignIn::ParseReply(const std::string& reply) {
  const auto first = reply.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  const auto last = reply.find_last_not_of(" \t\r\n");
  const std::string s = reply.substr(first, last - first + 1);
  // yyyy-MM-dd HH:mm:ss
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  eng::LocalDateTime t;
  if (!Digits(s, 0, 4, t.year) || !Digits(s, 5, 2, t.month) || !Digits(s, 8, 2, t.day) || !Digits(s, 11, 2, t.hour) ||
      !Digits(s, 14, 2, t.minute) || !Digits(s, 17, 2, t.second))
    return std::nullopt;
  // The month is checked before DaysIn uses it as an index. 2023-02-29 fails here and 2024-02-29
  // passes. Digits accepts no sign, so the time parts need only an upper limit.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59)
    return std::nullopt;
  return t;
}

// Without the padding, 11 January and 1 November 2024 would both read 2024111; with it they are
// 20240111 and 20241101.
std::string SignIn::DayKey(int y, int m, int d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
  return buf;
}

void SignIn::Init() {
  RecorderCenter& store = RecorderCenter::Instance();
  // The default has seven characters and a DayKey at least eight, so a player without a stored day
  // never matches today.
  singDay = store.GetString(Consts::S_SingInDay, kNoDay);
  const int stored = store.GetInt(Consts::S_SingInTimes, 0);
  // singTimes serves as an index and as a loop limit, so a bad stored count is limited here; the
  // store itself is not corrected.
  singTimes = std::clamp(stored, 0, kSteps);
  if (stored != singTimes)
    eng::Log::Error("SignIn: stored SingInTimes " + std::to_string(stored) + " is out of 0 to 7; using " +
                    std::to_string(singTimes));
  if (eng::Object* point = engine().FindWithTag("T_MainCityWeaponPoint")) mwp = point->GetComponent<MainWeaponPrefab>();
  object().SetActive(false);
  // The name of each text's object is also its key in the language table.
  for (const eng::Ref<eng::Text>& t : texts)
    if (t) t->SetText(Language::Instance().GetText(t->object().name()));
  // Every step starts locked; GetTimeSD unlocks the one that is due.
  for (const eng::Ref<eng::Button>& b : signInBtns) rewards::Enable(b, false);
  for (const auto& o : oks) rewards::Show(o, false);
  eng::Log::Info("SignIn: " + std::to_string(singTimes) + " steps claimed, last on " + singDay);
}

void SignIn::IntoCity() {
  object().SetActive(true);
  HttpProtocol::Instance().SendRequest("", HttpResponseHandler::Bind(this, &SignIn::GetTimeSD), "");
  eng::Log::Info("SignIn: asking the time server");
}

// The two lists may differ in length, so each is checked on its own. A negative index is refused
// before the cast would turn it into a huge one.
void SignIn::ShowClaimed(int index) {
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  if (i < nos.size()) rewards::Show(nos[i], true);
  if (i < GetText.size()) rewards::Show(GetText[i], true);
}

void SignIn::GetTimeSD(const std::string& respTxt) {
  if (const auto t = ParseReply(respTxt)) {
    year = t->year;
    mouth = t->month;
    day = t->day;
    hour = t->hour;
    min = t->minute;
    sec = t->second;
    currectDay = DayKey(year, mouth, day);
  } else {
    eng::Log::Error("SignIn: the time server's reply \"" + respTxt.substr(0, 64) + "\" is no date; nothing offered");
  }
  // Claimed steps are marked even when no new one can be offered.
  for (int i = 0; i < singTimes; ++i) ShowClaimed(i);
  // No offer without a date, twice on one date, after the seventh step, or while one is still
  // open.
  if (currectDay.empty() || singDay == currectDay || singTimes >= kSteps || offered_) return;
  // The count of claimed steps is also the index of the next: after 3 claims, index 3 is step 4.
  const auto i = static_cast<std::size_t>(singTimes);
  if (i < signInBtns.size()) rewards::Enable(signInBtns[i], true);
  if (i < oks.size()) rewards::Show(oks[i], true);
  offered_ = true;
  eng::Log::Info("SignIn: step " + std::to_string(singTimes + 1) + " offered for " + currectDay);
  OpenSignIn();
}

void SignIn::OpenSignIn() {
  rewards::PlaySound(30);
  rewards::Show(singinPlane, true);
  if (plane) plane->PlayForward();
  AppLoggerAgent::Instance().OnSubStart("UI_Sign");
}

void SignIn::CloseSignIn() {
  AppLoggerAgent::Instance().OnSubEnd("UI_Sign");
  if (plane) plane->PlayBackwards();
  // A hidden object cannot run a sequence, so the delayed hiding starts only while this one is
  // active.
  if (object().activeInHierarchy()) StartSequence(HideLater());
  eng::Log::Info("SignIn: closed");
}

// The wait keeps the panel visible while its tween plays backwards; hiding it at once would cut
// that off.
eng::Sequence SignIn::HideLater() {
  co_await eng::Seconds(0.5);
  rewards::Show(singinPlane, false);
  object().SetActive(false);
}

void SignIn::BtnOpenSgin() {
  object().SetActive(true);
  OpenSignIn();
}
void SignIn::BtnCloseSgin() { CloseSignIn(); }

void SignIn::SignInOnClick() {
  rewards::Show(signinOnClick, false);
  rewards::Show(singinPlane, true);
}

// With singTimes at 2 only Claim(3) passes, and only while the offer stands. The offer is
// withdrawn before anything is paid.
void SignIn::Claim(int n) {
  // Only the offered step pays, once: a second reply or a second press of a
  // button paid it twice.
  if (!offered_ || n != singTimes + 1) return;
  offered_ = false;
  RecorderCenter& store = RecorderCenter::Instance();
  // The count and the day belong together: the next Init reads both, one to find the next step and
  // the other to refuse a second claim on the same date.
  store.SetInt(Consts::S_SingInTimes, n);
  store.SetString(Consts::S_SingInDay, currectDay);
  const Step& step = StepOf(n);
  AppLoggerAgent& analytics = AppLoggerAgent::Instance();
  switch (step.kind) {
    case Kind::Gems:
      // The store changes before the display is told, because the hub's purse text takes its value
      // from the store.
      store.AddGem(step.amount);
      rewards::UpdateGem();
      analytics.OnReward(AppLoggerKey::GetRewardGemKey(step.reason), step.amount);
      analytics.OnBalance("+Gem", step.reason, step.amount);
      eng::Log::Info("SignIn: step " + std::to_string(n) + " +" + std::to_string(step.amount) + " gems");
      break;
    case Kind::Gold:
      store.AddGold(step.amount);
      rewards::UpdateGold();
      analytics.OnBalance("+Gold", step.reason, step.amount);
      analytics.OnReward(AppLoggerKey::GetRewardGoldKey(step.reason), step.amount);
      eng::Log::Info("SignIn: step " + std::to_string(n) + " +" + std::to_string(step.amount) + " gold");
      break;
    case Kind::Weapon: {
      // Owned at least at level 1; a level bought with gold stays.
      const int level = store.GetInt(step.weapon, 0);
      // Level 0 becomes 1, level 3 stays 3 and level 9 becomes 5; the store is written only if the
      // value changes.
      const int granted = std::clamp(level, 1, kMaxWeaponLevel);
      if (granted != level) store.SetInt(step.weapon, granted);
      // Without a weapon showcase the sound plays at the origin.
      eng::Vector3 at{0, 0, 0};
      if (mwp) at = mwp->transform().position();
      AudioMgr::Instance().PlayWeaponEquipSound(step.weapon, at);
      eng::Log::Info("SignIn: step " + std::to_string(n) + " weapon " + step.weapon + " at level " +
                     std::to_string(granted));
      break;
    }
  }
  // Taken before singTimes moves on: claiming step 3 leaves claimed_ at 2, the index that isSgin
  // needs.
  claimed_ = singTimes;
  singTimes = n;
  singDay = currectDay;
  FinshSingn();
  CloseSignIn();
}

// The buttons call handlers without arguments, so each step has its own; the numbers count from 1,
// as StepOf expects.
void SignIn::SignInSuccess1() { Claim(1); }
void SignIn::SignInSuccess2() { Claim(2); }
void SignIn::SignInSuccess3() { Claim(3); }
void SignIn::SignInSuccess4() { Claim(4); }
void SignIn::SignInSuccess5() { Claim(5); }
void SignIn::SignInSuccess6() { Claim(6); }
void SignIn::SignInSuccess7() { Claim(7); }

void SignIn::FinshSingn() {
  rewards::Show(effect, true);
  rewards::PlaySound(15);
  isSgin();
}

// Returns nothing despite its name: it takes back the offer marks of the step in claimed_ and
// shows it as claimed.
void SignIn::isSgin() {
  const auto i = static_cast<std::size_t>(claimed_);
  if (i < signInBtns.size()) rewards::Enable(signInBtns[i], false);
  if (i < oks.size()) rewards::Show(oks[i], false);
  ShowClaimed(claimed_);
}

// Turns "2024-03-07 10:20:30" into "2024|03|07|10|20|30" and stores the pieces in order, so year
// becomes 2024 and mouth 3. Ranges are not checked, unlike in ParseReply.
void SignIn::SplitTime(const std::string& dateTime) {
  std::string s = dateTime;
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '-' || c == ' ' || c == ':'; }, '|');
  std::array<int*, 6> parts{&year, &mouth, &day, &hour, &min, &sec};
  std::size_t at = 0;
  for (int* part : parts) {
    const std::size_t end = s.find('|', at);
    // The last piece has no separator after it and runs to the end of the text.
    const std::string piece = s.substr(at, end == std::string::npos ? std::string::npos : end - at);
    try {
      *part = std::stoi(piece);
    } catch (const std::exception&) {
      return;  // a piece that is no number leaves the rest as they were
    }
    if (end == std::string::npos) return;
    at = end + 1;
  }
}
