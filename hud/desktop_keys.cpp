/*
 * Reads keyboard and mouse each frame and turns them into calls on the HUD's own widgets. Update
 * first finds the level and decides whether play runs, then sets the cursor capture, on which
 * looking and mouse fire depend, and only then handles the separate controls. Controls that are
 * held keep a flag from press to release, so a release is passed on only for a press that was made
 * here. On other than the three desktop platforms Update does nothing.
 */
#include "hud/desktop_keys.h"

#include <cmath>

#include "actors/flashligh.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_module.h"
#include "engine/input/key_names.h"
#include "engine/platform/device.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/change_weapon_ui.h"
#include "hud/drink_ui.h"
#include "hud/drug_and_food_ui.h"
#include "hud/grenade_ui.h"
#include "hud/min_map.h"
#include "hud/run_walk_ui.h"
#include "hud/screen_drag_area.h"
#include "hud/shop_ui.h"
#include "hud/shot_ui.h"
#include "hud/ui_level.h"
#include "level/auto_mat_buy_button.h"

namespace {

bool Desktop(eng::Engine& e) {
  switch (e.device().platform()) {
    case eng::RuntimePlatform::LinuxPlayer:
    case eng::RuntimePlatform::WindowsPlayer:
    case eng::RuntimePlatform::OSXPlayer:
      return true;
    default:
      return false;
  }
}

// The hit is often a child of the button, such as its label, so the walk goes up through the
// parents until it meets the target or runs out.
bool Within(const eng::Object* hit, const eng::Object& target) {
  for (const eng::Object* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
    if (o == &target) return true;
  }
  return false;
}

// The level root's widget, or the scene's one when the root names none.
template <class T>
T* Widget(const eng::Ref<T>& fromLevel) {
  if (fromLevel) return fromLevel.get();
  // This searches the scene anew on each call and may find nothing, so callers test the result for
  // null.
  return eng::Engine::Current().FindObjectOfType<T>();
}

eng::InputModule& Input() { return eng::Engine::Current().Module<eng::InputModule>(); }

// The level root's drug or food button, or the one of the HUD under it.
DrugAndFoodUI* DrugOrFood(UILevel& level, bool drug) {
  if (const eng::Ref<DrugAndFoodUI>& set = drug ? level.drugUI1 : level.foodUI1) return set.get();
  for (DrugAndFoodUI* button : level.object().GetComponentsInChildren<DrugAndFoodUI>(true)) {
    if (button->IsDrug == drug) return button;
  }
  return nullptr;
}

// What a press on the small map hits: the block's root spans the whole
// canvas, so its centre is covered by whatever lies in the middle.
const eng::Object& SmallMap(const MinMap& map) {
  if (map.smallMap) return *map.smallMap;
  if (map.uiMinMap) return map.uiMinMap->object();
  return map.object();
}

void PressIfPressable(const eng::Ref<eng::Button>& button) {
  if (button && DesktopKeys::Pressable(button->object())) button->Press();
}

}  // namespace

bool DesktopKeys::Pressable(const eng::Object& target) {
  if (!target.activeInHierarchy()) return false;
  // An object without a Selectable has no enabled state to check; being shown and uncovered is
  // enough for it.
  if (const auto* control = target.GetComponent<eng::Selectable>()) {
    if (!control->enabled() || !control->IsInteractable()) return false;
  }
  const auto* rect = target.GetComponent<eng::RectTransform>();
  if (!rect) return true;
  eng::UiSystem& ui = eng::Engine::Current().Module<eng::UiSystem>();
  // Layout runs first so that the rectangle read next matches changes made earlier in this frame.
  ui.Layout();
  const eng::Rect r = rect->screenRect();
  // Only the centre is tested: a button at x 100 with width 40 is probed at x 120, so a cover over
  // its edge alone does not block it.
  const eng::Object* hit = ui.Raycast({r.x + r.width / 2, r.y + r.height / 2});
  return Within(hit, target);
}

void DesktopKeys::Start() {
  // Names are turned into keys once, here; changing a name field later has no effect.
  run_ = eng::KeyFromName(runKey);
  reload_ = eng::KeyFromName(reloadKey);
  switch_ = eng::KeyFromName(switchKey);
  grenade_ = eng::KeyFromName(grenadeKey);
  drink_ = eng::KeyFromName(drinkKey);
  drug_ = eng::KeyFromName(drugKey);
  food_ = eng::KeyFromName(foodKey);
  flashlight_ = eng::KeyFromName(flashlightKey);
  map_ = eng::KeyFromName(mapKey);
  buy_ = eng::KeyFromName(buyKey);
  pause_ = eng::KeyFromName(pauseKey);
  fire_ = eng::KeyFromName(fireKey);
}

// A key left at None is never asked for, so an action without a key stays silent.
bool DesktopKeys::Down(eng::Key key) const { return key != eng::Key::None && Input().GetKeyDown(key); }
bool DesktopKeys::Up(eng::Key key) const { return key != eng::Key::None && Input().GetKeyUp(key); }

