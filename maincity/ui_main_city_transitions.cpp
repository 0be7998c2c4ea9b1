// The hub's panel transitions and the launch sequence. Each handler swaps
// the button rows and starts the leaving panel's tweens in its own frame (its
// at-once steps), then runs its timed steps as a sequence on the view. While
// one transition's sequence runs, every other handler is ignored: the
// sub-panel row is live from the first frame of an open, and a close pressed
// then used to run beside the open, whose later steps hid the main panel
// again with its row enabled.
#include <string>
#include <utility>

#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween_animation.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "maincity/enemy_title.h"
#include "maincity/main_city_sound.h"
#include "maincity/money_task.h"
#include "maincity/options.h"
#include "maincity/select_challenge.h"
#include "maincity/select_def_map.h"
#include "maincity/select_film.h"
#include "maincity/select_map_ui.h"
#include "maincity/select_role.h"
#include "maincity/select_weapon.h"
#include "maincity/title.h"
#include "maincity/ui_animator.h"
#include "maincity/ui_main_city.h"

namespace {

using Step = UIMainCity::Step;
using Panel = eng::Ref<UIAnimator> UIMainCity::*;

// A step without an action is what RunSteps takes as a wait, so the null here is the marker and
// not a placeholder.
Step Wait(float seconds) { return {seconds, nullptr}; }
// The wait of 0 is never read, because RunSteps looks at the action first. Neighbouring actions
// therefore run back to back, without giving up the frame between them.
Step Do(std::function<void(UIMainCity&)> act) { return {0, std::move(act)}; }

// An unset object is skipped, so a template that lacks a panel loses that step and the rest of the
// transition still runs.
void Show(eng::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}
template <class T>
eng::Object* ObjectOf(const eng::Ref<T>& holder) {
  return holder ? &holder->object() : nullptr;
}

// The statistics and bestiary panels' groups sit on their logic's object.
template <class T>
UIAnimator* GroupOf(const eng::Ref<T>& logic) {
  return logic ? logic->object().template GetComponent<UIAnimator>() : nullptr;
}
// The settings panel is held as a plain object and not as a UIAnimator, so its tween is looked up
// on it each time a step plays it.
eng::TweenAnimation* TweenOf(const eng::Ref<eng::Object>& object) {
  return object ? object->GetComponent<eng::TweenAnimation>() : nullptr;
}

// The null check matters because callers pass the result of a component lookup or an unchecked
// reference. The overload below does the same for a single tween.
void Play(UIAnimator* group, bool forward) {
  if (!group) return;
  if (forward) {
    group->PlayFoward();
  } else {
    group->PlayBack();
  }
}
void Play(eng::TweenAnimation* tween, bool forward) {
  if (!tween) return;
  if (forward) {
    tween->PlayForward();
  } else {
    tween->PlayBackwards();
  }
}

// The words of the transition tables.
Step On(Panel p) { return Do([p](UIMainCity& v) { Show(ObjectOf(v.*p), true); }); }
// Captures the member pointer and not the panel, so the reference is read from the view when the
// step runs, which may be a second after the table was built.
Step Off(Panel p) { return Do([p](UIMainCity& v) { Show(ObjectOf(v.*p), false); }); }
Step Fwd(Panel p) { return Do([p](UIMainCity& v) { Play((v.*p).get(), true); }); }
Step Back(Panel p) { return Do([p](UIMainCity& v) { Play((v.*p).get(), false); }); }
const Panel kMain = &UIMainCity::mainCityUIPanel;
Step MainOn() { return On(kMain); }
Step MainOff() { return Off(kMain); }
Step MainFwd() { return Fwd(kMain); }
Step MainBack() { return Back(kMain); }
Step GoldOn() { return Do([](UIMainCity& v) { Show(ObjectOf(v.goldAni), true); }); }
Step GoldOff() { return Do([](UIMainCity& v) { Show(ObjectOf(v.goldAni), false); }); }
Step GoldFwd() { return Do([](UIMainCity& v) { Play(v.goldAni.get(), true); }); }
Step GoldBack() { return Do([](UIMainCity& v) { Play(v.goldAni.get(), false); }); }
// The hub's row is closed before the sub-panel's row opens, and both happen in one step, so no
// frame is drawn between them with both rows changed halfway.
Step RowsToSub() {
  return Do([](UIMainCity& v) {
    v.CloseAllOneBtn();
    v.OpenAllTwoBtn();
  });
}
Step RowsToMain() {
  return Do([](UIMainCity& v) {
    v.CloseAllTwoBtn();
    v.OpenAllOneBtn();
  });
}
// The order of the statistics' and the promotion window's closes.
Step MainRowFirst() {
  return Do([](UIMainCity& v) {
    v.OpenAllOneBtn();
    v.CloseAllTwoBtn();
  });
}
Step Sound(int index) { return Do([index](UIMainCity& v) { v.PlaySound(index); }); }
// Only the pointer is captured, and the step may run long after the handler has returned, so the
// trigger must outlive the sequence. The handlers pass string literals, which do.
Step Camera(const char* trigger) {
  return Do([trigger](UIMainCity& v) {
    if (v.mainCityCameraAnimator) v.mainCityCameraAnimator->SetTrigger(trigger);
  });
}
Step Book(const char* trigger) {
  return Do([trigger](UIMainCity& v) {
    if (v.bookAni) v.bookAni->SetTrigger(trigger);
  });
}
// The captured view doesn't copy its characters, so the key's storage must last until the step has
// run. The page given here has to match the one its panel's close hands to PageEnd.
Step PageStart(std::string_view page) {
  return Do([page](UIMainCity&) { AppLoggerAgent::Instance().OnSubStart(page); });
}
Step PageEnd(std::string_view page) {
  return Do([page](UIMainCity&) { AppLoggerAgent::Instance().OnSubEnd(page); });
}
// Runs a call on a panel's logic component, found through its member when the step runs, and skips
// it when the reference is empty. The call is stored inside a std::function, so it must be
// copyable.
template <class T, class F>
Step Logic(eng::Ref<T> UIMainCity::*logic, F call) {
  return Do([logic, call](UIMainCity& v) {
    if (T* panel = (v.*logic).get()) call(*panel);
  });
}
Step Bars(bool forward) {
  return Do([forward](UIMainCity& v) {
    for (const eng::Ref<eng::TweenAnimation>& bar : v.blackBgIphoneX) Play(bar.get(), forward);
  });
}

}  // namespace

