// The level root's call-backs and menus: the vending buy button and the
// shop, pause and options, the level-up chooser, the boss and story wins,
// the results hand-off and the run's end line. Every menu goes through the
// menu state, which switches time scale, HUD slide and mask together.
#include <sstream>
#include <string>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/data/language.h"
#include "effects/audio_mgr.h"
#include "engine/animation/tween_animation.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/accounts.h"
#include "hud/grenade_ui.h"
#include "hud/kill_statistics.h"
#include "hud/level_options.h"
#include "hud/level_up.h"
#include "hud/min_map.h"
#include "hud/revive_dead.h"
#include "hud/shop_ui.h"
#include "hud/ui_level.h"
#include "level/auto_mat_buy_button.h"
#include "level/auto_mat_manager.h"
#include "level/enemy_factory_manager.h"
#include "level/time_system_ui.h"
#include "level/ui_def_model_type.h"
#include "level/ui_film_type.h"
#include "maincity/ui_animator.h"

namespace {

constexpr int kShopSound = 1;
constexpr int kPauseOpenSound = 5;
constexpr int kPauseCloseSound = 6;
constexpr int kFilmWonSound = 39;
constexpr float kOptionsOff = 0.5f;
constexpr float kBossCountdownDelay = 3;
constexpr int kBossCountdown = 5;
constexpr int kMainCityStage = 3;

bool IsNetworked() {
  const GameMode mode = DataCenter::Instance().m_GameArgs.Mode;
  return mode == GameMode::Wifi_Survival || mode == GameMode::Wifi_Defense;
}

const std::string& CurrentLevel() { return DataCenter::Instance().m_UserArgs.levelXmlName; }

void PlayTween(eng::Object& go) {
  if (eng::TweenAnimation* tween = go.GetComponent<eng::TweenAnimation>()) tween->PlayForward();
}

// "*" in a text replaced by a number.
std::string WithNumber(std::string text, int number) {
  const std::string n = std::to_string(number);
  for (std::size_t at = text.find('*'); at != std::string::npos; at = text.find('*', at + n.size()))
    text.replace(at, 1, n);
  return text;
}

// A time scale as the log shows it: "0", "0.2", "1".
std::string ScaleText(float scale) {
  std::ostringstream text;
  text << scale;
  return text.str();
}

}  // namespace

// --- Menu state.

void UILevel::OpenMenu(MenuScreen screen) {
  menus_.Open(screen);
  ApplyMenus();
}

void UILevel::CloseMenu(MenuScreen screen) {
  menus_.Close(screen);
  ApplyMenus();
}

void UILevel::ApplyMenus() {
  const float scale = menus_.TimeScale(IsNetworked());
  // Logged on a change only, so that a headless run can follow the clock.
  if (scale != eng::Time::timeScale()) eng::Log::Info("UILevel: time scale " + ScaleText(scale));
  engine().SetTimeScale(scale);
  const bool in = menus_.HudIn();
  if (in != hudIn_) {
    hudIn_ = in;
    if (uiAni) {
      if (in) {
        uiAni->PlayFoward();
      } else {
        uiAni->ShowNow();  // the HUD was in, whatever its tweens last did
        uiAni->PlayBack();
      }
    }
  }
  if (bigMask) bigMask->SetActive(menus_.MaskShown());
}

void UILevel::CloseBigMapQuietly() {
  if (minMap) minMap->CloseBigMapNoSound();
}

// --- Vending machines and the shop.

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
  if (menus_.IsOpen(MenuScreen::Shop)) return;
  AudioMgr::Instance().PlayUISound(kShopSound, 0);
  // Whatever the clock did when the shop opened, it does again at the close:
  // the tutorial's clock never runs, a story win's stays stopped.
  clockRanAtShop_ = timeSystemUI && timeSystemUI->isStart;
  if (timeSystemUI) timeSystemUI->StopTime();
  if (minMap) minMap->CloseBigMap();
  if (ambb) ambb->object().SetActive(false);
  usedShop_ = true;
  eng::Log::Info("UILevel: the shop opens");
  OpenMenu(MenuScreen::Shop);
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, false);
  if (shop)
    shop->OpenShop();
  else
    CloseShop();  // no shop panel: nothing to buy, straight back to play
}

void UILevel::CloseShop() {
  if (!menus_.IsOpen(MenuScreen::Shop)) return;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::ShowCorssHairBody_0b, true);
  if (ambb) {
    ambb->object().SetActive(true);
    ambb->CDStart();
  }
  canAutoMatUse = false;
  if (autoMatManager) autoMatManager->CloseAllAmLight();
  eng::Log::Info("UILevel: the shop closes");
  CloseMenu(MenuScreen::Shop);
  AudioMgr::Instance().PlayUISound(kShopSound, 0.3f);
  if (timeSystemUI && clockRanAtShop_) timeSystemUI->ResTime();
  hub.SendEvent(ev::UpdateGoldNoTween);
  hub.SendEvent(ev::UI_UpdateChangeWeaponAllUI);
  hub.SendEvent(ev::UI_UpdateAmmo);
}

