/*
 * Fills the results panel and pays its reward in step with the animation. Init resets the widgets
 * and caches label texts, so it has to run before a variant opens the panel; Open then lets one
 * variant through. A survival result goes from ShowLevel, which fixes the score and stores
 * records, to the count-up in OnComple and on to LastFun, which pays; a defence result pays from
 * the defModeIE sequence. Both leave the amount in rewardMoney and the currency in goldOrGem,
 * which Pay and the double-reward callbacks read.
 */
#include "hud/accounts.h"

#include <algorithm>
#include <limits>

#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/data/rewarded_video_ad.h"
#include "effects/audio_mgr.h"
#include "engine/animation/tween_animation.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/render_module.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"
#include "level/film_text.h"
#include "net/lobby_manager.h"
#include "net/net_state.h"

namespace {

constexpr int kSoundClear = 19;
constexpr int kSoundCountUp = 21;
constexpr int kSoundRecord = 26;
constexpr int kSoundGold = 101;
constexpr int kSoundGem = 102;

void PlayUISound(int index) { AudioMgr::Instance().PlayUISound(index, 0); }

bool IsSurvivalLevel(const std::string& level) {
  return level == "1001" || level == "1002" || level == "1003" || level == "1004" || level == "Net1004";
}

struct NetRole {
  bool isNet = false;
  bool isServer = false;
};

// The flags of the first NetState, or the game's network flags without one.
NetRole CurrentNetRole() {
  if (const eng::Ref<NetState> state = NetState::instan) return {state->isNet, state->isServer};
  const FightingNetworking& net = FightingNetworking::Instance();
  return {net.isUnet, net.isServer};
}

}  // namespace

void ResultsPlatform::ReportScore(const std::string& board, std::int64_t score) {
  eng::Log::Info("Leaderboard " + board + ": " + std::to_string(score));
}

bool ResultsPlatform::CaptureScreen(const std::string& file) { return eng::Render().CaptureScreenshot(file); }

void ResultsPlatform::Share(const std::string& file, const std::string& subject, const std::string&) {
  eng::Log::Info("Share " + file + ": " + subject);
}

// Template references may be empty: SetText and Show skip them, so a panel lacking a widget still
// runs and pays.
void Accounts::SetText(const eng::Ref<eng::Text>& widget, std::string text) {
  if (widget) widget->SetText(std::move(text));
}

