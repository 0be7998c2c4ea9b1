/*
 * Runs the main city's screen: it sets up the showcases, pickers and panels, chooses between the
 * start panel and the main panel, and keeps the purse, names and buttons up to date. Init does the
 * setup in a fixed order, hides the blocks once they are initialised and ends in EnterScreen.
 * After that, events reach PlaySound, UpdateGold and UpdateGem through the listeners, and the
 * purse methods redraw from the recorder store. Many parts are optional references that are tested
 * before use, so a scene may lack them.
 */
#include "maincity/ui_main_city.h"

#include <string>

#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween_animation.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/render/render_module.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "hud/quality.h"
#include "maincity/enemy_title.h"
#include "maincity/look_ad.h"
#include "maincity/main_city_sound.h"
#include "maincity/main_role_prefab.h"
#include "maincity/main_weapon_prefab.h"
#include "maincity/money_task.h"
#include "maincity/object_rotate.h"
#include "maincity/options.h"
#include "maincity/select_challenge.h"
#include "maincity/select_def_map.h"
#include "maincity/select_film.h"
#include "maincity/select_map_ui.h"
#include "maincity/select_role.h"
#include "maincity/select_weapon.h"
#include "maincity/sign_in.h"
#include "maincity/title.h"
#include "maincity/ui_animator.h"
#include "services_settings.h"

