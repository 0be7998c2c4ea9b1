// The story-mission variant of the results: four rating lines, one to three
// stars, the mission's progress value, the next mission and survival maps
// it opens, and the gems or gold it pays.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "app/data/app_logger_agent.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/data/rewarded_video_ad.h"
#include "effects/audio_mgr.h"
#include "engine/animation/tween_animation.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/accounts.h"
#include "hud/kill_statistics.h"
#include "hud/ui_level.h"
#include "level/film_text.h"

namespace {

constexpr int kSoundClear = 19;
constexpr int kSoundFailed = 20;
constexpr int kRatingLines = 4;
constexpr int kFirstClearGems = 30;
constexpr int kFirstClearThreeStarGems = 80;
constexpr int kThreeStarGems = 50;

// The survival map a first clear of the mission with this Index opens.
struct MapUnlock {
  int index;
  const char* map;
  const char* text;
};
constexpr MapUnlock kMapUnlocks[] = {
    {3, "1001", "UnLockLfet1"}, {13, "1002", "UnLockLfet2"}, {24, "1003", "UnLockLfet3"}, {30, "1004", "UnLockLfet4"}};

// No met line or one still gives a star, 2 or 3 give two, and only 4 give three, so a mission type
// that rates two lines tops out at two stars.
int Stars(int metLines) { return metLines >= 4 ? 3 : metLines >= 2 ? 2 : 1; }

std::string Starred(std::string_view id, int value) {
  return filmtext::ReplaceStars(Language::Instance().GetText(id), std::to_string(value));
}

}  // namespace

// Looks the mission up before opening, because without one ShowLevel must take the latch itself;
// calling Open first would make it return without results. A failed mission skips FilmRating, so
// it keeps its progress and pays nothing.
void Accounts::ShowFilm(bool isFinsh, bool isDead, bool isBuy, int sumTime, float roleHp, int killNumber) {
  const std::string level = LevelId();
  const FilmArgs* found = DataCenter::Instance().GetFilmArge(level);
  if (!found) {
    // A map routed here without a mission of its own ("1005") still gets
    // results: the survival ones, on the level's kill score.
    if (shown_) return (void)Open("ShowFilm");
    // killNumber counts kills while ShowLevel wants a score, so the level's own kill score is
    // preferred when there is one.
    const int killScore = uilevel && uilevel->killStatic ? uilevel->killStatic->GetKillScore() : killNumber;
    eng::Log::Info("Results: " + level + " has no story mission; survival results shown");
    ShowLevel(killScore, sumTime, 0);
    return;
  }
  if (!Open("ShowFilm")) return;
  const FilmArgs fa = *found;  // copied: the table may be reloaded while the panel shows
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, false);
  eng::Log::Info("结束游戏");
  SetModels(false, false, true);
  const Language& language = Language::Instance();
  SetText(levelNameTextUI, language.GetText(fa.Name + "Name"));
  if (hightScoreTextUI) hightScoreTextUI->object().SetActive(false);
  // Gives an empty reference past the end of the list, which SetText ignores, so a template may
  // have fewer than four lines.
  auto line = [this](int i) { return i < static_cast<int>(threeStartText.size()) ? threeStartText[i] : eng::Ref<eng::Text>(); };
  SetText(line(0), language.GetText("threeStat1"));
  SetText(line(1), language.GetText("threeStat2"));
  // These texts must stay in step with the checks in FilmRating, which picks the conditions of the
  // last two lines by the same AccountType.
  switch (fa.AccountType) {
    case 1:
      SetText(line(2), language.GetText("threeStat6"));
      SetText(line(3), Starred("threeStat3", fa.AccountTime));
      break;
    case 2:
      SetText(line(3), Starred("threeStat4", fa.AccountNumber));
      break;
    case 3:
      SetText(line(2), Starred("threeStat4", fa.AccountNumber));
      SetText(line(3), language.GetText("threeStat5"));
      break;
    case 4:
      SetText(line(2), Starred("threeStat4", fa.AccountNumber));
      SetText(line(3), Starred("threeStat3", fa.AccountTime));
      break;
    default:
      break;
  }
  RecorderCenter& records = RecorderCenter::Instance();
  AppLoggerAgent& analytics = AppLoggerAgent::Instance();
  // A first clear raises S_MaxFilm inside FilmRating, so the value for the analytics is taken
  // before that.
  const std::string filmLevelKey = std::to_string(records.GetInt("S_MaxFilm", 0));
  // FilmProgress sets an amount only where one is due; otherwise this 0 stands and the reward
  // widgets are hidden below.
  rewardMoney = 0;
  if (!isFinsh) {
    AudioMgr::Instance().PlayUISound(kSoundFailed, 0);
    SetText(taskType, language.GetText("TaskFaildText"));
    for (int i = 0; i < kRatingLines; ++i)
      if (line(i)) line(i)->object().SetActive(false);
    analytics.OnPassFail(false);
    analytics.OnSubEnd(filmLevelKey);
    eng::Log::Info("Results " + level + ": mission failed");
  } else {
    analytics.OnPassFail(true);
    analytics.OnSubEnd(filmLevelKey);
    for (int i = 0; i < kRatingLines; ++i)
      if (line(i)) line(i)->object().SetActive(true);
    SetText(taskType, language.GetText("TaskFinshText1"));
    AudioMgr::Instance().PlayUISound(kSoundClear, 0);
    FilmRating(fa, isDead, isBuy, sumTime, roleHp, killNumber);
  }
  if (rewardMoney < 1) {
    Show(doubleReverd, false);
    Show(filmReward, false);
  } else {
    Show(doubleReverd, true);
    Show(filmReward, true);
    // Goes straight to Pay, not PayReward, as this variant has its own reward widgets.
    // FilmProgress has chosen goldOrGem by now.
    Pay(rewardMoney, "Film_" + level);
    Show(gemFilmImage, goldOrGem == 2);
    Show(goldFilmImage, goldOrGem != 2);
    SetText(filmRewardText, "x" + std::to_string(rewardMoney));
    // As the other variants do, so that the double reward has a video ready.
    Example::Inst().LoadRewardAd();
  }
  if (dta) dta->PlayForward();
  else OnComple();
}

