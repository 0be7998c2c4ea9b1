/*
 * Turns stick events into a grenade throw. Moves reach Aim, which stores the axes and raises isUse
 * on the first push past the dead zone; from then on FixedUpdate re-places the marker at each
 * step, and the release ends in Launch or CancelGrenade. A throw and a cancel both start a
 * cool-down, which FixedUpdate counts down before it opens the stick again. The state is shared
 * through isUse (an aim is under way), isStart (a cool-down is running) and num (the last reported
 * grenade count).
 */
#include "hud/grenade_ui.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "effects/grenade.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/grenade_power.h"
#include "hud/local_role.h"
#include "hud/messag_info_params.h"

namespace {

// Tested per axis, not on the stick's length: (0.08, 0.08) stays inside although its length is
// about 0.11.
constexpr float kDeadZone = 0.1f;
// Distance at full deflection, applied to each axis by itself: a stick at (0.6, 0.8) puts the
// marker 9 to the right and 12 ahead, 15 away in all.
constexpr float kReach = 15.0f;
constexpr float kThrowLock = 3.0f;
constexpr float kCancelLock = 0.5f;
constexpr float kCancelMessageTime = 0.8f;
constexpr int kRefusedKind = 2;
constexpr const char* kAimTemplate = "Textures/UI/Prefabs/GrenadeAimUI";
const eng::Color kCancelRed{1, 0.19215687f, 0.19215687f, 1};

// Tolerates an empty reference and skips an object already in the wanted state, so callers can
// pass optional parts and repeat a state freely.
void SetActive(const eng::Ref<eng::Object>& go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

// netDie counts in a network game alone; in other games a set flag does not block a throw.
bool Down(const RoleBase& role) { return FightingNetworking::Instance().isUnet && role.netDie; }

const UserArgs& Args() { return DataCenter::Instance().m_UserArgs; }

}  // namespace

// Looks the component up on first need and caches it. The result is null when the object has no
// joystick, so callers check it.
eng::Joystick* GrenadeUI::Stick() {
  if (!grenadeJoystick) {
    if (auto* stick = object().GetComponent<eng::Joystick>()) grenadeJoystick = eng::Ref<eng::Joystick>(stick);
  }
  return grenadeJoystick.get();
}

void GrenadeUI::EnableStick(bool on) {
  if (eng::Joystick* stick = Stick(); stick && stick->enabled() != on) stick->SetEnabled(on);
}

// Reads the cached reference, because a const method cannot call Stick(). With no stick cached,
// the count and the cool-down alone decide.
bool GrenadeUI::open() const {
  const eng::Joystick* stick = grenadeJoystick.get();
  return num > 0 && !isStart && (!stick || stick->enabled());
}

// The events carry no axes; ReadyGrende reads them from the stick. Without a stick nothing is
// bound, but Aim can still be called directly.
void GrenadeUI::bindUIListener() {
  eng::Joystick* stick = Stick();
  if (!stick) return;
  stick->onTouchStart.AddListener(eng::UiEvent<>::Listener::Bind(this, &GrenadeUI::OnTouchStart));
  stick->onMoveStart.AddListener(eng::UiEvent<>::Listener::Bind(this, &GrenadeUI::OnMoveStart));
  stick->onMove.AddListener(eng::UiEvent<>::Listener::Bind(this, &GrenadeUI::ReadyGrende));
  stick->onTouchUp.AddListener(eng::UiEvent<>::Listener::Bind(this, &GrenadeUI::UseGrende));
}

void GrenadeUI::addEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::UpdateGrenadeNum_0i, this, &GrenadeUI::eh_SetNumber);
  hub.AddListener(ev::net_InstGrenade, this, &GrenadeUI::NetInstGrende);
}

// Must mirror addEventListener pair for pair, or the hub keeps a registration that names this
// object.
void GrenadeUI::removeEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::UpdateGrenadeNum_0i, this, &GrenadeUI::eh_SetNumber);
  hub.RemoveListener(ev::net_InstGrenade, this, &GrenadeUI::NetInstGrende);
}

