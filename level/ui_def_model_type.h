// The tower-defence mode's controller and HUD panel: it builds the defence
// scene, counts down to each wave, starts the waves through the enemy
// spawner, pays gold per survived wave into the level's reward, offers a
// level-up after each survived wave (at most 18), shows the enemy-coming
// banner and the tower and supply messages, drives the ammo station's
// reload ring, and holds the defence values the level-up chooser improves.
// Every peer runs its own copy; the host alone counts live enemies.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"

namespace eng {
class Button;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace eng
class AutoMatBuyButton;
class DefModelType;
class DefSupply;
class EnemyFactoryManager;
class LevelOptions;

class UIDefModelType : public eng::Component {
 public:
  static constexpr int kFirstCountdown = 10;
  static constexpr int kSurvivedAt = 10;  // seconds left when a wave counts as survived
  static constexpr int kMaxLevelups = 18;
  static constexpr int kWaveKeys = 36;
  static constexpr int kCycleFrom = 32;  // wave keys cycle through 32..35 after the 36th wave
  static constexpr int kClearedCap = 30;
  static constexpr int kStartGold = 100;
  static constexpr float kRepTowerTime = 10;
  static constexpr float kGetAmmoAndSupplyTime = 15;
  static constexpr float kStationCoolDown = 15;

  // The length of wave n + 1 when n waves have started, before shortening.
  static int WaveLength(int n, bool network);
  // The gold per wave that wave n + 1 sets, or 0 when it keeps the last one.
  static int GoldFrom(int n);

  void Init();
  void SetEnemyFactoryManger(EnemyFactoryManager* enemyF) { enemyFactoryManger = enemyF; }
  void InitSupply(DefSupply* supply) { (void)supply; }
  int GetWave() const { return realWave; }
  int GetRewardGold() const { return goldNumber; }
  // The defence music up to 0.3 over 10 s, at the end of the intro.
  void OpenMisic();

  void FixedUpdate() override;
  void OnDestroy() override;

  void UpdateEmemy();
  void TextComplete1();
  void TextComplete2();
  void TextComplete3();
  void KillAllEnemy();
  void OpenReload(eng::Object* station);
  void CloseReload();

  void GetAmmoTimeLv1() { getAmmoAndSupplyTime = 13; }
  void GetAmmoTimeLv2() { getAmmoAndSupplyTime = 11; }
  void GetAmmoTimeLv3() { getAmmoAndSupplyTime = 9; }
  void TowerPowerLv1() { AddTowerLv(1); }
  void TowerPowerLv2() { AddTowerLv(2); }
  void TowerPowerLv3() { AddTowerLv(3); }
  void RepTowerTimeLv1() { repTowerTime = 9; }
  void RepTowerTimeLv2() { repTowerTime = 7; }
  void RepTowerTimeLv3() { repTowerTime = 6; }

  void ShowTowerMessage(int index);

  void eh_AddEnemy();
  void eh_KillOneEnemy();
  void ReturnTime();
  void NetSendKillAllEnemy();
  void NetSendReturnTime();
  void NetKillAllEnemy() { KillAllEnemy(); }
  void NetReturnTime();

  // --- Template.
  std::vector<eng::Ref<eng::Object>> hideUI;
  std::vector<eng::Ref<eng::Text>> texts;
  eng::Ref<eng::Text> timeText;
  eng::Ref<eng::Text> waveText;
  eng::Ref<eng::Button> ReturnTimeBtn;
  eng::Ref<eng::Object> reloadUI;
  eng::Ref<eng::RectTransform> ammoOpen;
  eng::Ref<eng::Image> reloadCdImage;
  eng::Color startColor{1, 0.2f, 0.2f, 1}, endColor{1, 0.2f, 0.2f, 0};
  eng::Color startColor2{1, 0.85f, 0.3f, 1}, endColor2{1, 0.85f, 0.3f, 0};
  eng::Ref<eng::Text> enemyCommingText;
  eng::Ref<AutoMatBuyButton> ambb;
  std::vector<eng::Ref<eng::Text>> towerTexts;
  std::vector<int> waveEnemy;
  eng::Ref<LevelOptions> levelOptions;
  eng::Ref<eng::Text> goldNumberText;
  eng::Ref<eng::Object> NetWaveText, NetWave;

  // --- Run time.
  eng::Ref<DefModelType> defType;
  EnemyFactoryManager* enemyFactoryManger = nullptr;
  int wave = 0;
  int waveTime = 0;
  float time = 0;
  int currectEnemy = 0;
  float reloadTime = 0;
  eng::Ref<eng::Object> ammo;
  bool startReload = false;
  eng::Vector3 offect{0, 5, 0};
  float repTowerTime = kRepTowerTime;
  float getAmmoAndSupplyTime = kGetAmmoAndSupplyTime;
  int lv = 0;
  std::string enemyComing, eTower, sTower, wTower, aTower, aSupply;
  int wavetemp = 0;
  int realWave = 0;
  int goldNumber = 0;
  int currectGold = kStartGold;

 private:
  void AddTowerLv(int a);
  void BuildScene();
  void FillFromLevelRoot();
  void CountSurvived();
  void ReloadRing();
  int WaveKey();
  eng::Sequence SpawnNetWave(int key);
  void SetLabel(const eng::Ref<eng::Text>& label, const std::string& value);
  bool countdownShown_ = false;  // timeText shown: the running wave was counted
  bool reloadShown_ = false;     // the reload ring is up
  bool listening_ = false;
  bool inited_ = false;
};