// --- Pause and options.

void UILevel::PashAndOptionOnClick() {
  if (uiFilmType && uiFilmType->isFinsh) return;
  if (menus_.IsOpen(MenuScreen::Pause) || resultsOpened_) return;
  CloseBigMapQuietly();
  eng::Log::Info("UILevel: the pause menu opens");
  OpenMenu(MenuScreen::Pause);
  AudioMgr::Instance().PlayUISound(kPauseOpenSound, 0);
  if (levelOptions) {
    levelOptions->object().SetActive(true);
    levelOptions->Open();
  }
}

void UILevel::CloseOptions() {
  if (!menus_.IsOpen(MenuScreen::Pause)) return;
  eng::Log::Info("UILevel: the pause menu closes");
  CloseMenu(MenuScreen::Pause);
  AudioMgr::Instance().PlayUISound(kPauseCloseSound, 0);
  StartSequence(CloseOptoionsPlane());
}

// Real time: the panel's own close plays while a level-up below may hold the
// clock at 0.
eng::Sequence UILevel::CloseOptoionsPlane() {
  co_await eng::RealSeconds(kOptionsOff);
  if (levelOptions && !menus_.IsOpen(MenuScreen::Pause)) levelOptions->object().SetActive(false);
}

// --- The level-up chooser.

void UILevel::eh_ShowLevelUp() {
  const FightingNetworking& net = FightingNetworking::Instance();
  if (net.isUnet && !net.isServer) return;  // a client waits for the host's offer
  NetSendShowLevelUp();
  NetShowLevelUp();
}

void UILevel::NetSendShowLevelUp() {
  const FightingNetworking& net = FightingNetworking::Instance();
  if (!net.isUnet || net.isServer) KvEventCenter::Instance().SendEvent(ev::net_ShowLevelUp);
}

void UILevel::NetShowLevelUp() {
  if (menus_.IsOpen(MenuScreen::LevelUp) || resultsOpened_) {
    eng::Log::Warning("UILevel: a level-up offer while the chooser or the results are open; ignored");
    return;
  }
  if (grenadeUI) grenadeUI->CloseJoyStick();
  CloseBigMapQuietly();
  eng::Log::Info("UILevel: the level-up chooser opens");
  OpenMenu(MenuScreen::LevelUp);
  if (levelUp) {
    levelUp->object().SetActive(true);
    levelUp->Show();
  }
}

void UILevel::CloseLevelUp() {
  if (!menus_.IsOpen(MenuScreen::LevelUp)) return;
  eng::Log::Info("UILevel: the level-up chooser closes");
  CloseMenu(MenuScreen::LevelUp);
  if (grenadeUI) grenadeUI->OpenJoyStaick();
}

// --- Boss level won.

void UILevel::eh_onBossDead() {
  if (bossCountdown_) return;
  bossCountdown_ = true;
  if (TheMainPlayer) TheMainPlayer->OnBossKilled();
  eng::Log::Info("UILevel: the boss is dead; the results open in 8 s");
  StartSequence(DJSIE());
}

eng::Sequence UILevel::DJSIE() {
  co_await eng::Seconds(kBossCountdownDelay);
  const std::string text = Language::Instance().GetText("DaoJiShi");
  for (int left = kBossCountdown; left > 0; --left) {
    eng::Log::Info("UILevel: boss countdown " + std::to_string(left));
    if (BossDJS) {
      BossDJS->object().SetActive(true);
      BossDJS->SetText(WithNumber(text, left));
    }
    co_await eng::Seconds(1);
  }
  if (BossDJS) BossDJS->object().SetActive(false);
  if (!TakeResults("the boss countdown")) co_return;
  OpenMenu(MenuScreen::Results);
  ShowLevelResults();
}

// --- Story mission won.

void UILevel::VictoryFilm() {
  if (TheMainPlayer) {
    TheMainPlayer->StartInvincible();
    TheMainPlayer->CloseAllBuff();
  }
  if (timeSystemUI) timeSystemUI->StopTime();
  if (autoMatManager) autoMatManager->CloseAllAmLight();
  eng::Log::Info("UILevel: the story mission is won");
  OpenMenu(MenuScreen::FilmWin);
  StartSequence(VictoryFilmIE());
}