// May run more than once: a marker that exists is kept and hidden again, not instantiated a second
// time.
void GrenadeUI::InitUI() {
  if (!aimUI) {
    if (auto tmpl = eng::LoadTemplate(kAimTemplate)) {
      aimUI = eng::Ref<eng::Object>(&eng::Instantiate(*tmpl));
    } else {
      eng::Log::Error(std::string("GrenadeUI: no aim marker template \"") + kAimTemplate +
                      "\"; the throws land unmarked");
    }
  }
  if (aimUI) {
    aimUI->SetActive(false);
    // The two children are found by name. SetCancel shows A for a normal aim and B for an armed
    // cancel, so B starts hidden.
    if (eng::Transform* a = aimUI->transform().Find("A")) aimA = eng::Ref<eng::Object>(&a->object());
    if (eng::Transform* b = aimUI->transform().Find("B")) aimB = eng::Ref<eng::Object>(&b->object());
    SetActive(aimB, false);
  }
  // Called for its side effect: the grenade is found or made now and not in the middle of the
  // first throw.
  SceneGrenade();
  if (RoleBase* role = LocalRole()) mainPlayerGo = eng::Ref<eng::Object>(&role->object());
}

// Clears the cool-down flag but leaves num and the stick's enabled state alone; eh_SetNumber sets
// those.
void GrenadeUI::Init() {
  isStart = false;
  SetActive(red, true);
  SetActive(gruy, false);
  if (auto power = grenade_power::ForLevel(Args().levelXmlName, Args().currectRole, 0)) prower = *power;
  isCancel = false;
}

// The perk levels replace prower and do not add to it, so the last call that finds a value decides
// the power.
void GrenadeUI::LV1() {
  if (auto power = grenade_power::ForLevel(Args().levelXmlName, Args().currectRole, 1)) prower = *power;
}
void GrenadeUI::LV2() {
  if (auto power = grenade_power::ForLevel(Args().levelXmlName, Args().currectRole, 2)) prower = *power;
}
void GrenadeUI::LV3() {
  if (auto power = grenade_power::ForLevel(Args().levelXmlName, Args().currectRole, 3)) prower = *power;
}
// ForFilm returns a plain int, so unlike the perk levels this has no case that keeps the old
// power.
void GrenadeUI::LVFilm(int filmIndex) { prower = grenade_power::ForFilm(filmIndex, Args().currectRole); }

// n is the new total, not a change.
void GrenadeUI::eh_SetNumber(int n) {
  if (n != 0) {
    SetActive(red, true);
    SetActive(gruy, false);
    // During a cool-down the stick stays shut; FixedUpdate opens it at the end, using the num
    // stored below.
    if (!isStart) EnableStick(true);
    if (grenadeNumber) grenadeNumber->color = eng::Color::White();
  } else {
    SetActive(gruy, true);
    SetActive(red, false);
    EnableStick(false);
    if (grenadeNumber) grenadeNumber->color = customRed;
  }
  if (grenadeNumber) grenadeNumber->SetText(std::to_string(n));
  num = n;
}

// The stick closed, the aim put away and the role's grenade stopped.
void GrenadeUI::StopAiming() {
  // Leaves the stick disabled, so the caller's path must reopen it: CancelGrenade through its
  // cool-down, CloseJoyStick through a later OpenJoyStaick.
  EnableStick(false);
  SetActive(aimUI, false);
  if (FanWei) SetActive(eng::Ref<eng::Object>(&FanWei->object()), false);
  if (RoleBase* role = LocalRole()) role->StopGrenade();
  isUse = false;
  SetActive(NoGrende, false);
}

// Ends an aim with no throw, message or cool-down. With no aim under way it does nothing.
void GrenadeUI::CloseJoyStick() {
  if (isUse) StopAiming();
}

void GrenadeUI::OpenJoyStaick() {
  if (num > 0) EnableStick(true);
}

// Records the choice and recolours the aim; nothing is cancelled until UseGrende reads isCancel at
// the release, so leaving the zone first restores the throw.
void GrenadeUI::SetCancel(bool cancel) {
  isCancel = cancel;
  if (FanWei) FanWei->color = cancel ? kCancelRed : eng::Color::White();
  SetActive(aimB, cancel);
  SetActive(aimA, !cancel);
}

