// The story mission's controller and HUD block: keeps the film enemies at the
// mission's limit, counts kills and opened crates, tests the objective and
// calls the level root's win.
//
// Files: ui_film_type.cpp (set-up, kills, wins), ui_film_type_crates.cpp
// (the crate ring, pick-up messages, the intro hint).
#pragma once

#include <vector>

#include "app/data/film_records.h"
#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/transform.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng
class EnemyFactoryManager;
class FilmEnv;
class PropFactoryManager;
class UILevel;

class UI_FilmType : public eng::Component {
 public:
  // Seconds a player stands in a crate's zone to open it.
  static constexpr float kOpenSeconds = 20;
  // Seconds without a live film enemy before the guard spawns one.
  static constexpr float kStallSeconds = 10;

  void Init(UILevel* ui);
  void SetEnemyFactoryManger(EnemyFactoryManager* factory);
  void SetPropManager(PropFactoryManager* factory);
  void StartUpdateEnemy();
  void ShowInfo();
  // A film crate's zone: the player entered (the 20 s opening starts) or left.
  void StartOpenSupply(const eng::Ref<eng::Object>& crate);
  void BreakOpening();
  // The message of a pick-up taken from a film crate.
  void UseProp(propType type, const eng::Ref<eng::Transform>& where);
  void VictoryFilm();
  void VictoryFilm2();
  void InitRole() {}

  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;

  bool isFinsh = false;  // the objective was reached

  eng::Ref<UILevel> uiLevel;
  FilmArgs filmArgs;
  eng::Ref<FilmEnv> filmEnv;
  eng::Ref<EnemyFactoryManager> enemyFactoryManger;
  std::vector<eng::Ref<eng::Object>> hideUI;  // template
  eng::Ref<eng::Object> filmType1, filmType2, filmType3, filmType4, filmType5;  // template
  int number = 0;
  eng::Ref<eng::Text> numberText;  // template
  int currectNumber = 0;
  int showNumber = 0;
  float errorTime = 0;
  eng::Ref<eng::Text> infoText;                 // template
  eng::Color startColor{1, 0.85f, 0.2f, 1};     // template
  eng::Color endColor{1, 1, 1, 1};              // template
  bool isSizeAni = false;
  int size = 40;
  int killNumber = 0;
  eng::Ref<eng::Object> supplyUI;  // template
  float supplyOpenTime = 0;
  eng::Ref<eng::Object> supply;
  eng::Ref<eng::RectTransform> supplyDef;  // template
  eng::Ref<eng::Image> supplyCdImage;      // template
  bool startOpen = false;
  eng::Vector3 offect{0, 5, 0};
  eng::Ref<eng::Text> openText;  // template
  int times = 0;
  eng::Ref<eng::Text> djs;         // template
  eng::Ref<eng::Text> targetText;  // template

 protected:
  // One film enemy through the spawner; tests count them here.
  virtual void CreatFilmEnemy();
  virtual void PlayUISound(int index);

 private:
  void eh_KillOneEneny();
  void eh_UpdateTime(int hour);
  void SpawnOne();
  void ShowCounter(int value);
  void PulseCounter();
  void StepOpening(float step);
  void FinishOpening();
  void TypeHint(const char* textId);
  eng::Sequence CountDown();
  std::string Who() const;

  bool listening_ = false;
  bool started_ = false;  // the first spawns ran: the stall guard watches
  bool noSpawnerLogged_ = false;
};