ShotUI* DesktopKeys::shot() const { return level_ ? Widget(level_->shotUI) : nullptr; }

bool DesktopKeys::PlayRuns(const UILevel& level) const {
  // A stopped clock, with time scale 0, counts as not playing, which frees the cursor during a
  // pause.
  if (!level.TheMainPlayer || !(eng::Time::timeScale() > 0)) return false;
  if (level.bigMask && level.bigMask->activeInHierarchy()) return false;
  if (level.minMap && level.minMap->bigMapOpen()) return false;
  for (const eng::Ref<eng::Button>& close : closeButtons) {
    if (close && close->object().activeInHierarchy()) return false;
  }
  return lookArea_ && lookArea_->object().activeInHierarchy();
}

void DesktopKeys::Update() {
  if (!Desktop(engine())) return;
  level_ = UILevel::instance();
  UILevel* level = level_.get();
  if (!level) {
    LetGo();
    return;
  }
  // The search repeats each frame until an area is found; without one PlayRuns stays false and the
  // cursor is not captured.
  if (!lookArea_) {
    if (auto* area = engine().FindObjectOfType<ScreenDragArea>()) lookArea_ = eng::Ref<ScreenDragArea>(area);
  }
  const bool play = PlayRuns(*level);
  // Capture comes before Look and Fire because both read capturing_: in the frame play stops, the
  // drag and the mouse fire have already ended when they run.
  Capture(captureCursor && play);
  Look();
  Fire();
  Run();
  Grenade(play);
  Buttons(*level);
  Escape();
}

void DesktopKeys::Capture(bool on) {
  // Acting on changes alone keeps the end-of-drag and release calls below from repeating every
  // frame.
  if (on == capturing_) return;
  capturing_ = on;
  Input().SetCursorCaptured(on);
  if (on) return;
  // Freed for the menus: whatever the captured cursor held lets go.
  if (looking_) {
    looking_ = false;
    // The end event carries no motion, otherwise the last drag's delta would go out a second time.
    look_.delta = {0, 0};
    KvEventCenter::Instance().SendEvent(ev::ScreenDrag_OnEndDrag, &look_);
  }
  if (mouseFiring_) {
    mouseFiring_ = false;
    if (ShotUI* s = shot()) s->onShotPressUp();
  }
}

// Captured motion takes the road of a drag on the look area.
void DesktopKeys::Look() {
  if (!capturing_) return;
  const eng::Vector2 delta = Input().mouseDelta();
  if (delta.x == 0 && delta.y == 0) return;
  KvEventCenter& hub = KvEventCenter::Instance();
  look_.pointerId = eng::kMousePointerId;
  look_.delta = delta;
  look_.position = Input().mousePosition();
  look_.dragging = true;
  // The begin event waits for the first real motion and is followed by a drag event in the same
  // frame, so that motion is not lost.
  if (!looking_) {
    looking_ = true;
    hub.SendEvent(ev::ScreenDrag_OnBeginDrag, &look_);
  }
  hub.SendEvent(ev::ScreenDrag_OnDrag, &look_);
}

void DesktopKeys::Fire() {
  ShotUI* s = nullptr;
  const bool leftDown = capturing_ && Input().GetMouseButtonDown(eng::MouseButton::Left);
  // The widget is looked up only on a press, which spares a possible scene search in every other
  // frame.
  if (leftDown || Down(fire_)) s = shot();
  // A key's press is its tap too: it fires at once when the interval allows,
  // as a finger's press fires in the physics step of its own frame.
  if (leftDown && s && Pressable(s->object())) {
    mouseFiring_ = true;
    s->onShotPressDown();
    s->onShotClick();
  }
  if (Down(fire_) && s && Pressable(s->object())) {
    keyFiring_ = true;
    s->onShotPressDown();
    s->onShotClick();
  }
  const bool mouseUp = mouseFiring_ && !Input().GetMouseButton(eng::MouseButton::Left);
  // A key that is simply no longer held counts as released too, so a missed release event cannot
  // leave the fire button down.
  const bool keyUp = keyFiring_ && (Up(fire_) || !Input().GetKey(fire_));
  if (!mouseUp && !keyUp) return;
  if (mouseUp) mouseFiring_ = false;
  if (keyUp) keyFiring_ = false;
  // With the left button and Space both held, letting go of Space only clears its flag; the
  // release is sent when the left button goes up as well.
  if (mouseFiring_ || keyFiring_) return;  // the other still holds it
  if (ShotUI* held = shot()) held->onShotPressUp();
}

void DesktopKeys::Run() {
  RunWalkUI* run = nullptr;
  if (Down(run_) && (run = Widget(level_->runwalk)) && Pressable(run->object())) {
    running_ = true;
    run->Press();
  }
  // The release skips the Pressable test: a run button that got covered meanwhile must still be
  // let go.
  if (running_ && !Input().GetKey(run_)) {
    running_ = false;
    if ((run = Widget(level_->runwalk))) run->Release();
  }
}

