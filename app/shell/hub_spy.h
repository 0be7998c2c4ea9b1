// A testing aid of --fight: logs, one line each, the events the player role
// and its weapons raise and what they leave behind ("HubSpy: <event> ..."),
// so that a script run headless can be checked line by line in the log.
// Per-step streams (stamina) are logged only when they change by a tenth.
#pragma once

#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"

struct MessagInfoParams;
class WeaponBase;

class HubSpy : public eng::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  static void Line(const std::string& text);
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
  void eh_Hp(float scale);
  void eh_Vit(float scale);
  void eh_Hunger();
  void eh_AmmoFull();
  void eh_Dead(int cause);

  int vitTenths_ = -1;
  int deadNumber_ = -1;
  int moveType_ = -1;
  bool running_ = false;
};