// The name alone proves nothing, since transitionName_ keeps the last transition after it has
// ended; the scheduler decides. After "open Options" finishes, the name is still stored but this
// returns "". The empty string is static because the result is a reference.
const std::string& UIMainCity::runningTransition() const {
  static const std::string none;
  const bool running = transition_ && engine().sequences().IsRunning(transition_);
  return running ? transitionName_ : none;
}

// The single gate for all panel handlers. A refused call returns before any step has run, so rows,
// sounds and page statistics stay as they were; work that belongs to a transition must be in its
// steps, not beside this call.
bool UIMainCity::Transition(const char* what, bool open, const std::vector<Step>& atOnce, std::vector<Step> timed) {
  // This may refer to transitionName_ itself, so it must not be read after that name is assigned
  // further down.
  const std::string& running = runningTransition();
  if (!running.empty() || launching_) {
    eng::Log::Info(std::string("UIMainCity: ") + (open ? "open " : "close ") + what + " ignored while " +
                   (launching_ ? std::string("a fight starts") : running + " runs"));
    return false;
  }
  eng::Log::Info(std::string("UIMainCity: ") + (open ? "open " : "close ") + what);
  // A step without an action is passed over here, so a Wait placed in the at-once list would have
  // no effect. Delays belong in the timed list.
  for (const Step& step : atOnce)
    if (step.act) step.act(*this);
  transitionName_ = std::string(open ? "open " : "close ") + what;
  // The handle is what runningTransition asks the scheduler about; without storing it the next
  // handler would not be refused.
  transition_ = StartSequence(RunSteps(what, open, std::move(timed)));
  return true;
}