void Accounts::Show(const eng::Ref<eng::Object>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// The level root's level id once it has one (it is what the root's
// set-up ran), else the chosen level.
std::string Accounts::LevelId() const {
  if (uilevel && !uilevel->levelName().empty()) return uilevel->levelName();
  return DataCenter::Instance().m_UserArgs.levelXmlName;
}

// Negative inputs count as 0: 350 points and 12 hours give 350 + 1200 = 1550. The cap,
// 2,147,483,647, lies above kCheatScore, so a capped run still counts as cheated in ShowLevel.
int Accounts::SurvivalScore(int killScore, int hours) {
  // A run long enough, or a kill counter damaged enough, would wrap a 32-bit
  // sum into a negative score and a lost record.
  const std::int64_t sum = std::max<std::int64_t>(killScore, 0) + 100 * std::max<std::int64_t>(hours, 0);
  return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

// Divides the score by a figure for the level, rounding down: 5000 pays 416 on "1001" and 625 on
// "1003". A level without a divisor, such as "1005", pays 0, and so does a score of 4999 or less.
// On "1003" the cap of 10,000 is reached at a score of 80,000.
int Accounts::LevelReward(const std::string& level, int score) {
  int divisor = 0;
  if (level == "1001") divisor = 12;
  else if (level == "1002") divisor = 10;
  else if (level == "1003" || level == "1004" || level == "Net1004") divisor = 8;
  if (divisor == 0 || score <= kRewardScore) return 0;
  return std::min(score / divisor, kMaxLevelReward);
}

void Accounts::Init(UILevel* ui) {
  if (shown_) {
    // A reset now would hide the figures and the reward already paid.
    eng::Log::Info("Results already shown; Init ignored");
    return;
  }
  isNew = false;
  Show(niubi, false);
  Show(rewardGo, false);
  Show(doubleReverd, false);
  Show(filmReward, false);
  const bool chinese = DataCenter::Instance().m_UserArgs.language == "Chinese";
  Show(newReChina, chinese);
  Show(newReEnglish, !chinese);
  if (newAni) Show(eng::Ref<eng::Object>(&newAni->object()), false);
  iss = false;
  // Set before LevelId is called below, which asks this object for the level name first.
  uilevel = ui;
  const Language& language = Language::Instance();
  for (const eng::Ref<eng::Text>& text : texts) language.SetText(text);
  // Kept for the Show calls, which join them to numbers; without Init those labels would lack
  // their words.
  hightScoreText = language.GetText("HightScoreText");
  leftTimeText = language.GetText("LeftTimeText");
  hourText = language.GetText("hourText");
  SetText(newDateText, language.GetText("NewDateText"));
  if (newDateText) newDateText->object().SetActive(false);
  const std::string level = LevelId();
  if (level == "2001" || level == "1005" || IsSurvivalLevel(level)) SetText(rewardText, language.GetText("RewardText"));
  // A story mission's title is its own name (ShowFilm writes the same), so
  // the hidden panel never holds a text the table lacks.
  const FilmArgs* film = DataCenter::Instance().GetFilmArge(level);
  SetText(levelNameTextUI, language.GetText(film ? film->Name + "Name" : "LevelNameText" + level));
  rewardMoney = 0;
  Show(defModel, false);
  Show(rescueModel, false);
  Show(doubleReverd, false);
  Show(levelReward, false);
  object().SetActive(false);
}

// Takes the one-time latch. Callers must return on false before touching records or rewards, or a
// second call would pay again.
bool Accounts::Open(const char* variant) {
  if (shown_) {
    eng::Log::Info(std::string("Results already shown; ") + variant + " ignored");
    return false;
  }
  shown_ = true;
  object().SetActive(true);
  return true;
}

void Accounts::SetModels(bool level, bool def, bool film) {
  Show(levelModel, level);
  Show(defModel, def);
  Show(filmMode, film);
  Show(rescueModel, false);
}

void Accounts::ShowLevel(int killScore, int sumTime, int) {
  if (!Open("ShowLevel")) return;
  const std::string level = LevelId();
  goldOrGem = 1;
  SetModels(true, false, false);
  if (hightScoreTextUI) hightScoreTextUI->object().SetActive(true);
  l = std::max(sumTime, 0);
  SetText(lefeTimeTextUI, leftTimeText + ":");
  SetText(leftText, std::to_string(l) + hourText);
  RecorderCenter& records = RecorderCenter::Instance();
  const int storedHours = records.GetInt(level + "Hour", 0);
  PlayUISound(kSoundClear);
  // Only more hours than stored count as a record; a tie stores nothing and keeps the label
  // hidden.
  const bool moreHours = storedHours < l;
  if (moreHours) records.SetInt(level + "Hour", l);
  if (newDateText) newDateText->object().SetActive(moreHours);
  // Read before the new score is stored, so the label shows the earlier best even when this run
  // beats it.
  hs = records.GetInt(level + "Score", 0);
  SetText(hightScoreTextUI, hightScoreText + ":" + std::to_string(hs));
  SetText(killScoreText, std::to_string(killScore));
  S = SurvivalScore(killScore, l);
  cs = 0;
  if (S > kCheatScore) {
    records.SetInt("Ach_Cheat", 1);
    Show(niubi, true);
  }
  if (hs < S) {
    records.SetInt(level + "Score", S);
    isNew = true;
  }
  eng::Log::Info("Results " + level + ": score " + std::to_string(S) + ", hours " + std::to_string(l) + ", best " +
                 std::to_string(hs) + (isNew ? ", new record" : ""));
  Example::Inst().LoadRewardAd();
  // Leaving is blocked until LastFun, because the reward is paid only there, after the count-up.
  if (GoManCityBtn) GoManCityBtn->interactable = false;
  // When dta is set, nothing here calls OnComple; it has to be called when the animation ends, or
  // the score is neither counted nor paid and the leave button stays off.
  if (dta) dta->PlayForward();
  else OnComple();  // no entry animation: the count-up starts at once
}

void Accounts::OnComple() {
  if (iss) return;  // the count-up runs once
  iss = true;
  if (S >= 1) PlayUISound(kSoundCountUp);
  // The tween moves cs from 0 to S, Update copies it to the screen, and the end calls LastFun. On
  // scaled time it would stand still at time scale 0 and the reward would not be paid.
  countUp_ = eng::tween::To<int>(
                 *this, [this] { return cs; }, [this](int value) { cs = value; }, S, kCountUpSeconds)
                 .SetEase(eng::Ease::Linear)
                 .SetUnscaled()
                 .OnComplete(eng::Delegate<void()>::Bind(this, &Accounts::LastFun));
}

void Accounts::Update() {
  if (iss) SetText(scoreUI, std::to_string(cs));
}

// Ends the count-up for survival and story results alike. ShowFilm leaves S and isNew alone, so on
// that path both blocks are skipped and only the leave button comes back.
void Accounts::LastFun() {
  if (isNew) {
    PlayUISound(kSoundRecord);
    if (newAni) {
      newAni->object().SetActive(true);
      newAni->PlayForward();
    }
  }
  if (S > kRewardScore) {
    rewardMoney = LevelReward(LevelId(), S);
    Show(levelReward, true);
    PayReward("LevelMap_" + LevelId());
  }
  if (GoManCityBtn) GoManCityBtn->interactable = true;
}

void Accounts::PayReward(const std::string& item) {
  // A boss level's reward block shows "x0" alone: no video doubles nothing.
  Show(doubleReverd, rewardMoney > 0);
  if (rewardMoney > 0) Pay(rewardMoney, item);
  SetText(rewardMoneyText, "x" + std::to_string(rewardMoney));
}

// goldOrGem 1 pays gold and any other value gems; balance, analytics and sound follow that choice,
// so it must be set before the call. Callers pass amounts above 0, which is not checked here.
void Accounts::Pay(int amount, const std::string& item) {
  RecorderCenter& records = RecorderCenter::Instance();
  AppLoggerAgent& analytics = AppLoggerAgent::Instance();
  if (goldOrGem == 1) {
    records.AddGold(amount);
    analytics.OnBalance("+Gold", item, amount);
    analytics.OnReward(AppLoggerKey::GetRewardGoldKey(item), amount);
    PlayUISound(kSoundGold);
  } else {
    records.AddGem(amount);
    analytics.OnBalance("+Gem", item, amount);
    analytics.OnReward(AppLoggerKey::GetRewardGemKey(item), amount);
    PlayUISound(kSoundGem);
  }
  eng::Log::Info(std::string("Results pay ") + std::to_string(amount) + (goldOrGem == 1 ? " gold" : " gems") +
                 " for " + item);
}

void Accounts::ShowDefType(int wave, int goldNumber) {
  if (!Open("ShowDefType")) return;
  goldOrGem = 1;
  rewardMoney = std::max(goldNumber, 0);
  if (hightScoreTextUI) hightScoreTextUI->object().SetActive(true);
  SetModels(false, true, false);
  const Language& language = Language::Instance();
  SetText(defwaveText, filmtext::ReplaceStars(language.GetText("defWaveNumberText"), std::to_string(wave)));
  // Taken before defModeIE stores a new record, so the screen shows the earlier best and the
  // sequence compares against that same value.
  const int best = RecorderCenter::Instance().GetInt("WaveNuber", 0);
  SetText(hightScoreTextUI, hightScoreText + ":" + std::to_string(best));
  eng::Log::Info("Results " + LevelId() + ": waves " + std::to_string(wave) + ", gold " +
                 std::to_string(rewardMoney) + ", best " + std::to_string(best));
  Example::Inst().LoadRewardAd();
  if (dta) dta->PlayForward();
  PlayUISound(kSoundClear);
  StartSequence(defModeIE(wave, best));
}

eng::Sequence Accounts::defModeIE(int wave, int best) {
  // Only a higher wave is a record: with 12 stored, 12 changes nothing and 13 is saved.
  if (best < wave) {
    RecorderCenter::Instance().SetInt("WaveNuber", wave);
    PlayUISound(kSoundRecord);
    if (newAni) {
      newAni->object().SetActive(true);
      newAni->PlayForward();
    }
  }
  // Unlike a boss result, a defence run without gold leaves the reward block hidden instead of
  // showing "x0".
  if (rewardMoney > 0) {
    Show(levelReward, true);
    PayReward("DefMap_" + LevelId());
  }
  co_await eng::Seconds(1);
  if (GoManCityBtn) GoManCityBtn->interactable = true;
}

void Accounts::GetDoubleRewardVido() {
  // The button stays up until one video has paid; a late tap after that, or
  // one on a panel that paid nothing, does nothing.
  if (doublePaid_ || rewardMoney <= 0) return;
  Show(loading, true);
  Example& ads = Example::Inst();
  if (ads.isRewardReady()) {
    // Dropping the earlier callbacks first keeps repeated taps from stacking up copies of the two
    // added below.
    ads.RemoveAllCallBack();
    ads.AddshowOpen(eng::Delegate<void()>::Bind(this, &Accounts::VidoOpen));
    ads.AddShowCallBack(eng::Delegate<void()>::Bind(this, &Accounts::GetDoubleSuccess));
    eng::Log::Info("Results double reward: video shown");
    ads.ShowRewardAd();
  } else {
    // This tap plays nothing later: it only asks for a video to be loaded and hides the loading
    // object again, so the player has to tap once more.
    eng::Log::Info("Results double reward: no video ready");
    ads.LoadRewardAd();
    VidoOpen();
  }
}

void Accounts::VidoOpen() { Show(loading, false); }

// Pays the first amount once more in the same currency, so 400 gold becomes 800 in total, while
// rewardMoney keeps the single amount. The check is repeated here so that a callback arriving
// after the payment adds nothing.
void Accounts::GetDoubleSuccess() {
  Show(loading, false);
  if (doublePaid_ || rewardMoney <= 0) return;
  doublePaid_ = true;
  Pay(rewardMoney, "DoubleReward_" + LevelId());
  RecorderCenter::Instance().IncreaseInt("S_DoubleReward");
  // Doubled in 64 bits, as twice 1,500,000,000 would overflow an int.
  const std::int64_t doubled = 2 * static_cast<std::int64_t>(rewardMoney);
  SetText(rewardMoneyText, "x" + std::to_string(doubled));
  SetText(filmRewardText, "x" + std::to_string(doubled));
  Show(doubleReverd, false);
}

void Accounts::AdFail1() {
  Show(loading, false);
  Show(adFail, true);
}

void Accounts::Sure() { Show(adFail, false); }

void Accounts::GotoMainCity() {
  // The panel usually opens with time stopped, so the scale is put back first, whichever way out
  // is taken.
  eng::Time::SetTimeScale(1);
  const NetRole net = CurrentNetRole();
  LobbyManager& lobby = LobbyManager::Instance();
  // A set isServer means the host branch, even with isNet false; a client is isNet without
  // isServer.
  if (!net.isNet && !net.isServer) {
    eng::Log::Info("Results left: to the main city");
    KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, 3);
  } else if (!net.isServer) {
    eng::Log::Info("Results left: the client leaves the match");
    if (GoManCityBtn) GoManCityBtn->interactable = false;
    lobby.CloseNet();
    lobby.StopHost();
  } else {
    eng::Log::Info("Results left: the host returns everyone to the room");
    if (GoManCityBtn) {
      GoManCityBtn->interactable = false;
      GoManCityBtn->object().SetActive(false);
    }
    lobby.SendReturnToLobby();
  }
}

// Sends the stored best, not this run's score; ShowLevel has saved a new record by then, so it is
// included. Level "1002" reads "1002Score" and reports to "1002LevelScore".
void Accounts::SetIosLiank() {
  const std::string level = LevelId();
  if (!IsSurvivalLevel(level)) return;
  platform->ReportScore(level + "LevelScore", RecorderCenter::Instance().GetInt(level + "Score", 0));
}

std::string Accounts::sharedImagePath() const {
  return (eng::Engine::Current().device().temporaryFolder() / "shared img.png").string();
}

void Accounts::FaceBookShare() { StartSequence(TakeSSAndShare()); }

eng::Sequence Accounts::TakeSSAndShare() {
  co_await eng::EndOfFrame();
  const std::string file = sharedImagePath();
  // The screenshot writer replaces the file whole, or leaves the old one.
  if (!platform->CaptureScreen(file)) {
    eng::Log::Error("Results share: no screenshot could be written; nothing shared");
    co_return;
  }
  platform->Share(file, "Subject goes here", "Hello world!");
}