namespace {

constexpr const char* kQualityTemplate = "Environment/Quality/MainCityQuality";

// Switches the object that carries the component; the overload below takes references to objects
// themselves. Both ignore an empty reference.
template <class T>
void Show(const eng::Ref<T>& holder, bool shown) {
  if (holder) holder->object().SetActive(shown);
}
void Show(const eng::Ref<eng::Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// May return null after logging, so callers test the result.
eng::Object* Tagged(std::string_view tag) {
  eng::Object* found = eng::Engine::Current().FindWithTag(tag);
  if (!found) eng::Log::Warning("UIMainCity: the scene has no object tagged \"" + std::string(tag) + "\"");
  return found;
}

bool StoreBuild() {
  const PlatformType platform = DataCenter::Instance().m_UserArgs.country;
  return platform == PlatformType::HYKB || platform == PlatformType::TapTap;
}

// The purse widget counts up to `value` with scrambled digits.
void CountTo(const eng::Ref<eng::Text>& widget, int value) {
  eng::Text* text = widget.get();
  if (!text) return;
  // A second change while counting counts on from what shows to the newest value.
  eng::tween::Kill(*text);
  // The first function gives the text to start from and the second writes each step, so a count
  // that was interrupted goes on from the digits on screen.
  eng::tween::Text(*text, [text] { return text->text; }, [text](const std::string& s) { text->SetText(s); },
                   std::to_string(value), UIMainCity::kPurseTweenSeconds,
                   eng::TextTweenOptions{true, eng::ScrambleMode::Numerals})
      .SetEase(eng::Ease::OutQuad);
}

}  // namespace

// Looks at the object itself and then at each parent, so the nearest hub wins. The tag search
// serves objects that do not sit below the hub; the result can still be null.
UIMainCity* UIMainCity::Of(const eng::Object& from) {
  for (const eng::Transform* at = &from.transform(); at; at = at->parent())
    if (UIMainCity* view = at->object().GetComponent<UIMainCity>()) return view;
  eng::Object* tagged = eng::Engine::Current().FindWithTag("T_UIMainCity");
  return tagged ? tagged->GetComponent<UIMainCity>() : nullptr;
}

// The order matters: the showcases exist before the pickers that receive them, the panels are
// initialised before they are hidden, and EnterScreen comes last because it decides what is shown.
void UIMainCity::Init() {
  ++initCount_;
  eng::Log::Info("进入游戏");
  const bool store = StoreBuild();
  Show(forumBtn, store);
  Show(moreGameGo, store);
  if (mainSound) mainSound->Init();

  // Narrow screens (4:3) match the reference width, all others its height.
  const eng::Device& device = engine().device();
  device_width = static_cast<float>(device.screenWidth());
  device_height = static_cast<float>(device.screenHeight());
  adjustor = 0;
  // A device that reports no size skips the division and is treated as a wide screen.
  if (device_width > 0 && device_height > 0) {
    const float aspect = device_width / device_height;
    const float reference = standard_width / standard_height;
    // Stays 0 on screens at least as wide as the reference. With a reference of 1.78, a 4:3 screen
    // (1.33) would give about 1.34; below, only zero or not zero counts.
    if (aspect < reference) adjustor = reference / aspect;
  }
  if (!canvasScaler) canvasScaler = eng::Ref<eng::CanvasScaler>(object().GetComponent<eng::CanvasScaler>());
  // 0 matches the width and 1 the height.
  if (canvasScaler) canvasScaler->matchWidthOrHeight = adjustor != 0 ? 0.0f : 1.0f;

  Language& words = Language::Instance();
  if (VersionText) VersionText->SetText("V" + device.version());
  if (dotDelect) dotDelect->SetText(words.GetText("TeachLoading5"));
  if (!fogClolor.empty()) {
    // The game's random source, which every fight seeds again: a draw on the
    // engine's own generator here would change the draws of a fight that
    // follows (an unseeded testing aid's fight).
    const int pick = KvRandomUtil::Instance().Range(0, static_cast<int>(fogClolor.size()));
    engine().Module<eng::RenderModule>().settings().fogColor = fogClolor[static_cast<std::size_t>(pick)];
  }
  if (eng::Object* camera = Tagged("MainCamera"))
    mainCityCameraAnimator = eng::Ref<eng::Animator>(camera->GetComponent<eng::Animator>());
  UpdateHeadName();
  UpdateWeaponName();
  RecorderCenter& records = RecorderCenter::Instance();
  // The first values are written directly; later changes count up through RedrawPurse.
  if (goldNumber) goldNumber->SetText(std::to_string(records.GetGold()));
  if (gemNumber) gemNumber->SetText(std::to_string(records.GetGem()));

  // The role showcase returns the object it shows, which the role picker takes below; without a
  // showcase point it stays null.
  eng::Object* shownRole = nullptr;
  if (eng::Object* point = Tagged("T_MainCityRolePoint")) {
    mrp = eng::Ref<MainRolePrefab>(&point->AddComponent<MainRolePrefab>());
    point->AddComponent<ObjectRotate>();
    shownRole = mrp->Init();
  }
  if (selectRole) {
    selectRole->InitUnlockRole();
    selectRole->Init(shownRole);
  }
  UserArgs& args = DataCenter::Instance().m_UserArgs;
  args.currectGoodWeapon = DataCenter::Instance().GetRoleGoodWeapon(args.currectRole);
  if (eng::Object* point = Tagged("T_MainCityWeaponPoint")) {
    mwp = eng::Ref<MainWeaponPrefab>(&point->AddComponent<MainWeaponPrefab>());
    point->AddComponent<ObjectRotate>();
    mwp->Init();
  }
  // The picker comes after the weapon showcase because it is handed that component, or null if the
  // scene has no weapon point.
  if (selectWeaponPanel)
    if (SelectWeapon* picker = selectWeaponPanel->object().GetComponent<SelectWeapon>()) picker->Init(mwp.get());

  if (eng::Object* book = Tagged("T_Oil")) bookAni = eng::Ref<eng::Animator>(book->GetComponent<eng::Animator>());
  if (enemytitle) {
    // Initialised first and hidden right after; the title, lookAd and selectMap panels follow the
    // same order.
    enemytitle->Init(this);
    Show(enemytitle, false);
  }
  if (title) {
    title->Init(this);
    Show(title, false);
  }
  if (defMap) defMap->Init(this);
  if (selectFilm) selectFilm->Init(this);
  if (bossChallenge) bossChallenge->Init(this);

  // Without the template `qua` stays empty, and UpdateQuality then does nothing.
  if (const auto tmpl = eng::LoadTemplate(kQualityTemplate)) {
    qua = eng::Ref<Quality>(eng::Instantiate(*tmpl).GetComponent<Quality>());
    if (!qua) eng::Log::Error(std::string("UIMainCity: \"") + kQualityTemplate + "\" has no Quality");
  }
  UpdateQuality();

  if (options) options->Init();
  if (lookAd) {
    lookAd->Init();
    Show(lookAd, false);
  }
  if (moneyTask) moneyTask->Init(this);
  Show(moneyTaskPanel, false);
  if (selectMap) {
    selectMap->Init(this);
    Show(selectMap, false);
  }
  // Uses the plain search instead of Tagged, so a scene without this object logs no warning.
  tv_ = eng::Ref<eng::Object>(engine().FindWithTag("T_MainCityTv"));
  BindUnboundBacks();
  // Hiding waits until the Init calls above are done, and EnterScreen then shows the panel that is
  // due.
  HideBlocks();
  EnterScreen();
}

// The pickers, the settings, the sign-in and the promotion window stand shown in the
// template so that their components wake before Init calls them; nothing
// of them shows until their open handler runs.
void UIMainCity::HideBlocks() {
  Show(selectRoleUIPanel, false);
  Show(selectWeaponPanel, false);
  Show(selectDefMapPanel, false);
  Show(slecetFilmPlane, false);
  Show(bossChallengePanel, false);
  Show(optionsUIPanel, false);
  Show(propagandaWindow, false);
  Show(signIn, false);
}

// Both paths set the panels, the start button and the first button group, so neither relies on how
// the template left them.
void UIMainCity::EnterScreen() {
  CloseAllTwoBtn();
  // With playTimes at 0 the start panel shows and the main panel's buttons stay locked; with any
  // other value the main panel opens directly.
  if (DataCenter::Instance().m_UserArgs.playTimes == 0) {
    Show(mainCityUIPanel, false);
    Show(goldAni, false);
    Show(startPanelUI, true);
    if (startBtn) startBtn->interactable = true;
    CloseAllOneBtn();
    eng::Log::Info("UIMainCity: entered on the start panel");
    return;
  }
  // The start panel's tweens are started before it is hidden.
  if (startPanelUI) startPanelUI->PlayFoward();
  Show(startPanelUI, false);
  // Locks the start button, which is meant for the start panel alone.
  if (startBtn) startBtn->interactable = false;
  if (mainCityCameraAnimator) mainCityCameraAnimator->SetTrigger("Idle");
  Show(mainCityUIPanel, true);
  if (mainCityUIPanel) mainCityUIPanel->PlayFoward();
  if (mainSound) mainSound->StartSound();
  Show(goldAni, true);
  if (goldAni) goldAni->PlayForward();
  OpenAllOneBtn();
  for (const eng::Ref<eng::TweenAnimation>& bar : blackBgIphoneX)
    if (bar) bar->PlayForward();
  eng::Log::Info("UIMainCity: entered on the main panel");
}

void UIMainCity::PlaySound(int index) {
  if (mainSound) mainSound->PlaySound(index);
}

// The display follows the store: the caller has changed the purse first.
void UIMainCity::UpdateGold() { RedrawPurse(goldNumber, RecorderCenter::Instance().GetGold(), 8); }
void UIMainCity::UpdateGem() { RedrawPurse(gemNumber, RecorderCenter::Instance().GetGem(), 9); }

// Both purses share this path, differing in widget, value and sound. The value must already be in
// the store, since the colour updates that follow concern what the player can afford.
void UIMainCity::RedrawPurse(const eng::Ref<eng::Text>& widget, int value, int sound) {
  CountTo(widget, value);
  PlaySound(sound);
  // Prices the player can no longer, or can now, afford change colour.
  if (selectWeaponPanel)
    if (SelectWeapon* picker = selectWeaponPanel->object().GetComponent<SelectWeapon>()) picker->UpdatePriceColor();
  if (moneyTask) moneyTask->UpdatePriceColor();
}

void UIMainCity::UpdateWeaponName() {
  const UserArgs& args = DataCenter::Instance().m_UserArgs;
  const Language& words = Language::Instance();
  // The three arrays run in parallel: index 0 is the left weapon and index 1 the right, matching
  // equWeapon.
  const eng::Ref<eng::Text>* names[] = {&oneWaeponName, &twoWeaponName};
  const eng::Ref<eng::Image>* icons[] = {&weapon1, &weapon2};
  const char* sides[] = {"LeftWeapon", "RightWeapon"};
  eng::Resources& resources = engine().Module<eng::Resources>();
  for (std::size_t slot = 0; slot < 2; ++slot) {
    const std::string& id = args.equWeapon[slot];
    // The side word and the weapon's name are joined without a blank, so any separator has to be
    // part of the language texts.
    if (const eng::Ref<eng::Text>& name = *names[slot])
      name->SetText(words.GetText(sides[slot]) + words.GetText(id + "Text"));
    const eng::Ref<eng::Image>& icon = *icons[slot];
    // A weapon without its icon leaves the image as the template has it.
    if (icon && !id.empty() && resources.Exists("Weapon/UI/" + id)) {
      icon->SetSprite("Weapon/UI/" + id);
      // White leaves the sprite's own colours untinted.
      icon->color = eng::Color::White();
    }
  }
}

// Exactly one of the two headings is asked to show; every language other than "Chinese" gets the
// English one.
void UIMainCity::UpdateHeadName() {
  const bool chinese = DataCenter::Instance().m_UserArgs.language == "Chinese";
  Show(headNameChinese, chinese);
  Show(headNameEnglish, !chinese);
}

void UIMainCity::UpdateText() { setText(); }

void UIMainCity::UpdateQuality() {
  if (qua) qua->UpdateMainCityQuality();
}

void UIMainCity::GotoLevelScene() {
  if (mainCityCameraAnimator) mainCityCameraAnimator->SetTrigger("GoToLevelScene");
}

void UIMainCity::ReadyAttack() {
  if (selectRole) selectRole->Ready();
}

// The television is closed together with this button group, and OpenAllOneBtn opens both again.
void UIMainCity::CloseAllOneBtn() {
  for (const eng::Ref<eng::Button>& b : oneBtns)
    if (b) b->interactable = false;
  if (lookAd) lookAd->CloseTV2();
}

void UIMainCity::OpenAllOneBtn() {
  for (const eng::Ref<eng::Button>& b : oneBtns)
    if (b) b->interactable = true;
  if (lookAd) lookAd->OpenTV2();
}

void UIMainCity::OpenAllTwoBtn() {
  for (const eng::Ref<eng::Button>& b : twoBtns)
    if (b) b->interactable = true;
}

// Unlike the first group, this one leaves the television alone.
void UIMainCity::CloseAllTwoBtn() {
  for (const eng::Ref<eng::Button>& b : twoBtns)
    if (b) b->interactable = false;
}

// Locks `btn` and frees the rest of the group; null frees the whole group.
void UIMainCity::SelfCloseBtn(eng::Button* btn) {
  for (const eng::Ref<eng::Button>& b : buttons)
    if (b) b->interactable = b.get() != btn;
  // Also covers a button that is not in the list.
  if (btn) btn->interactable = false;
}

// The reverse of SelfCloseBtn: only `btn` stays usable, and null locks the whole group.
void UIMainCity::SelfOpenBtn(eng::Button* btn) {
  for (const eng::Ref<eng::Button>& b : buttons)
    if (b) b->interactable = b.get() == btn;
  if (btn) btn->interactable = true;
}

// The television stays closed while the shop is open; ExitShop opens it again.
void UIMainCity::OpenShop() {
  if (lookAd) lookAd->CloseTV2();
}

void UIMainCity::ExitShop() {
  if (lookAd) lookAd->OpenTV2();
}

void UIMainCity::OpenTapTapForum() { OpenStorePage(true); }

void UIMainCity::OpenMoreGame() {
  AppLoggerAgent& analytics = AppLoggerAgent::Instance();
  // Start and end are reported together, because the page opens through the device and no closing
  // comes back to this method.
  analytics.OnSubStart(AppLoggerKey::UI_MoreGame);
  analytics.OnSubEnd(AppLoggerKey::UI_MoreGame);
  OpenStorePage(false);
}

// Only the two store builds have these pages; elsewhere the buttons are
// hidden and the handlers do nothing.
void UIMainCity::OpenStorePage(bool forum) {
  const PlatformType platform = DataCenter::Instance().m_UserArgs.country;
  // Stays null on other platforms, which ends the method before anything is opened.
  const char* page = nullptr;
  if (platform == PlatformType::HYKB) {
    page = forum ? settings::kHykbForumPage : settings::kHykbMoreGamesPage;
  } else if (platform == PlatformType::TapTap) {
    page = forum ? settings::kTapTapForumPage : settings::kTapTapMoreGamesPage;
  }
  if (!page) return;
  eng::Log::Info(std::string("UIMainCity: open page ") + page);
  engine().device().OpenURL(page);
}

// The name is ignored: the picker refreshes its whole list.
void UIMainCity::UpdateRoleList(const std::string& /*name*/) {
  if (selectRole) selectRole->UpdateRoleList();
}

// A role counts as owned when the text "true" is stored under its name; a missing entry reads as
// empty and is left out. The result keeps the order of RoleArgsList.
std::vector<std::string> UIMainCity::FindUserRole() const {
  std::vector<std::string> owned;
  const RecorderCenter& records = RecorderCenter::Instance();
  for (const RoleArgs& role : DataCenter::Instance().RoleArgsList)
    if (records.GetString(role.Name, "") == "true") owned.push_back(role.Name);
  return owned;
}

void UIMainCity::DeleteAndExitGame() {
  eng::Log::Info("UIMainCity: every stored record deleted; quitting");
  // Clears all stored preferences, not just the hub's, and cannot be undone. It comes before the
  // quit request so that the records are gone first.
  engine().prefs().DeleteAll();
  engine().device().Quit();
}

// The handler signatures follow the events: the sound event carries an index, while the purse
// events carry nothing and the new value is read from the store.
void UIMainCity::addEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::MainCity_PlaySound_0i, this, &UIMainCity::PlaySound);
  hub.AddListener(ev::MainCity_UpdateGem, this, &UIMainCity::UpdateGem);
  hub.AddListener(ev::MainCity_UpdateMoney, this, &UIMainCity::UpdateGold);
}

// Has to name the same events and handlers as addEventListener, so a listener added there needs
// its counterpart here.
void UIMainCity::removeEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::MainCity_PlaySound_0i, this, &UIMainCity::PlaySound);
  hub.RemoveListener(ev::MainCity_UpdateGem, this, &UIMainCity::UpdateGem);
  hub.RemoveListener(ev::MainCity_UpdateMoney, this, &UIMainCity::UpdateGold);
}