// The name and the steps are taken by value so that they live in the sequence's own frame.
// Transition returns while the waits are still ahead, and references to its arguments would then
// dangle.
eng::Sequence UIMainCity::RunSteps(std::string what, bool open, std::vector<Step> timed) {
  for (const Step& step : timed) {
    if (step.act) {
      step.act(*this);
    } else {
      // Waits add up along the list: in {Wait(0.5f), A, Wait(0.7f), B}, A runs about 0.5 s after
      // the start and B about 1.2 s.
      co_await eng::Seconds(step.wait);
    }
  }
  // Reached only when the last step has run, so an "open" line in the log without its "opened"
  // line means the sequence was still running or was stopped.
  eng::Log::Info("UIMainCity: " + std::string(open ? "opened " : "closed ") + what);
}

// ---- the start panel ----

void UIMainCity::StartOnClick() {
  // The camera moves at 0.5 s, and at 1.2 s the start panel gives way to the main panel and the
  // purse. The start button stays disabled from here until BackOnClick enables it again.
  Transition("MainPanel", true,
             {Do([](UIMainCity& v) {
                if (v.startBtn) v.startBtn->interactable = false;
              }),
              Do([](UIMainCity& v) { v.OpenAllOneBtn(); }), Fwd(&UIMainCity::startPanelUI),
              Do([](UIMainCity& v) {
                if (v.mainSound) v.mainSound->StartSound();
              }),
              Sound(17)},
             {Wait(0.5f), Camera("Start"), Wait(0.7f), Bars(true), Off(&UIMainCity::startPanelUI), MainOn(), GoldOn(),
              MainFwd(), GoldFwd()});
}

void UIMainCity::BackOnClick() {
  // Mirrors StartOnClick on the same 0.5 s and 1.2 s marks. The start panel is shown before its
  // tween is played back, and the title is shown before UpdateHeadName runs.
  Transition("MainPanel", false,
             {Do([](UIMainCity& v) { v.CloseAllOneBtn(); }),
              Do([](UIMainCity& v) {
                if (v.startBtn) v.startBtn->interactable = true;
              }),
              MainBack(), GoldBack(), Sound(16)},
             {Wait(0.5f), Camera("Back"), Wait(0.7f), Bars(false), Do([](UIMainCity& v) { Show(v.headName.get(), true); }),
              MainOff(), GoldOff(), On(&UIMainCity::startPanelUI), Do([](UIMainCity& v) { v.UpdateHeadName(); }),
              Back(&UIMainCity::startPanelUI)});
}

// ---- the settings ----

void UIMainCity::OptionsOnClick() {
  // The first toggle is switched on at once, before OpenSet and the panel's tween at 0.3 s. The
  // main panel is hidden at 0.5 s, after its own tween has had that time to play back.
  Transition("Options", true,
             {PageStart(AppLoggerKey::UI_Setting), RowsToSub(), Do([](UIMainCity& v) {
                Show(v.optionsUIPanel.get(), true);
                if (v.optionsTogglesFrist) v.optionsTogglesFrist->SetIsOn(true);
              }),
              MainBack(), GoldBack(), Sound(21)},
             {Wait(0.3f), Logic(&UIMainCity::options, [](Options& o) { o.OpenSet(); }),
              Do([](UIMainCity& v) { Play(TweenOf(v.optionsUIPanel), true); }), Wait(0.2f), MainOff(), GoldOff()});
}

void UIMainCity::ExitOptionOnClick() {
  // With no leading wait, the main panel returns as the settings leave. The settings object is
  // hidden 0.3 s later, because hiding it sooner would cut off its backward tween.
  Transition("Options", false,
             {PageEnd(AppLoggerKey::UI_Setting), RowsToMain(), Sound(20),
              Do([](UIMainCity& v) { Play(TweenOf(v.optionsUIPanel), false); })},
             {MainOn(), GoldOn(), MainFwd(), GoldFwd(), Do([](UIMainCity& v) { v.UpdateWeaponName(); }), Wait(0.3f),
              Do([](UIMainCity& v) { Show(v.optionsUIPanel.get(), false); })});
}

