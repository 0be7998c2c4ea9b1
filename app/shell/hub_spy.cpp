/*
 * Turns hub events, role damage and polled game state into log lines that a headless check can
 * read. Awake subscribes to the hub and the sound manager, and the handlers write their line as
 * the event arrives. Update covers what no handler reports: it compares the present values with
 * those of the last frame and logs the differences. State that needs no role is polled first; the
 * rest waits until a main role exists, which is also when the damage watcher is attached.
 * OnDestroy undoes the subscriptions and frees the watched role's callback. All output passes
 * through Line, which adds the frame number.
 */
#include "app/shell/hub_spy.h"

#include <cmath>
#include <cstdio>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/time.h"
#include "engine/input/input_module.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "enemies/enemy_base.h"
#include "hud/messag_info_params.h"
#include "hud/ui_level.h"
#include "level/enemy_mgr.h"

namespace {

// Looked up afresh at each use, because the main role may be absent or replaced between frames.
// Callers must test for null.
RoleBase* Role() { return FightingObjectsManager::Instance().TheMainRole.get(); }

// Counted in frames that have a main role: the barrel and effect scans run on the first such
// frame, then on the 30th after it, and so on. They walk the scene's objects, so running them each
// frame would cost far more.
constexpr int kScanFrames = 30;

// Four fixed decimals keep the lines comparable as text: 0.5 becomes "0.5000". snprintf cuts a
// longer result to the buffer instead of writing past it.
std::string Fixed(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", value);
  return buf;
}

}  // namespace

// Every listener pair is listed once, so adding and removing cannot drift.
#define HUB_SPY_EVENTS(X)                         \
  X(ev::InitWeaponUI_0o_1o, &HubSpy::eh_InitWeaponUI) \
  X(ev::UpdateShotCD, &HubSpy::eh_ShotCD)         \
  X(ev::FpsReload, &HubSpy::eh_FpsReload)         \
  X(ev::UI_HideReloadBtn, &HubSpy::eh_HideReloadBtn) \
  X(ev::UI_UpdateAmmo, &HubSpy::eh_UpdateAmmo)    \
  X(ev::UI_UpdateChangeWeaponAllUI, &HubSpy::eh_UpdateAllAmmo) \
  X(ev::ShowMessage_0o, &HubSpy::eh_Message)      \
  X(ev::UpdateDrinkNum_0i, &HubSpy::eh_Drink)     \
  X(ev::UpdateDrugNum_0i, &HubSpy::eh_Drug)       \
  X(ev::UpdateFoodNum_0i, &HubSpy::eh_Food)       \
  X(ev::UpdateGrenadeNum_0i, &HubSpy::eh_Grenade) \
  X(ev::AddBatteryNumber, &HubSpy::eh_Battery)    \
  X(ev::UpdateHp_0f, &HubSpy::eh_Hp)              \
  X(ev::UpdateVit_0f, &HubSpy::eh_Vit)            \
  X(ev::OpenHungerWaring, &HubSpy::eh_Hunger)     \
  X(ev::AmmoFull, &HubSpy::eh_AmmoFull)           \
  X(ev::DeadIng_0i, &HubSpy::eh_Dead)             \
  X(ev::ShowLevelup, &HubSpy::eh_Levelup)         \
  X(ev::AddKillNumber_0i, &HubSpy::eh_Kill)       \
  X(ev::ShakeCamera_0f_1f, &HubSpy::eh_Shake)     \
  X(ev::ChangeScene_0i, &HubSpy::eh_ChangeScene)

void HubSpy::Awake() {
  KvEventCenter& hub = KvEventCenter::Instance();
// Expands to one AddListener call for each pair in the list. A new event needs its pair there and
// a handler whose parameters fit, and OnDestroy then removes it without further change.
#define HUB_SPY_ADD(id, method) hub.AddListener(id, this, method);
  HUB_SPY_EVENTS(HUB_SPY_ADD)
#undef HUB_SPY_ADD
  AudioMgr::Instance().AddPlayedListener(AudioMgr::PlayedListener::Bind(this, &HubSpy::OnSound));
  // Written after the subscriptions, so a check that has seen this line knows that later events
  // are heard.
  Line("listening");
}

void HubSpy::OnDestroy() {
  // The role may outlive the spy, and its callback is bound to this object; left in place, the
  // next hit would call into a destroyed component.
  if (watched_) watched_->damageWatcher = {};
  KvEventCenter& hub = KvEventCenter::Instance();
#define HUB_SPY_REMOVE(id, method) hub.RemoveListener(id, this, method);
  HUB_SPY_EVENTS(HUB_SPY_REMOVE)
#undef HUB_SPY_REMOVE
  AudioMgr::Instance().RemovePlayedListener(AudioMgr::PlayedListener::Bind(this, &HubSpy::OnSound));
}

// Each line carries the rendered frame, so a check can time what follows what.
void HubSpy::Line(const std::string& text) {
  eng::Log::Info("HubSpy: " + std::to_string(eng::Time::frameCount()) + " " + text);
}

