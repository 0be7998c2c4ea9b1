// One automatic tower of the defence yard. While it works it fires about once
// a second at a living enemy within 10 m (offline and on the host), wears out
// after a drawn number of shots and breaks; a player who stands in its
// repair zone long enough mends it. Every peer runs the repairs from the
// players' synchronised positions; shots and breaks reach the other peers
// through "net_DefTowerAttack" and "net_DefTowerBad".
#pragma once

#include <map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/network_id.h"

namespace eng {
class Collider;
class Image;
class Object;
class RectTransform;
class SpriteRenderer;
class Transform;
}  // namespace eng
class DefModelType;
class EnemyBase;
class TowerEffect;
class UIDefModelType;

class DefTower : public eng::Component {
 public:
  // Shots and reach of a tower.
  static constexpr float kReach = 10;
  static constexpr int kFirstShotsMin = 40;  // a new tower's draw starts here
  static constexpr int kRepairShotsMin = 30;
  static constexpr float kShotInterval = 1;

  struct LevelNumbers {
    int power;
    int timesMax;  // exclusive bound of the drawn shots
  };
  // Offline / network play, for the levels 0 (set-up) to 3.
  static LevelNumbers Numbers(int level, bool network);

  // `reportFaults` false keeps a fault of the shared template (a model
  // without its parts) from being reported again for every tower.
  void Init(UIDefModelType* m_UI, int a, DefModelType* de, bool reportFaults = true);
  void Lv1();
  void Lv2();
  void Lv3();

  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  void StartRepTower(DefTower* m_tower);
  void StopRepTower();
  // One physics step of a running repair.
  void RepTower();

  // A shot at the first enemy in reach; false when none is.
  bool AttackEnemy();
  // Living enemies within `dic` of the tower, in the physics engine's order.
  std::vector<EnemyBase*> FindEnemyToForward(float dic) const;

  void TowerBad();
  void TowerOK();
  void TowerAddTimes();
  void Huifu();

  // Host relays.
  void NetSendAttackEnemy(int netID);
  void NetSendTowerBad();
  void NetSendTowerOK();
  // Replays on the other peers.
  void NetAttackEnemy(EnemyBase& enemy);
  void NetTowerBad();
  void NetTowerOK();

  // The level the tower has taken, 0 to 3.
  int level() const { return level_; }

  // --- Template.
  std::vector<eng::Ref<eng::Object>> towers;  // the models for levels 0-1, 2 and 3
  eng::Ref<eng::SpriteRenderer> ui;
  eng::Ref<eng::Object> repEffect, okEffect, badEffect, rangeEffect;
  eng::Ref<TowerEffect> lineEffect;
  eng::Ref<eng::Object> hitEffet;

  // --- Run time.
  eng::Ref<eng::Collider> m_Collider;
  int Power = 0;
  bool isOK = true;
  int attackTimes = 0;
  int index = 0;
  eng::Ref<UIDefModelType> uiDef;
  eng::Ref<eng::Transform> startPos;
  eng::Ref<eng::Object> powerEffect;
  float time = 0;
  int timesMax = 0;
  eng::Ref<DefModelType> def;
  eng::Ref<DefTower> tower;
  eng::Ref<eng::Object> repUI;
  eng::Ref<eng::Image> repCD;
  eng::Ref<eng::RectTransform> repTowerUI;
  float repTime = 0;
  eng::Vector3 offect{0, 5, 0};
  std::map<eng::NetworkInstanceId, eng::Ref<eng::Collider>> netGamePlayerDic;

 private:
  void TakeLevel(int level);
  void ShowModel(int model);
  void Shoot(EnemyBase& target);
  void BreakLook(bool broken);
  void Break(int message);
  void PlaceRing();
  bool Network() const;
  bool Decides() const;  // offline or the host
  int level_ = 0;
  bool reportFaults_ = true;
};