// ---- the role and weapon pickers ----

void UIMainCity::SelectRoleOnClick() {
  const Panel picker = &UIMainCity::selectRoleUIPanel;
  // The picker comes in at 0.2 s and the main panel goes at 0.7 s, so the two overlap for half a
  // second. The purse is hidden here, so the close has to show it again.
  Transition("SelectRole", true, {RowsToSub(), MainBack(), GoldBack(), Sound(19)},
             {Wait(0.2f), Camera("SelectRole"), On(picker), Fwd(picker),
              Logic(&UIMainCity::selectRole, [](SelectRole& r) { r.Open(); }), Wait(0.5f), MainOff(), GoldOff()});
}

void UIMainCity::ExitSecltRole() {
  const Panel picker = &UIMainCity::selectRoleUIPanel;
  Transition("SelectRole", false, {RowsToMain(), Back(picker), Sound(18)},
             {Wait(0.1f), Camera("BackSelectRole"), MainOn(), GoldOn(), MainFwd(), GoldFwd(), Wait(0.5f), Off(picker)});
}

void UIMainCity::SelectWeaponOnClick(int i) {
  const Panel picker = &UIMainCity::selectWeaponPanel;
  // The purse has no step here or in the close, so it stays as it was while weapons are picked.
  // Keep the pair alike: a GoldOff on one side needs a GoldOn on the other.
  Transition("SelectWeapon", true, {RowsToSub(), MainBack(), Sound(25)},
             {Wait(0.3f), Camera("SelectWeapon"), Wait(0.2f), On(picker), Do([i](UIMainCity& v) {
                if (!v.selectWeaponPanel) return;
                if (SelectWeapon* w = v.selectWeaponPanel->object().GetComponent<SelectWeapon>()) w->OpenPanel(i);
              }),
              Fwd(picker), Wait(0.5f), MainOff()});
}

void UIMainCity::ExitSelectWeaponClick() {
  const Panel picker = &UIMainCity::selectWeaponPanel;
  Transition("SelectWeapon", false, {RowsToMain(), Back(picker)},
             {Wait(0.15f), Camera("BackSelectWeapon"), MainOn(), MainFwd(), Wait(0.5f), Off(picker)});
}

// ---- the map, mission and boss pickers ----

namespace {

// Shared opening of the map, mission, film and boss pickers. The leaving main panel gets 0.6 s,
// then the picker is shown, filled by Open and tweened in; the main panel and the purse are hidden
// at 0.9 s.
template <class T>
std::vector<Step> PickerIn(Panel panel, eng::Ref<T> UIMainCity::*logic) {
  return {Wait(0.6f), On(panel), Logic(logic, [](T& p) { p.Open(); }), Fwd(panel), Wait(0.3f), MainOff(), GoldOff()};
}
// The handler has already started the picker's backward tween at once. The main panel returns at
// 0.1 s and the picker is hidden at 0.6 s, last, so that its tween can be seen.
std::vector<Step> PickerOut(Panel panel) {
  return {Wait(0.1f), MainOn(), GoldOn(), MainFwd(), GoldFwd(), Wait(0.5f), Off(panel)};
}

}  // namespace

void UIMainCity::SelectMapOnClick() {
  Transition("SelectMap", true, {PageStart(AppLoggerKey::UI_Survive), RowsToSub(), Sound(5), MainBack(), GoldBack()},
             PickerIn(&UIMainCity::selectMapPanel, &UIMainCity::selectMap));
}

void UIMainCity::ExitSelectMapOnClick() {
  Transition("SelectMap", false,
             {PageEnd(AppLoggerKey::UI_Survive), RowsToMain(), Sound(4), Back(&UIMainCity::selectMapPanel)},
             PickerOut(&UIMainCity::selectMapPanel));
}