std::string HubSpy::Ammo() {
  RoleBase* role = Role();
  if (!role || !role->currectWeapon) return "(no weapon)";
  return role->currectWeapon->name() + " " + role->currectWeapon->AmmoString();
}

void HubSpy::eh_InitWeaponUI(eng::Ref<WeaponBase> first, eng::Ref<WeaponBase> second) {
  // An empty slot prints as "-", which keeps the number of fields the same.
  Line("InitWeaponUI_0o_1o " + (first ? first->name() : "-") + " " + (second ? second->name() : "-"));
}
void HubSpy::eh_ShotCD() { Line("UpdateShotCD " + Ammo()); }
void HubSpy::eh_FpsReload() { Line("FpsReload " + Ammo()); }
void HubSpy::eh_HideReloadBtn() { Line("UI_HideReloadBtn"); }
void HubSpy::eh_UpdateAmmo() { Line("UI_UpdateAmmo " + Ammo()); }
void HubSpy::eh_UpdateAllAmmo() { Line("UI_UpdateChangeWeaponAllUI " + Ammo()); }
void HubSpy::eh_Message(std::shared_ptr<MessagInfoParams> message) {
  Line("ShowMessage_0o " + (message ? message->txtId + message->temp : std::string("(none)")));
}
void HubSpy::eh_Drink(int n) { Line("UpdateDrinkNum_0i " + std::to_string(n)); }
void HubSpy::eh_Drug(int n) { Line("UpdateDrugNum_0i " + std::to_string(n)); }
void HubSpy::eh_Food(int n) { Line("UpdateFoodNum_0i " + std::to_string(n)); }
void HubSpy::eh_Grenade(int n) { Line("UpdateGrenadeNum_0i " + std::to_string(n)); }
void HubSpy::eh_Battery() {
  RoleBase* role = Role();
  // The event carries no count, so the number comes from the role as it stands when the event is
  // handled.
  Line("AddBatteryNumber " + (role ? std::to_string(role->BatteryNum) : std::string("-")));
}
void HubSpy::eh_Hp(float scale) {
  RoleBase* role = Role();
  // The event gives a scale; the role's own hp is added so that a check can compare whole numbers.
  Line("UpdateHp_0f " + Fixed(scale) + " hp " + (role ? std::to_string(role->currectHP) : std::string("-")));
}
void HubSpy::eh_Vit(float scale) {
  // Empty is a step of its own: the last tenth and no stamina differ.
  const int tenths = scale <= 0 ? -2 : static_cast<int>(std::floor(scale * 10 + 1e-4f));
  if (tenths == vitTenths_) return;
  vitTenths_ = tenths;
  Line("UpdateVit_0f " + Fixed(scale));
}
void HubSpy::eh_Hunger() { Line("OpenHungerWaring"); }
void HubSpy::eh_AmmoFull() { Line("AmmoFull"); }
void HubSpy::eh_Dead(int cause) { Line("DeadIng_0i " + std::to_string(cause)); }
void HubSpy::eh_Levelup() { Line("ShowLevelup"); }
void HubSpy::eh_Kill(int level) { Line("AddKillNumber_0i " + std::to_string(level)); }
void HubSpy::eh_ChangeScene(int stage) { Line("ChangeScene_0i " + std::to_string(stage)); }

void HubSpy::OnRoleDamage(int damage, std::string_view enemyName) {
  // The callback does not say which role was hit, so the hp is taken from the watched one. An
  // unnamed attacker prints as "-".
  const RoleBase* role = watched_.get();
  Line("role DoDamage " + (enemyName.empty() ? std::string("-") : std::string(enemyName)) + " " +
       std::to_string(damage) + " hp " + (role ? std::to_string(role->currectHP) : std::string("-")));
}

void HubSpy::WatchRole(RoleBase& role) {
  // Update calls this each frame, so the usual case ends here. When the main role has changed, the
  // old role's callback is cleared before the new one is bound; otherwise hits on both would be
  // logged as the new role's.
  if (watched_.get() == &role) return;
  if (watched_) watched_->damageWatcher = {};
  watched_ = &role;
  role.damageWatcher = decltype(role.damageWatcher)::Bind(this, &HubSpy::OnRoleDamage);
}

// A drag turns the view a little each frame: one line when it has come to
// rest, not one per frame.
void HubSpy::LogSettledView(const RoleBase& role) {
  const eng::Object* camera = engine().MainCamera();
  const float pitch = camera ? camera->transform().localEulerAngles().x : 0.0f;
  const float yaw = role.transform().eulerAngles().y;
  // Whole tenths of a degree absorb tiny jitter, and the remainder joins the ends of the circle:
  // 359.97 rounds to 3600 and becomes 0, the same as 0.02.
  const int now[2] = {static_cast<int>(std::lround(yaw * 10)) % 3600, static_cast<int>(std::lround(pitch * 10)) % 3600};
  // Settled means equal to the frame before. A turn that stops at yaw 45.26 is stored as 453 in
  // its last moving frame, matches in the next one, and is logged there as 45.3.
  const bool settled = now[0] == viewLastFrame_[0] && now[1] == viewLastFrame_[1];
  viewLastFrame_[0] = now[0];
  viewLastFrame_[1] = now[1];
  // A view at rest stays settled for many frames; comparing it with the last logged pair keeps it
  // to one line.
  if (!settled || (now[0] == viewLogged_[0] && now[1] == viewLogged_[1])) return;
  // Has to be read before the stored view is overwritten below, as the negative start value is
  // what marks the first settled view.
  const bool first = viewLogged_[0] < 0;
  viewLogged_[0] = now[0];
  viewLogged_[1] = now[1];
  if (first) return;  // the view the role starts with is no turn
  char buf[64];
  std::snprintf(buf, sizeof buf, "role view yaw %.1f pitch %.1f", now[0] / 10.0, now[1] / 10.0);
  Line(buf);
}

