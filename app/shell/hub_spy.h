// A testing aid of --fight: logs, one line each, the events the player role
// and its weapons raise and what they leave behind ("HubSpy: <event> ..."),
// so that a script run headless can be checked line by line in the log.
// Per-step streams (stamina) are logged only when they change by a tenth.
// Each hit the role takes is logged with its attacker's name (through the
// role's damageWatcher), and other testing aids log through Line. The
// role's view (its yaw, the main camera's pitch) is logged once it settles
// after a turn. With `trace` it logs each frame where the eyes and every
// live enemy stand ("trace eye X Z yaw Y hp H | NAME ID X Z HP | ..."; ID is
// the enemy object's creation number, the same in every run), from which a
// script's aims can be taken. The start of play (GameArgs.isStart, which
// the level clock sets when it starts) is logged on change, so that a check
// can time a mode's intro from the spy's first line, made in the set-up's
// frame. The time scale ("time scale S"), the level root's mask over the
// HUD ("mask shown" / "mask hidden"), the stored gold ("stored gold G") and
// whether the game holds the cursor ("cursor captured", "cursor free") are
// logged on change, from the spy's first frame on, and so is each stage
// change asked for ("ChangeScene_0i 3").
//
// What the weapon effects do is logged too: each camera shake, each enemy's
// loss of hp in a frame, each oil barrel's blast, and (every half second)
// how many copies of each effect pool are out; and each configured sound
// the sound manager starts, with where it plays.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

struct MessagInfoParams;
class RoleBase;
class WeaponBase;

class HubSpy : public eng::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // One spy line, with the rendered frame.
  static void Line(const std::string& text);

  bool trace = false;

 private:
  static std::string Ammo();
  void eh_InitWeaponUI(eng::Ref<WeaponBase> first, eng::Ref<WeaponBase> second);
  void eh_ShotCD();
  void eh_FpsReload();
  void eh_HideReloadBtn();
  void eh_UpdateAmmo();
  void eh_UpdateAllAmmo();
  void eh_Message(std::shared_ptr<MessagInfoParams> message);
  void eh_Drink(int n);
  void eh_Drug(int n);
  void eh_Food(int n);
  void eh_Grenade(int n);
  void eh_Battery();
  void eh_Hp(float scale);
  void eh_Vit(float scale);
  void eh_Hunger();
  void eh_AmmoFull();
  void eh_Dead(int cause);
  void eh_Levelup();
  void eh_Kill(int level);
  void eh_ChangeScene(int stage);
  void OnRoleDamage(int damage, std::string_view enemyName);
  void WatchRole(RoleBase& role);
  void LogSettledView(const RoleBase& role);
  void LogTrace(const RoleBase& role) const;
  void LogCursor();
  // What the weapon effects do (hub_spy_effects.cpp).
  void eh_Shake(float time, float strength, eng::Vector3 position);
  void OnSound(std::string_view audioId, const eng::Vector3& position);
  void LogEnemyHits();
  void LogBarrels();
  void LogEffects();

  int vitTenths_ = -1;
  int deadNumber_ = -1;
  float timeScale_ = -1;  // no scale seen yet
  int gold_ = -1;
  int mask_ = -1;  // the level root's mask: 1 shown, 0 hidden, -1 none
  int moveType_ = -1;
  bool running_ = false;
  bool fightStarted_ = false;
  int cursorCaptured_ = -1;
  eng::Ref<RoleBase> watched_;  // the role whose hits are logged
  // The view in tenths of a degree (yaw, pitch): last frame's and the last logged.
  int viewLastFrame_[2] = {-1, -1};
  int viewLogged_[2] = {-1, -1};
  std::map<std::uint64_t, int> enemyHp_;  // last frame's hp of each live enemy, by creation number
  std::map<std::uint64_t, bool> barrelsBlown_;             // by creation number
  std::map<std::string, int, std::less<>> effectsActive_;  // copies out, by pool name
  int frames_ = 0;
};