void UIMainCity::SelectDefMapOnClick() {
  Transition("SelectDefMap", true, {PageStart(AppLoggerKey::UI_Defense), RowsToSub(), Sound(5), MainBack(), GoldBack()},
             PickerIn(&UIMainCity::selectDefMapPanel, &UIMainCity::defMap));
}

void UIMainCity::ExitSelectDefMapOnClick() {
  Transition("SelectDefMap", false,
             {PageEnd(AppLoggerKey::UI_Defense), RowsToMain(), Sound(4), Back(&UIMainCity::selectDefMapPanel)},
             PickerOut(&UIMainCity::selectDefMapPanel));
}

void UIMainCity::SelectFilmOnClick() {
  Transition("SelectFilm", true, {PageStart(AppLoggerKey::UI_Film), RowsToSub(), Sound(5), MainBack(), GoldBack()},
             PickerIn(&UIMainCity::slecetFilmPlane, &UIMainCity::selectFilm));
}

void UIMainCity::ExitSelectFilmOnClick() {
  // Unlike the other three pickers that share PickerOut, this one also tells its logic to Exit, at
  // once and while the panel is still shown.
  Transition("SelectFilm", false,
             {PageEnd(AppLoggerKey::UI_Film), RowsToMain(), Sound(4),
              Logic(&UIMainCity::selectFilm, [](SelectFilm& f) { f.Exit(); }), Back(&UIMainCity::slecetFilmPlane)},
             PickerOut(&UIMainCity::slecetFilmPlane));
}

void UIMainCity::BossChallengeOnClick() {
  Transition("BossChallenge", true, {RowsToSub(), Sound(5), MainBack(), GoldBack()},
             PickerIn(&UIMainCity::bossChallengePanel, &UIMainCity::bossChallenge));
}

void UIMainCity::ExitBossChallengeIeOnClick() {
  Transition("BossChallenge", false, {RowsToMain(), Sound(4), Back(&UIMainCity::bossChallengePanel)},
             PickerOut(&UIMainCity::bossChallengePanel));
}

// ---- the bounty task ----

void UIMainCity::OpenMoneyTask() {
  const Panel panel = &UIMainCity::moneyTaskPanel;
  // The purse stays in view while the task panel is open. The panel enters at 0.4 s and the main
  // panel is hidden at 0.7 s.
  Transition("MoneyTask", true, {RowsToSub(), Sound(23), MainBack()},
             {Wait(0.4f), On(panel), Logic(&UIMainCity::moneyTask, [](MoneyTask& t) { t.Open(); }), Fwd(panel),
              Wait(0.3f), MainOff()});
}

void UIMainCity::ExitMoeyTaskOnClick() {
  const Panel panel = &UIMainCity::moneyTaskPanel;
  Transition("MoneyTask", false, {PageEnd(AppLoggerKey::UI_DailyTask), RowsToMain(), Sound(22), Back(panel)},
             {Wait(0.1f), MainOn(), MainFwd(), Wait(0.5f), Off(panel)});
}

// ---- the statistics and the bestiary ----

void UIMainCity::TitleOnClick() {
  // The panel is shown and opened at 0.3 s but its tween starts at 0.5 s, so Open has run before
  // it moves. The main panel and the purse go at 1.0 s.
  Transition("Title", true, {RowsToSub(), MainBack(), GoldBack(), Sound(3)},
             {Wait(0.3f), Camera("Title"), Do([](UIMainCity& v) { Show(ObjectOf(v.title), true); }),
              Logic(&UIMainCity::title, [](Title& t) { t.Open(); }), Wait(0.2f),
              Do([](UIMainCity& v) { Play(GroupOf(v.title), true); }), Wait(0.5f), MainOff(), GoldOff()});
}

