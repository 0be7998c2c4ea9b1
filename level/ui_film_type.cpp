/*
 * Runs one story mission from set-up to win. Init loads the mission's row and environment, shows
 * the matching counter block and registers for kill and clock events; StartUpdateEnemy then makes
 * the first enemies. From there kill events move the counts and, depending on the objective type,
 * ask for a replacement or declare the win. The count called number changes its meaning with the
 * type: enemies left to spawn in type 1, crates opened in type 2. Kill and crate wins go through
 * VictoryFilm and a countdown, while a time win takes VictoryFilm2 without one.
 */
#include "level/ui_film_type.h"

#include <string>

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "effects/audio_mgr.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"
#include "level/enemy_factory_manager.h"
#include "level/film_env.h"
#include "level/film_text.h"

namespace {

// UI sound indices of the mission's wins.
constexpr int kSoundFilmKill = 36;
constexpr int kSoundFilmRun = 38;

constexpr int kPulseSize = 60;
constexpr int kRestSize = 40;
constexpr int kCountdownFrom = 10;

void SetShown(const eng::Ref<eng::Object>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

std::string UI_FilmType::Who() const { return "Film " + filmArgs.Name; }

// Must run before SetPropManager and StartUpdateEnemy, which use the filmEnv and filmArgs set
// here. A missing row or environment is logged and the set-up goes on, so filmEnv can stay empty
// and is tested before each use.
void UI_FilmType::Init(UILevel* ui) {
  if (openText) openText->SetText(Language::Instance().GetText("OpenText"));
  offect = {0, 5, 0};
  startOpen = false;
  uiLevel = eng::Ref<UILevel>(ui);

  const std::string level = DataCenter::Instance().m_UserArgs.levelXmlName;
  if (const FilmArgs* row = DataCenter::Instance().GetFilmArge(level)) {
    filmArgs = *row;
  } else {
    eng::Log::Error("UI_FilmType: no Films row for the level \"" + level + "\"; the mission has no objective");
    filmArgs = FilmArgs{};
    filmArgs.Name = level;
  }

  const std::string envPath = "Environment/Film/F" + std::to_string(filmArgs.EnvIndex);
  if (auto tmpl = eng::LoadTemplate(envPath)) {
    eng::Object& env = eng::Instantiate(*tmpl);
    if (FilmEnv* found = env.GetComponent<FilmEnv>()) {
      filmEnv = eng::Ref<FilmEnv>(found);
      found->Init(filmArgs.Type, this);
    } else {
      eng::Log::Error(Who() + ": the environment \"" + envPath + "\" has no FilmEnv; no crates, pick-ups or goal");
    }
  } else {
    eng::Log::Error(Who() + ": the environment \"" + envPath + "\" cannot be loaded; no crates, pick-ups or goal");
  }

  killNumber = 0;
  if (djs) djs->object().SetActive(false);
  isFinsh = false;
  times = 0;
  for (const eng::Ref<eng::Object>& go : hideUI) SetShown(go, false);

  const int type = filmArgs.Type;
  // Types 3, 4 and 5 share the filmType5 block, as all three show a kill count that rises from 0.
  if (type >= 3 && type <= 5) {
    SetShown(filmType5, true);
    ShowCounter(killNumber);
  } else if (type == 2) {
    SetShown(filmType2, true);
    number = 0;
    if (numberText) numberText->SetText("0/" + std::to_string(filmArgs.AccountNumber));
  } else if (type == 1) {
    SetShown(filmType1, true);
    // number is the pool still to spawn, showNumber the enemies still to kill. Both begin at
    // MaxMonster, but StartUpdateEnemy takes the starting group out of number at once, so the
    // display needs its own count.
    number = filmArgs.MaxMonster;
    showNumber = filmArgs.MaxMonster;
    ShowCounter(filmArgs.MaxMonster);
  }

  if (targetText && type >= 1 && type <= 5) {
    std::string goal = Language::Instance().GetText("filmType" + std::to_string(type));
    if (type == 4) goal = filmtext::ReplaceStars(goal, std::to_string(filmArgs.AccountTime));
    if (type == 2 || type == 3) goal = filmtext::ReplaceStars(goal, std::to_string(filmArgs.AccountNumber));
    targetText->SetText(Language::Instance().GetText("TargetText") + goal);
  }

  // Registers once per object, so that a repeated Init does not make one death arrive twice.
  if (!listening_) {
    KvEventCenter::Instance().AddListener(ev::KillOneFileEnemy, this, &UI_FilmType::eh_KillOneEneny);
    KvEventCenter::Instance().AddListener(ev::UpdateTime_0i, this, &UI_FilmType::eh_UpdateTime);
    listening_ = true;
  }
  eng::Log::Info(Who() + ": objective type " + std::to_string(type) + " set up");
}

// The event center is a singleton and holds callbacks bound to this object, so they must be taken
// out before it goes.
void UI_FilmType::OnDestroy() {
  if (!listening_) return;
  KvEventCenter::Instance().RemoveListener(ev::KillOneFileEnemy, this, &UI_FilmType::eh_KillOneEneny);
  KvEventCenter::Instance().RemoveListener(ev::UpdateTime_0i, this, &UI_FilmType::eh_UpdateTime);
  listening_ = false;
}

void UI_FilmType::SetEnemyFactoryManger(EnemyFactoryManager* factory) {
  enemyFactoryManger = eng::Ref<EnemyFactoryManager>(factory);
}

void UI_FilmType::SetPropManager(PropFactoryManager* factory) {
  if (filmEnv) filmEnv->SetProp(factory);
}

void UI_FilmType::CreatFilmEnemy() {
  if (!enemyFactoryManger) {
    if (!noSpawnerLogged_) eng::Log::Error(Who() + ": no film enemy spawner; no enemy is made");
    noSpawnerLogged_ = true;
    return;
  }
  enemyFactoryManger->CreatFilmEnemy();
}

void UI_FilmType::PlayUISound(int index) { AudioMgr::Instance().PlayUISound(index, 0); }

void UI_FilmType::SpawnOne() {
  CreatFilmEnemy();
  ++currectNumber;
}

void UI_FilmType::StartUpdateEnemy() {
  errorTime = 0;
  // With MaxMonster 10 and CurrectMaxMonster 4, number falls from 10 to 6: four enemies come now
  // and six later as replacements.
  if (filmArgs.Type == 1) number -= filmArgs.CurrectMaxMonster;
  for (int i = 0; i < filmArgs.CurrectMaxMonster; ++i) SpawnOne();
  eng::Log::Info(Who() + ": " + std::to_string(filmArgs.CurrectMaxMonster) + " film enemies at the start");
  if (filmEnv) filmEnv->UpdateProp();
  // Set after the first spawns: currectNumber is 0 until then, and the guard in Update would take
  // that for a stall.
  started_ = true;
}

void UI_FilmType::ShowCounter(int value) {
  if (numberText) numberText->SetText(std::to_string(value));
}

void UI_FilmType::eh_KillOneEneny() {
  ++killNumber;
  --currectNumber;
  eng::Log::Info(Who() + ": kill " + std::to_string(killNumber) + ", " + std::to_string(currectNumber) + " alive");
  switch (filmArgs.Type) {
    case 1:
      --number;
      --showNumber;
      if (numberText) numberText->color = startColor;
      ShowCounter(showNumber);
      PulseCounter();
      // With 10 and 4 again, kills one to six take number from 5 down to 0 and each brings a
      // replacement, which makes ten enemies in all. The seventh kill gives -1 and spawns none, so
      // currectNumber shrinks from 4 and reaches 0 at the tenth.
      if (number >= 0) {
        SpawnOne();
        eng::Log::Info(Who() + ": a replacement, " + std::to_string(number) + " still to come");
      }
      // A death reported after the win (an enemy the stall guard added)
      // must not win, and open the results, a second time.
      if (currectNumber <= 0 && !isFinsh) {
        PlayUISound(kSoundFilmKill);
        VictoryFilm();
      }
      return;
    case 2:
      SpawnOne();
      return;
    case 3:
      // Kills go on arriving during the countdown, and isFinsh keeps them from winning again. The
      // fall-through still replaces the enemy and updates the counter after the win.
      if (killNumber >= filmArgs.AccountNumber && !isFinsh) {
        PlayUISound(kSoundFilmKill);
        VictoryFilm();
      }
      [[fallthrough]];
    case 4:
    case 5:
      SpawnOne();
      if (numberText) numberText->color = startColor;
      ShowCounter(killNumber);
      PulseCounter();
      return;
    default:
      return;
  }
}

void UI_FilmType::eh_UpdateTime(int hour) {
  if (filmArgs.Type == 4 && hour == filmArgs.AccountTime) VictoryFilm2();
}

void UI_FilmType::PulseCounter() {
  isSizeAni = true;
  // Ends a pulse that is still running, so that two tweens do not write size at once when kills
  // come close together.
  eng::tween::Kill(*this);
  auto getter = [this] { return size; };
  auto setter = [this](int v) { size = v; };
  // Up to 60 in 0.15 s, back to 40 in 0.05 s, then the colour fades to endColor in 0.1 s: 0.3 s
  // for the whole pulse.
  eng::tween::To<int>(*this, getter, setter, kPulseSize, 0.15f)
      .SetEase(eng::Ease::OutBack)
      .OnComplete(eng::Delegate<void()>::Owned(*this, [this, getter, setter] {
        eng::tween::To<int>(*this, getter, setter, kRestSize, 0.05f)
            .SetEase(eng::Ease::Linear)
            .OnComplete(eng::Delegate<void()>::Owned(*this, [this] {
              isSizeAni = false;
              size = kRestSize;
              if (!numberText) return;
              // Written directly, because isSizeAni is false by now and Update no longer copies
              // size into the text.
              numberText->fontSize = kRestSize;
              eng::Text* text = numberText.get();
              eng::tween::To<eng::Color>(
                  *text, [text] { return text->color; }, [text](eng::Color c) { text->color = c; }, endColor, 0.1f);
            }));
      }));
}

void UI_FilmType::Update() {
  if (isSizeAni && numberText) numberText->fontSize = size;
  // The stall guard: a mission whose enemies all died without a replacement
  // (a spawn refused for want of a free point) would stand still for good.
  if (!started_ || currectNumber != 0) return;
  errorTime += eng::Time::deltaTime();
  if (errorTime >= kStallSeconds && !isFinsh) {
    eng::Log::Info(Who() + ": no film enemy for 10 s, one more spawned");
    SpawnOne();
    errorTime = 0;
  }
}

// Setting isFinsh first stops the stall guard and further kill wins while the countdown runs.
void UI_FilmType::VictoryFilm() {
  isFinsh = true;
  eng::Log::Info(Who() + ": won by kills or crates, results after the countdown");
  if (uiLevel) uiLevel->VictoryFilm();
  StartSequence(CountDown());
}

eng::Sequence UI_FilmType::CountDown() {
  co_await eng::Seconds(3);
  if (djs) djs->object().SetActive(true);
  // Shows 10 down to 0, eleven values of 1 s each, so with the 3 s wait the results open about 14
  // s after the win.
  for (int c = kCountdownFrom; c >= 0; --c) {
    if (djs) djs->SetText(filmtext::ReplaceStars(Language::Instance().GetText("DaoJiShi"), std::to_string(c)));
    co_await eng::Seconds(1);
  }
  eng::Log::Info(Who() + ": countdown over, results open");
  if (uiLevel) uiLevel->IntoGoAccounts();
}

// Starts no CountDown and so does not call IntoGoAccounts itself; the level root's VictoryFilm2
// receives the win directly.
void UI_FilmType::VictoryFilm2() {
  PlayUISound(kSoundFilmRun);
  isFinsh = true;
  eng::Log::Info(Who() + ": won by time or goal, quick results");
  if (uiLevel) uiLevel->VictoryFilm2();
}
