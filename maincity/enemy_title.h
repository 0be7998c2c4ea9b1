// The bestiary: every monster of the monster list as an entry, its model on a
// turning stand in the main city, how often the player killed it and was
// killed by it, its score, and once killed its name, home level, type and
// health, attack and speed bars. Nothing is written; the kill counters are
// read when the entries are built and whenever an entry opens.
#pragma once

#include <string>
#include <vector>

#include "app/data/monster_records.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
class RectTransform;
class Scrollbar;
class Text;
class Transform;
}  // namespace eng
class EnemyBase;
class ShowImage;
class EnemyToggle;
class ObjectRotate;
class UIMainCity;

class EnemyTitle : public eng::Component {
 public:
  static constexpr float kEntryPitch = 155;  // list height per monster
  static constexpr float kContentWidth = 3.2f;

  void Init(UIMainCity* view);
  void Open();
  void Close();
  void InitText();
  void SetCurrect(EnemyToggle* entry, int position);
  void UpdateEnemyInfo(const MonsterArgs& m);
  void ClosePT();
  void PlaySound(int index);
  // The "Back" button: the hub closes the panel.
  void Back();

  // The score of a kill by monster level (1 to 9; 0 otherwise) and the
  // bars' levels (1 to 10).
  static int GetScore(int level);
  static int HpLv(int hp);
  static int AttackLv(int value);
  static int SpeedLv(int value);
  // A speed rounded to the nearest whole number, halves to the even one.
  static int RoundHalfEven(float value);

  std::vector<eng::Ref<eng::Text>> texts;
  eng::Ref<eng::Object> onGo, noGo;
  eng::Ref<eng::Text> killNumText, killYouNumber, score, enemyName, enemyType, address;
  eng::Ref<ShowImage> hpLV, powerLV, speedLV;
  eng::Ref<eng::RectTransform> enemyGround;
  eng::Ref<eng::Scrollbar> sb;

  UIMainCity* uiMain = nullptr;
  // The stand and its light: the objects tagged "T_MainCityEnemyPoint" and
  // "T_MainCityEnemyLight" unless set before Init.
  eng::Ref<eng::Transform> point;
  eng::Ref<ObjectRotate> ort;
  eng::Ref<eng::Object> lightEnemy;
  std::vector<eng::Ref<EnemyBase>> enemys;
  std::vector<eng::Ref<EnemyToggle>> enemybtns;
  eng::Ref<EnemyToggle> currectToggle;
  int currectIndex = 0;
  std::string langue;

 private:
  void ShowModel(int position, bool shown);
  void AddMonster(const std::string& id);
};
