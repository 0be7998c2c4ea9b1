/*
 * Leads a new player through the move lesson and closes the tutorial at its end. Init finds the
 * level's controls, hides them and creates the NoviceBoot environment, which receives a pointer
 * back to this object. ShowExit opens the move lesson, the first move ends it through OnMoveStart,
 * and AfterMove types the next line and has NoviceBoot show the path. ShowControl and MoveOnto
 * reveal or mark single controls by their index in hideUI. ExitNoviceBoot stores the result, fills
 * an empty purse and asks for the main city scene.
 */
#include "level/ui_novice_boot.h"

#include <string>

#include "actors/role_base.h"
#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"
#include "level/novice_boot.h"

namespace {

constexpr int kStartingGold = 1000;
constexpr int kMainCityScene = 3;

void SetShown(const eng::Ref<eng::Object>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// The position in this list is the control's index for ShowControl and MoveOnto, so a new path
// belongs at the end; one put in between would shift the indices after it.
const std::vector<std::string_view>& UINoviceBoot::HideUIPaths() {
  // Indices 4 to 9, 11 and 12 are revealed by the lessons; the others stay
  // hidden for the whole tutorial.
  static const std::vector<std::string_view> paths = {
      "MinMap",                                  // 0
      "TimeSystemUI",                            // 1
      "Props/Drug",                              // 2
      "ShopButton",                              // 3
      "Tween_Shot_Run_Grenade/GrenadeJoystick",  // 4 grenade lesson
      "Tween_Shot_Run_Grenade/ShotButton",       // 5 shooting lesson
      "Tween_Shot_Run_Grenade/RunButton",        // 6 running lesson
      "FlashLight",                              // 7 darkness lesson
      "Props/Drink",                             // 8 running lesson, stamina
      "Props/Food",                              // 9 food lesson
      "SupplyUI",                                // 10
      "VitBar",                                  // 11 running lesson
      "ChangeWeapon",                            // 12 shooting lesson, ammo
  };
  return paths;
}

void UINoviceBoot::FillFromLevelRoot(UILevel* ui) {
  if (!ui) return;
  const eng::Transform& root = ui->transform();
  // A list that was already filled is kept; the search by path only serves an empty one.
  if (hideUI.empty()) {
    std::string missing;
    for (std::string_view path : HideUIPaths()) {
      eng::Transform* found = root.Find(path);
      // A path that is not found still takes its place as an empty reference, so that the later
      // indices hold. SetShown and ShowControl pass over it.
      hideUI.emplace_back(found ? &found->object() : nullptr);
      if (!found) missing += (missing.empty() ? "" : ", ") + std::string(path);
    }
    if (!missing.empty()) eng::Log::Warning("UINoviceBoot: the level root has no " + missing + "; those stay as they are");
  }
  if (!moveJoy) {
    if (eng::Transform* stick = root.Find(kMoveJoyPath)) moveJoy = eng::Ref<eng::Joystick>(stick->object().GetComponent<eng::Joystick>());
    if (!moveJoy) eng::Log::Warning("UINoviceBoot: no movement stick at \"MoveJoystick\"; the move lesson waits for none");
  }
}

void UINoviceBoot::Init(UILevel* ui) {
  SetShown(levelName, false);
  uilevel = eng::Ref<UILevel>(ui);
  // Comes before NoviceBoot receives this object, so that the controls can already be looked up by
  // index.
  FillFromLevelRoot(ui);
  if (auto tmpl = eng::LoadTemplate("Environment/NoviceBoot")) {
    eng::Object& env = eng::Instantiate(*tmpl);
    noviceBoot = eng::Ref<NoviceBoot>(env.GetComponent<NoviceBoot>());
    if (noviceBoot)
      noviceBoot->Init(this, ui);
    else
      eng::Log::Error("UINoviceBoot: \"Environment/NoviceBoot\" has no NoviceBoot; the tutorial has no steps");
  } else {
    eng::Log::Error("UINoviceBoot: \"Environment/NoviceBoot\" cannot be loaded; the tutorial has no steps");
  }

  SetShown(exitBtn, false);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i]) continue;
    Language::Instance().SetText(texts[i]);
    // The first text keeps its state; the others are switched off once their wording is set.
    if (i > 0) texts[i]->object().SetActive(false);
  }
  for (const eng::Ref<eng::Object>& go : hideUI) SetShown(go, false);

  const std::string hint = std::string(Consts::P_EaxAudio) + "SFX_Battle_Hint_1000_pfb";
  if (auto tmpl = eng::LoadTemplate(hint)) {
    musicOnClick = eng::Ref<eng::AudioSource>(eng::Instantiate(*tmpl, &transform()).GetComponent<eng::AudioSource>());
  } else {
    eng::Log::Error("UINoviceBoot: no hint sound \"" + hint + "\"");
  }
  eng::Log::Info("Tutorial set up");
}

void UINoviceBoot::InitRole(RoleBase* r) { role = eng::Ref<RoleBase>(r); }