// A met line counts even when its widget is missing, so the stars do not depend on the template.
void Accounts::LineColour(std::size_t i, bool met, int& count) {
  if (i < threeStartText.size() && threeStartText[i]) threeStartText[i]->color = met ? filmGreen : eng::Color::Red();
  if (met) ++count;
}

void Accounts::FilmRating(const FilmArgs& fa, bool isDead, bool isBuy, int sumTime, float roleHp, int killNumber) {
  int met = 0;
  LineColour(0, !isDead, met);
  LineColour(1, !DataCenter::Instance().m_UserArgs.IsUseDrug, met);
  // Both limits are inclusive: reaching the target exactly, or finishing exactly on time, meets
  // the line.
  const bool kills = killNumber >= fa.AccountNumber;
  const bool inTime = sumTime <= fa.AccountTime;
  // NaN health counts as none left.
  const bool healthy = roleHp * 100 >= 50;
  switch (fa.AccountType) {
    case 1:
      LineColour(2, !isBuy, met);
      LineColour(3, inTime, met);
      break;
    case 3:
      LineColour(2, kills, met);
      LineColour(3, healthy, met);
      break;
    case 4:
      LineColour(2, kills, met);
      LineColour(3, inTime, met);
      break;
    default:  // type 2 shows the kill target but rates only lines 1 and 2
      break;
  }
  const int stars = Stars(met);
  for (int i = 0; i < stars && i < static_cast<int>(lvs.size()); ++i) Show(lvs[i], true);
  // Must come before the log line, as it sets rewardMoney and goldOrGem besides storing the
  // progress.
  const int stored = FilmProgress(fa, stars);
  eng::Log::Info("Results " + fa.Name + ": won, " + std::to_string(stars) + " stars, progress " +
                 std::to_string(stored) + ", pays " + std::to_string(rewardMoney) +
                 (goldOrGem == 2 ? " gems" : " gold"));
}

// The record under fa.Name holds 1 for an opened mission and stars + 1 once cleared, so 2 to 4
// mean one to three stars. The value only rises, and the pay depends on the step taken: a first
// clear, a rise to three stars, or a repeat at three stars. Returns the resulting progress.
int Accounts::FilmProgress(const FilmArgs& fa, int stars) {
  RecorderCenter& records = RecorderCenter::Instance();
  const int v = records.GetInt(fa.Name, 0);
  switch (v) {
    case 1: {
      // A first clear pays 30 gems, or 80 with three stars; 30 now and 50 for a later three-star
      // run add up to the same 80.
      rewardMoney = stars == 3 ? kFirstClearThreeStarGems : kFirstClearGems;
      goldOrGem = 2;
      int r = records.GetInt("S_MaxFilm", 1);
      if (r < 1) {
        eng::Log::Error("Results: stored S_MaxFilm " + std::to_string(r) + " is below 1; read as 1");
        r = 1;
      }
      // Counted in 64 bits: a damaged count near the int limit names no
      // mission and stops rising instead of wrapping round.
      const std::int64_t next = static_cast<std::int64_t>(r) + 10011;
      // An S_MaxFilm of 1 gives 10012, so mission "F10012" is looked up; an id missing from the
      // table opens nothing.
      if (next <= std::numeric_limits<int>::max()) {
        if (const FilmArgs* nextFilm = DataCenter::Instance().GetFilmArge("F" + std::to_string(next))) {
          // Opening never lowers a mission already cleared.
          if (records.GetInt(nextFilm->Name, 0) < 1) records.SetInt(nextFilm->Name, 1);
        }
      }
      // Counts the clear even when no next mission was found, and stays at the int limit once
      // there.
      records.SetInt("S_MaxFilm", static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(r) + 1,
                                                                          std::numeric_limits<int>::max())));
      records.SetInt(fa.Name, stars + 1);
      for (const MapUnlock& unlock : kMapUnlocks) {
        // Index 13 sets the record "1002" to "true"; an Index not in the table opens no map.
        if (unlock.index != fa.Index) continue;
        records.SetString(unlock.map, "true");
        SetText(filmunLockText, Language::Instance().GetText(unlock.text));
      }
      return stars + 1;
    }
    case 2:
    case 3:
      goldOrGem = 2;
      // Going from one star to two is saved but pays nothing: rewardMoney is still the 0 from
      // ShowFilm.
      if (stars == 2 && v == 2) {
        records.SetInt(fa.Name, 3);
        return 3;
      }
      if (stars == 3) {
        records.SetInt(fa.Name, 4);
        rewardMoney = kThreeStarGems;
        return 4;
      }
      return v;
    case 4:
      // A mission already at three stars pays its Reward in gold each time it is won with three
      // again; a negative Reward pays nothing.
      if (stars == 3) {
        goldOrGem = 1;
        rewardMoney = std::max(fa.Reward, 0);
      }
      return v;
    // Also takes 0, a mission without stored progress: it stays at 0 and pays nothing, with no
    // error logged.
    default:
      if (v < 0 || v > 4)
        eng::Log::Error("Results: stored progress " + std::to_string(v) + " of " + fa.Name +
                        " is outside 0 to 4; kept, nothing paid");
      return v;
  }
}
