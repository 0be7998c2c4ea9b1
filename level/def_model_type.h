// The root of the defence scene ("Environment/DefModel" offline,
// "Environment/Net2004DefModel" in network play; tagged "T_DefMode"): the
// ammo station, the supply crate (offline) or crates (network play), and a
// tower at each of its tower points, tower i under point i. It plays the
// towers' 3D sounds and receives the host's tower and crate relays on the
// other peers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

class DefAmmo;
class DefSupply;
class DefTower;
class EaxManager;
class UIDefModelType;

class DefModelType : public eng::Component {
 public:
  static constexpr int kMinTowerPoints = 3;
  static constexpr float kHearing = 20;  // tower sounds farther from the player stay silent

  // The defence scene of the running level (the object tagged "T_DefMode"), or none.
  static DefModelType* Find();

  void Init(UIDefModelType* ui1);
  void SetWave(int a) { wave = a; }
  void StartWave();
  void AddTowerLv(int a);
  // The cleared-wave bonus: +10 shots for every working tower with at most 9
  // left, then +30 for one of the towers drawn among those there are.
  void AddTowerTimes();
  // 0 break, 1 shot, 2 hit; heard only with the sound option on and within
  // 20 m of the local player.
  void PlaySound(int a, const eng::Transform& pos);

  // The tower under the tower point named `pointName`; none (logged) for a
  // name that is not one path segment or names no tower.
  DefTower* TowerAt(std::string_view pointName, const char* relay);
  // Replays of the host's relays on the other peers. A bad name, index,
  // kind or id is logged and dropped.
  void NetTowerAttack(int enemyNetId, const std::string& pointName);
  void NetTowerBad(const std::string& pointName);
  void NetTowerOK(const std::string& pointName);
  void NetOpenSupply(int crateIndex);
  void NetInstProp(int crateIndex, int netPropType, int netPropID, const eng::Vector3& pos);

  // --- Template.
  eng::Ref<DefAmmo> ammo;
  eng::Ref<DefSupply> supply;
  std::vector<eng::Ref<DefSupply>> supplyList;
  std::vector<eng::Ref<eng::Transform>> towerPoint;

  // --- Run time.
  eng::Ref<UIDefModelType> uidef;
  int wave = 0;
  std::vector<eng::Ref<DefTower>> towers;
  eng::Ref<EaxManager> eax;
  eng::Ref<eng::AudioSource> towerBreakS;
  eng::Ref<eng::Transform> player;
  std::vector<eng::Ref<eng::AudioSource>> TowerAttackS, TowerHitS;

 private:
  void MakeTowers(UIDefModelType* ui1);
  void MakeSounds();
  DefSupply* CrateAt(int crateIndex, const char* relay);
  eng::Ref<eng::AudioSource> MakeSound(const std::string& id);
};