void UIMainCity::CloseTitlOnClick() {
  // The panel's object is hidden at 0.8 s, half a second after the camera turns back and the main
  // panel returns.
  Transition("Title", false,
             {PageEnd(AppLoggerKey::UI_Achievement), MainRowFirst(), Sound(2),
              Do([](UIMainCity& v) { Play(GroupOf(v.title), false); })},
             {Wait(0.3f), Camera("BackTitle"), MainOn(), MainFwd(), GoldOn(), GoldFwd(), Wait(0.5f),
              Do([](UIMainCity& v) { Show(ObjectOf(v.title), false); })});
}

void UIMainCity::EnemyTitleOnClick() {
  // The book opens first, the camera follows at 0.2 s, Open and the tween come at 0.6 s, and the
  // main panel is hidden at 1.1 s.
  Transition("EnemyTitle", true, {RowsToSub(), MainBack(), Sound(1)},
             {Book("Open"), Wait(0.2f), Camera("EnemyTitle"),
              Do([](UIMainCity& v) { Show(ObjectOf(v.enemytitle), true); }), Wait(0.4f),
              Logic(&UIMainCity::enemytitle, [](EnemyTitle& e) { e.Open(); }),
              Do([](UIMainCity& v) { Play(GroupOf(v.enemytitle), true); }), Wait(0.5f), MainOff()});
}

void UIMainCity::CloseEnemyOnClick() {
  // Close runs at 0.3 s, while the object is still active; the object is hidden only at 0.8 s.
  Transition("EnemyTitle", false,
             {PageEnd(AppLoggerKey::UI_Monster), RowsToMain(), Sound(0),
              Do([](UIMainCity& v) { Play(GroupOf(v.enemytitle), false); }), Book("Close")},
             {Wait(0.3f), Logic(&UIMainCity::enemytitle, [](EnemyTitle& e) { e.Close(); }), Camera("BackEnemyTitle"),
              MainOn(), MainFwd(), Wait(0.5f), Do([](UIMainCity& v) { Show(ObjectOf(v.enemytitle), false); })});
}

// ---- the promotion window ----

void UIMainCity::OpenSocial() {
  // The window is shown and tweened at once, with no camera move, and just the hiding of the main
  // panel waits, for 0.3 s.
  Transition("Social", true,
             {RowsToSub(), MainBack(), Do([](UIMainCity& v) {
                Show(v.propagandaWindow.get(), true);
                Play(v.propagandaWindowDoTween.get(), true);
              })},
             {Wait(0.3f), MainOff()});
}

void UIMainCity::CloseSocialOnClick() {
  // The main panel is back in the first frame, and the window is hidden after the 0.3 s left for
  // its backward tween.
  Transition("Social", false,
             {MainRowFirst(), MainOn(), MainFwd(), Do([](UIMainCity& v) { Play(v.propagandaWindowDoTween.get(), false); })},
             {Wait(0.3f), Do([](UIMainCity& v) { Show(v.propagandaWindow.get(), false); })});
}

// ---- the launch ----

// Runs on the picker's own component. Transitions wait until it has ended,
// or was stopped with its picker: the guard lives in the sequence's frame and
// reaches the view through a handle, which reads empty once the view is gone.
eng::Sequence UIMainCity::LaunchSequence() {
  // Clearing the flag in a destructor covers both endings, since a sequence's locals are destroyed
  // when it finishes and when its frame is dropped in the middle of a wait. A plain reset on the
  // last line would miss the second case and leave every panel handler refused.
  struct Launching {
    eng::Ref<UIMainCity> view;
    ~Launching() {
      if (view) view->launching_ = false;
    }
  } guard{eng::Ref<UIMainCity>(this)};
  // From here Transition refuses each open and close, so no panel step can run between the camera
  // move and the scene change.
  launching_ = true;
  eng::Log::Info("UIMainCity: launch");
  co_await eng::Seconds(kLaunchCameraWait);
  GotoLevelScene();
  co_await eng::Seconds(kLaunchReadyWait);
  ReadyAttack();
  co_await eng::Seconds(kLaunchSceneWait);
  // Sent about 2.1 s after the start (0.2 + 0.1 + 1.8). The guard is still alive during this call,
  // so the hub keeps refusing transitions until it returns.
  KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, 666);
}