// The eyes are where the shots leave from: the main camera, or the role
// itself when there is none.
void HubSpy::LogTrace(const RoleBase& role) const {
  const eng::Object* camera = engine().MainCamera();
  const eng::Vector3 eye = camera ? camera->transform().position() : role.transform().position();
  char buf[128];
  std::snprintf(buf, sizeof buf, "trace eye %.3f %.3f yaw %.2f hp %d", eye.x, eye.z, role.transform().eulerAngles().y,
                role.currectHP);
  // The line grows in a string, so the number of enemies is not bound by the buffer, which holds
  // one entry at a time.
  std::string text = buf;
  for (const eng::Ref<EnemyBase>& enemy : EnemyMgr::Instance().enemyList) {
    // The list can hold references whose enemy is gone; they are left out.
    if (!enemy) continue;
    const eng::Vector3 at = enemy->transform().position();
    std::snprintf(buf, sizeof buf, " | %s %llu %.3f %.3f %d", enemy->GetMonsterArgs().Name.c_str(),
                  static_cast<unsigned long long>(enemy->object().creationId()), at.x, at.z, enemy->currectHp);
    text += buf;
  }
  Line(text);
}

// Whether the game holds the cursor (play) or gives it back (menus), on change.
void HubSpy::LogCursor() {
  // Held as a number so that the starting -1 differs from both states and the first frame logs one
  // of them.
  const int captured = engine().Module<eng::InputModule>().cursorCaptured() ? 1 : 0;
  if (captured != cursorCaptured_) {
    cursorCaptured_ = captured;
    Line(captured ? "cursor captured" : "cursor free");
  }
}

// What the role leaves in its fields and the store, on change.
void HubSpy::Update() {
  const int dead = RecorderCenter::Instance().GetInt("DeadNumber", 0);
  if (dead != deadNumber_) {
    // The first value read is taken over silently, as it comes from earlier runs; later changes
    // are logged.
    if (deadNumber_ >= 0) Line("stored DeadNumber " + std::to_string(dead));
    deadNumber_ = dead;
  }
  // The menus pause and slow the game: one line whenever the scale changes.
  const float scale = eng::Time::timeScale();
  if (scale != timeScale_) {
    timeScale_ = scale;
    char buf[32];
    std::snprintf(buf, sizeof buf, "time scale %g", static_cast<double>(scale));
    Line(buf);
  }
  // The level root's mask over the HUD (its menus show it), on change.
  const eng::Ref<UILevel> level = UILevel::instance();
  // With no level root or no mask the value is -1. That is stored but not logged, so the next
  // level's mask gets a line even if it has the same state as the last one's.
  const int mask = level && level->bigMask ? (level->bigMask->activeInHierarchy() ? 1 : 0) : -1;
  if (mask != mask_ && mask >= 0) Line(std::string("mask ") + (mask ? "shown" : "hidden"));
  mask_ = mask;
  const int gold = RecorderCenter::Instance().GetGold();
  if (gold != gold_) {
    gold_ = gold;
    Line("stored gold " + std::to_string(gold));
  }
  const bool started = DataCenter::Instance().m_GameArgs.isStart;
  // fightStarted_ begins as false, so no line appears until a fight first starts.
  if (started != fightStarted_) {
    fightStarted_ = started;
    Line(std::string("GameArgs.isStart ") + (started ? "true" : "false"));
  }
  LogCursor();
  RoleBase* role = Role();
  // The polling above also works in menus and between stages, where there is no role; what follows
  // reads the role or samples the fight.
  if (!role) return;
  WatchRole(*role);
  LogSettledView(*role);
  if (trace) LogTrace(*role);
  // Runs each frame, unlike the scans below, because a hit is found as the hp lost since the last
  // frame and sampling would merge separate hits.
  LogEnemyHits();
  // The scans of the scene are sampled: a blast or a put-away copy shows
  // within a fraction of a second.
  if (frames_++ % kScanFrames == 0) {
    LogBarrels();
    LogEffects();
  }
  if (role->moveType != moveType_) {
    moveType_ = role->moveType;
    Line("role moveType " + std::to_string(moveType_));
  }
  if (role->IsRun() != running_) {
    running_ = role->IsRun();
    Line(std::string("role IsRun ") + (running_ ? "true" : "false"));
  }
}