void GrenadeUI::OnTouchStart() {
  if (RoleBase* role = LocalRole()) FightingObjectsManager::Instance().GrenadeStartRotate = role->transform().rotation();
}

void GrenadeUI::OnMoveStart() {
  RoleBase* role = LocalRole();
  if (!role) return;
  FightingObjectsManager& fight = FightingObjectsManager::Instance();
  const eng::Transform& t = role->transform();
  // Overwrites the rotation from OnTouchStart, since the role may have turned between the touch
  // and the first move.
  fight.GrenadeStartRotate = t.rotation();
  fight.GrenadeMoveLastForward = t.forward();
  fight.GrenadeMoveLastRight = t.right();
}

void GrenadeUI::ReadyGrende() {
  if (eng::Joystick* stick = Stick()) Aim(stick->axes());
}

void GrenadeUI::Aim(eng::Vector2 axes) {
  // A NaN axis would pass the dead-zone test below, because comparisons with NaN are false, and
  // would put the marker at a NaN position.
  if (!std::isfinite(axes.x) || !std::isfinite(axes.y)) return;
  // Stored before the dead-zone test, so an aim under way still follows a stick drawn back to the
  // centre: at (0.05, 0) FixedUpdate places the marker 0.75 to the right.
  grenadeAD = axes.x;
  grenadeWS = axes.y;
  if (std::fabs(grenadeAD) <= kDeadZone && std::fabs(grenadeWS) <= kDeadZone) return;
  RoleBase* role = LocalRole();
  if (!role) return;
  // Runs once per aim; later moves skip it until a throw or a cancel clears isUse.
  if (!isUse) {
    role->ReadyGrenade();
    if (FanWei) {
      FanWei->color = eng::Color::White();
      SetActive(eng::Ref<eng::Object>(&FanWei->object()), true);
    }
    SetActive(aimUI, true);
    isUse = true;
    SetActive(NoGrende, true);
    // A cancel flag left from before this aim must not cancel its release.
    isCancel = false;
  }
  role->IsPlayerReloadAnimator();
  PlaceMarker();
}

// Combines the stored axes with the role's current pose. Axes (-0.4, -0.6) give 6 to the left and,
// through fabs, 9 ahead.
void GrenadeUI::PlaceMarker() {
  RoleBase* role = LocalRole();
  if (!role || !aimUI) return;
  const eng::Transform& t = role->transform();
  aimUI->transform().SetPosition(t.position() + t.forward() * (std::fabs(grenadeWS) * kReach) +
                                 t.right() * (grenadeAD * kReach));
}

void GrenadeUI::UseGrende() {
  RoleBase* role = LocalRole();
  // Checked before isUse, so a downed role's release is answered with the cancel message even when
  // no aim had begun.
  if ((role && Down(*role)) || isCancel) {
    CancelGrenade();
    return;
  }
  // A stick let go because the window lost the focus was never released by
  // the player: the aim is put away, nothing is thrown.
  if (const eng::Joystick* stick = Stick(); stick && stick->releaseCanceled()) {
    if (isUse) CancelGrenade();
    return;
  }
  // A tap that stayed inside the dead zone ends here.
  if (!isUse || !role) return;
  // Without a marker the throw still goes where the marker would stand.
  const eng::Transform& t = role->transform();
  // The fallback repeats PlaceMarker's formula; change both together.
  const eng::Vector3 target = aimUI ? aimUI->transform().position()
                                    : t.position() + t.forward() * (std::fabs(grenadeWS) * kReach) +
                                          t.right() * (grenadeAD * kReach);
  // Launch starts the scene's grenade and does nothing if there is none; the role's own UseGrenade
  // still runs in that case.
  Launch(eng::Ref<eng::Object>(&role->object()), target, prower);
  role->UseGrenade(target, prower);
  SetActive(aimUI, false);
  SetActive(NoGrende, false);
  if (FanWei) SetActive(eng::Ref<eng::Object>(&FanWei->object()), false);
  if (aimUI) aimUI->transform().SetLocalPosition({0, 0, 0});
  StartCoolDown(kThrowLock);
  // Stays after UseGrenade: a count event sent from inside that call would find isStart still
  // false and enable the stick.
  EnableStick(false);
  isUse = false;
}