// A desktop player walks with W/A/S/D, which never touch the stick: a move
// of the role ends the move lesson as the stick's would.
void UINoviceBoot::Update() {
  // moveListening_ limits this to the time between ShowExit and the first move; walking earlier or
  // later does nothing here.
  if (moveListening_ && role && role->moveType != 0) OnMoveStart();
}

void UINoviceBoot::OnDestroy() {
  // The stick is not created by this object and may outlive it, so a callback bound to this must
  // not stay behind in it.
  if (moveListening_ && moveJoy)
    moveJoy->onMoveStart.RemoveListener(eng::UiEvent<>::Listener::Bind(this, &UINoviceBoot::OnMoveStart));
  moveListening_ = false;
}

void UINoviceBoot::PlayHint() {
  if (musicOnClick && musicOnClick->isActiveAndEnabled()) musicOnClick->Play();
}

void UINoviceBoot::Type(const eng::Ref<eng::Text>& line, std::string_view textId) {
  if (!line) return;
  eng::Text* text = line.get();
  // An older typing tween on the same text would go on writing its own line over the new one.
  eng::tween::Kill(*text);
  eng::tween::Text(*text, [text] { return text->text; }, [text](const std::string& s) { text->SetText(s); },
                   Language::Instance().GetText(textId), 1.0f, {true, eng::ScrambleMode::None});
}

void UINoviceBoot::Clear(const eng::Ref<eng::Text>& line) {
  if (!line) return;
  // The tween is stopped first, or a line still being typed would fill the text again after it was
  // emptied.
  eng::tween::Kill(*line);
  line->SetText("");
}

// Gives null both for an index past the list and for a control that was not found; ShowControl and
// MoveOnto then do nothing.
eng::Object* UINoviceBoot::Control(std::size_t index) const {
  return index < hideUI.size() ? hideUI[index].get() : nullptr;
}

void UINoviceBoot::ShowControl(std::size_t index) {
  if (eng::Object* go = Control(index)) go->SetActive(true);
}

void UINoviceBoot::MoveOnto(const eng::Ref<eng::Object>& marker, std::size_t index) {
  if (!marker) return;
  if (eng::Object* control = Control(index)) marker->transform().SetPosition(control->transform().position());
}

void UINoviceBoot::ShowExit(eng::AudioSource* source) {
  music = eng::Ref<eng::AudioSource>(source);
  SetShown(levelName, true);
  SetShown(exitBtn, true);
  Type(teachText1, "MoveTeach1");
  SetShown(green1, true);
  // Only a move after the intro counts: the listener starts here.
  if (moveJoy && !moveListening_) {
    moveJoy->onMoveStart.AddListener(eng::UiEvent<>::Listener::Bind(this, &UINoviceBoot::OnMoveStart));
    moveListening_ = true;
  }
  if (uilevel) uilevel->CloseBigMask();
  PlayHint();
  eng::Log::Info("Tutorial: move lesson");
}

void UINoviceBoot::OnMoveStart() {
  // The stick and Update can both report the first move. Whichever comes first clears
  // moveListening_, so AfterMove is started once.
  if (!moveListening_) return;
  // Only this lesson's listener goes; the stick's other listeners stay.
  if (moveJoy) moveJoy->onMoveStart.RemoveListener(eng::UiEvent<>::Listener::Bind(this, &UINoviceBoot::OnMoveStart));
  moveListening_ = false;
  eng::Log::Info("Tutorial: first move");
  StartSequence(AfterMove());
}

eng::Sequence UINoviceBoot::AfterMove() {
  co_await eng::Seconds(1);
  Clear(teachText1);
  SetShown(green1, false);
  co_await eng::Seconds(0.5);
  Type(teachText2, "MoveTeach2");
  if (noviceBoot) noviceBoot->ShowPath();
}

void UINoviceBoot::ExitNoviceBoot() {
  RecorderCenter& store = RecorderCenter::Instance();
  store.SetInt("IsFristGame", 1);
  store.SetInt("Ach_FinshTeach", 1);
  // Only a purse of exactly 0 is filled: a player who holds 1 gold gets nothing, and no reward is
  // logged.
  if (store.GetGold() == 0) {
    store.AddGold(kStartingGold);
    const std::string level = uilevel ? uilevel->levelName() : DataCenter::Instance().m_UserArgs.levelXmlName;
    AppLoggerAgent::Instance().OnBalance("+Gold", "NoviceReward" + level, kStartingGold);
    AppLoggerAgent::Instance().OnReward(AppLoggerKey::GetRewardGoldKey("NoviceReward"), kStartingGold);
    eng::Log::Info("Tutorial: 1000 starting gold for an empty purse");
  }
  // Set, not added: finishing twice leaves them at 4.
  for (const char* key : {"30001Num", "30007Num", "30004Num"}) store.SetInt(key, 4);
  eng::Log::Info("Tutorial finished, to the main city");
  // Sent last, after the flags, the gold and the items are stored, because the scene change may
  // end this object.
  KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, kMainCityScene);
}