eng::Sequence UILevel::VictoryFilmIE() {
  co_await eng::Seconds(1);  // scaled: five seconds of slow motion
  if (TaskFinshText) {
    TaskFinshText->object().SetActive(true);
    PlayTween(TaskFinshText->object());
  }
  CloseMenu(MenuScreen::FilmWin);
  AudioMgr::Instance().PlayUISound(kFilmWonSound, 0);
}

void UILevel::VictoryFilm2() {
  if (TheMainPlayer) {
    TheMainPlayer->StartInvincible();
    TheMainPlayer->CloseAllBuff();
  }
  if (timeSystemUI) timeSystemUI->StopTime();
  if (autoMatManager) autoMatManager->CloseAllAmLight();
  eng::Log::Info("UILevel: the story mission is won");
  StartSequence(VictoryFilmIE2());
}

eng::Sequence UILevel::VictoryFilmIE2() {
  if (TaskFinshText) {
    TaskFinshText->object().SetActive(true);
    PlayTween(TaskFinshText->object());
  }
  co_await eng::Seconds(2);
  IntoGoAccounts();
}

void UILevel::IntoGoAccounts() {
  HideIfSet(movejoker);
  CloseBigMapQuietly();
  OpenMenu(MenuScreen::Results);
  GoAccounts();
}

// --- Results.

// The first opener holds; any later one (a client's second quit, the boss
// countdown after a pause-quit) is logged and opens nothing.
bool UILevel::TakeResults(const char* caller) {
  if (resultsOpened_) {
    eng::Log::Warning(std::string("UILevel: the results are already open; ") + caller + " opens nothing");
    return false;
  }
  resultsOpened_ = true;
  return true;
}

void UILevel::ShowLevelResults() {
  LogLevelOver();
  const int hours = timeSystemUI ? timeSystemUI->GetSumHours() : 0;
  const int score = killStatic ? killStatic->GetKillScore() : 0;
  eng::Log::Info("UILevel: survival results, kill score " + std::to_string(score) + ", hours " +
                 std::to_string(hours));
  if (accounts)
    accounts->ShowLevel(score, hours, 0);
  else
    eng::Log::Error("UILevel: no results panel; the level ends without results");
}

void UILevel::GoAccounts() {
  if (tutorial_) {
    // No results in the tutorial: back to the main city, storing nothing.
    if (!TakeResults("the tutorial's quit")) return;
    eng::Log::Info("UILevel: the tutorial is left; back to the main city");
    LogLevelOver();
    // A quit comes from the pause menu, which stopped time: the loading
    // screen waits on scaled time and would never reach the main city.
    engine().SetTimeScale(1);
    KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, kMainCityStage);
    return;
  }
  if (!TakeResults("GoAccounts")) return;
  eng::Log::Info("开始结算");
  OpenMenu(MenuScreen::Results);
  const std::string& level = CurrentLevel();
  const DataCenter& data = DataCenter::Instance();
  if (level == "2001" || level == "Net2004") {
    LogLevelOver();
    const int waves = uiDef ? uiDef->GetWave() : 0;
    const int gold = uiDef ? uiDef->GetRewardGold() : 0;
    eng::Log::Info("UILevel: defence results, waves " + std::to_string(waves) + ", gold " + std::to_string(gold));
    if (accounts) accounts->ShowDefType(waves, gold);
    return;
  }
  // A story level is one with a film row; any other level (the survival
  // maps, a further map such as "1005", boss challenges) shows the survival
  // results rather than an empty story page. The look-up is quiet: a level
  // with no film row is no missing row.
  const bool film = data.m_GameArgs.Mode != GameMode::BossChallenge && data.IsFilmConfigured(level);
  if (!film) {
    ShowLevelResults();
    return;
  }
  LogLevelOver();
  const bool finished = uiFilmType && uiFilmType->isFinsh;
  const int hours = timeSystemUI ? timeSystemUI->GetSumHours() : 0;
  const float hp = HP ? HP->fillAmount : 0;
  const int kills = uiFilmType ? uiFilmType->killNumber : 0;
  eng::Log::Info(std::string("UILevel: story results, ") + (finished ? "won" : "not won") + ", kills " +
                 std::to_string(kills));
  if (accounts) accounts->ShowFilm(finished, died_, usedShop_, hours, hp, kills);
}

void UILevel::CloseBigMask() {
  tutorialMaskReleased_ = true;
  CloseMenu(MenuScreen::TutorialMask);
}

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
                 std::to_string(waves) + ", gold " + std::to_string(gold) + ", kills " + std::to_string(kills()));
}

int UILevel::kills() const {
  const EnemyFactoryManager* spawner = timeSystemUI ? timeSystemUI->enemyFactoryMgr.get() : nullptr;
  return spawner ? spawner->deaths() : kills_;
}

void UILevel::eh_KillHeard() { ++kills_; }
void UILevel::eh_Leave() { LogLevelOver(); }