void GrenadeUI::CancelGrenade() {
  StopAiming();
  KvEventCenter::Instance().SendEvent(
      ev::ShowMessage_0o, std::make_shared<MessagInfoParams>(eng::Ref<eng::Transform>(), "CancelThrow", "",
                                                             kCancelMessageTime, eng::Color::White(), kRefusedKind));
  // Needed after StopAiming, because the end of this cool-down is what reopens the stick.
  StartCoolDown(kCancelLock);
  // Returns the marker to its normal look for the next aim; Aim resets FanWei's colour itself.
  SetActive(aimB, false);
  SetActive(aimA, true);
  isCancel = false;
}

// Replaces a running cool-down instead of adding to it.
void GrenadeUI::StartCoolDown(float seconds) {
  cdTime = seconds;
  time = 0;
  isStart = true;
  if (cDImage) cDImage->SetFillAmount(1);
}

void GrenadeUI::FixedUpdate() {
  // The stick sends no move while it is held still, so the marker is re-placed here to follow a
  // role that walks or turns.
  if (isUse) PlaceMarker();
  if (!isStart) return;
  time += eng::Time::deltaTime();
  // The fill falls from 1 to 0: 1.2 s into a 3 s lock it is 0.6. A zero cdTime would divide by
  // zero, so it gives 0.
  if (cDImage) cDImage->SetFillAmount(cdTime > 0 ? (cdTime - time) / cdTime : 0.0f);
  if (time < cdTime) return;
  if (cDImage) cDImage->SetFillAmount(0);
  if (num > 0) EnableStick(true);
  time = 0;
  isStart = false;
}

// The power comes with the event, not from this device's prower, and the local stick and cool-down
// are left untouched.
void GrenadeUI::NetInstGrende(eng::Ref<eng::Object> thrower, eng::Vector3 target, int power) {
  if (!thrower || !std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
    eng::Log::Error("GrenadeUI: a replayed throw with " +
                    std::string(thrower ? "a target that is not a finite point" : "no thrower") + " is ignored");
    return;
  }
  Launch(std::move(thrower), target, power);
}

// The scene's one grenade: found, or made (hidden) from its template the
// first time it is wanted; a missing template is reported once, not sought
// again.
Grenade* GrenadeUI::SceneGrenade() {
  if (boomEffect || grenadeSought_) return boomEffect.get();
  grenadeSought_ = true;
  Grenade* grenade = engine().FindObjectOfType<Grenade>();
  // A grenade found in the scene keeps its active state; one made here is hidden until Launch.
  if (!grenade && (grenade = Grenade::Make(std::string(Consts::P_PropEffect) + "Grenade"))) {
    grenade->object().SetActive(false);
  }
  if (grenade) boomEffect = eng::Ref<Grenade>(grenade);
  return grenade;
}

// Local and replayed throws share the one grenade object, so a later launch calls StartBoom on the
// same instance.
void GrenadeUI::Launch(eng::Ref<eng::Object> thrower, eng::Vector3 target, int power) {
  Grenade* grenade = SceneGrenade();
  if (!grenade) return;
  grenade->object().SetActive(true);
  grenade->StartBoom(std::move(thrower), target, power);
}

void NoGrenade::Look(bool armed) {
  if (!bg) return;
  const float side = armed ? 150.0f : 70.0f;
  if (auto* rect = bg->object().GetComponent<eng::RectTransform>()) rect->sizeDelta = {side, side};
  bg->color = armed ? kCancelRed : eng::Color::White();
}

// Aim activates the zone at the start of an aim, so it opens small and white even if the last aim
// ended over it.
void NoGrenade::OnEnable() { Look(false); }

// Arms the flag that UseGrende reads at the release; the zone itself cancels nothing.
void NoGrenade::OnPointerEnter(const eng::PointerEventData&) {
  if (greande) greande->SetCancel(true);
  Look(true);
}

void NoGrenade::OnPointerExit(const eng::PointerEventData&) {
  if (greande) greande->SetCancel(false);
  Look(false);
}