void DesktopKeys::Grenade(bool play) {
  GrenadeUI* grenade = Widget(level_->grenadeUI);
  if (!grenade) return;
  if (keyAiming_ && !play) {
    // A panel, mask or the big map came up over the aim: G's release must
    // not throw under it.
    keyAiming_ = false;
    // The aim may have ended by another road already, so it is cancelled only while still open.
    if (grenade->aiming()) grenade->CancelGrenade();
    return;
  }
  if (Down(grenade_) && grenade->open() && !grenade->aiming() && Pressable(grenade->object())) {
    keyAiming_ = true;
    grenade->OnTouchStart();
    grenade->OnMoveStart();
  }
  // This tests the widget's own state, not keyAiming_, so it also cancels an aim that the key did
  // not begin. It stands before the release check, so cancelling wins when both happen in one
  // frame.
  if (Input().GetMouseButtonDown(eng::MouseButton::Right) && grenade->aiming()) {
    keyAiming_ = false;
    grenade->CancelGrenade();
    return;
  }
  if (!keyAiming_) return;
  // Must precede the next test: a key that reads as up because focus was lost would otherwise
  // throw the grenade.
  if (Input().focusLost()) {  // G was never let go by the player
    keyAiming_ = false;
    grenade->CancelGrenade();
    return;
  }
  if (!Input().GetKey(grenade_)) {
    keyAiming_ = false;
    grenade->UseGrende();
    return;
  }
  // The same straight-ahead direction is sent in every frame the key stays down, including the one
  // that began the aim.
  grenade->Aim({0, 1});
}

void DesktopKeys::Buttons(UILevel& level) {
  if (Down(reload_)) {
    if (ChangeWeaponUI* slots = Widget(level.changeWeapon)) PressIfPressable(slots->reloadBtn);
  }
  // Any wheel movement in a frame makes one switch, whatever its direction or size: 3 and -1 do
  // the same.
  if (Down(switch_) || Input().scrollDelta().y != 0) {
    if (ChangeWeaponUI* slots = Widget(level.changeWeapon); slots && slots->canSwitch()) {
      if (slots->btn) {
        PressIfPressable(slots->btn);
      } else {
        slots->ChangeWeapon();
      }
    }
  }
  // Drink, drug and food share this path: the named button is pressed if there is one, else the
  // widget is tapped directly, under the same Pressable test.
  auto consumable = [](ConsumableButton* button) {
    if (!button || !button->ready()) return;
    if (button->btn) {
      PressIfPressable(button->btn);
    } else if (Pressable(button->object())) {
      button->Tap();
    }
  };
  if (Down(drink_)) consumable(Widget(level.drinkUI));
  if (Down(drug_)) consumable(DrugOrFood(level, true));
  if (Down(food_)) consumable(DrugOrFood(level, false));
  if (Down(flashlight_)) {
    if (Flashligh* light = Widget(level.flashlight); light && Pressable(light->object())) light->OnLightClick();
  }
  if (Down(map_) && level.minMap) {
    // Closing needs no Pressable test, since the open big map may cover the small one; opening
    // does.
    if (level.minMap->bigMapOpen() || Pressable(SmallMap(*level.minMap))) level.minMap->OpenOrCloseBigMap();
  }
  if (Down(buy_)) {
    if (AutoMatBuyButton* buy = Widget(level.ambb)) PressIfPressable(buy->buyBtn);
  }
}

// In a panel Esc presses its close button; in play it pauses.
void DesktopKeys::Escape() {
  if (!Down(pause_)) return;
  // The shop has windows of its own: Esc cancels its open confirmation, else
  // leaves it. A level-up chooser over the shop waits for its pick.
  if (level_ && level_->shop && level_->shop->open() && !level_->menus().IsOpen(MenuScreen::LevelUp)) {
    level_->shop->OnEscape();
    return;
  }
  if (level_ && level_->minMap && level_->minMap->bigMapOpen()) {
    level_->minMap->CloseBigMap();
    return;
  }
  // The list has no order, so Pressable chooses: a close button covered at its centre by another
  // panel fails and the search goes on. One press closes one panel.
  for (const eng::Ref<eng::Button>& close : closeButtons) {
    if (close && Pressable(close->object())) {
      close->Press();
      return;
    }
  }
  if (pauseButton) {
    PressIfPressable(pauseButton);
  } else if (level_ && !(level_->bigMask && level_->bigMask->activeInHierarchy())) {
    // No pause button named: the operation it would press, unless masked.
    level_->PashAndOptionOnClick();
  }
}

void DesktopKeys::LetGo() {
  Capture(false);
  // Only the flags are cleared here; a caller that wants the run button released must do so first,
  // as OnDisable does.
  keyFiring_ = running_ = keyAiming_ = false;
}

void DesktopKeys::OnDisable() {
  if (running_ && level_) {
    if (RunWalkUI* run = Widget(level_->runwalk)) run->Release();
  }
  if ((keyFiring_ || mouseFiring_) && level_) {
    if (ShotUI* s = shot()) s->onShotPressUp();
  }
  // Cleared before LetGo, whose Capture would otherwise send the fire button a second release.
  mouseFiring_ = false;
  LetGo();
}
