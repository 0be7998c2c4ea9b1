// The level's pick-up spawner: six pools of pick-ups by type word, spawn
// passes at free anchors, the daily change of spawn numbers, the film
// mission's fixed pick-ups and the pick-ups a player throws to a team-mate.
// In network play the host alone spawns; the clients mirror its spawns
// through NetUpdateProp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/data/game_enums.h"
#include "app/data/level_records.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/transform.h"

class PropBornPoint;
class UILevel;

class PropFactoryManager : public eng::Component {
 public:
  // Template path of the pick-up of a type word.
  static std::string TemplatePath(std::string_view word) { return "Prop/Prefabs/" + std::string(word); }
  // The table's level key of a level: the level itself for the keyed
  // levels, "Boss" for a level beginning with "B", else "Film".
  static std::string LevelKey(std::string_view levelName);

  void OnDestroy() override;

  // Live counts 0, the six rows of the level's key, spawn numbers from the
  // rows, the six pools, the anchors, the "RoleThrowProp" listener. A type
  // whose row is missing is logged and left out of every pass; the level
  // root is not kept.
  void Init(const std::string& levelName, UILevel* ui);
  // One spawn pass over the six types; the hour is not used.
  void CreateProp(int hour);
  // Day 3: the battery and drink spawn numbers go down by one.
  void SudNumber(int day);
  // Places one pick-up of the pool `poolName` at `anchor` (film missions).
  void InitFilm(const std::string& poolName, const eng::Transform& anchor);

  // "RoleThrowProp": a thrown pick-up, untakeable for its first second.
  void ThrowProp_API(propType kind, int netId, eng::Vector3 position);
  // Client side of a host spawn at anchor `index`; an index, type word or id
  // that makes no sense is logged and dropped.
  void NetUpdateProp(int index, const std::string& word, int netId);
  // A pick-up of this spawner was taken: the message, the live count down
  // by one (never below 0).
  void UseProp(propType kind, const eng::Ref<eng::Transform>& at);
  // Pickup handler of film and thrown pick-ups: back to the pool, UseProp.
  void PickUpProp(propType kind, eng::Ref<eng::Object> go, eng::Ref<eng::Transform> at);

  // --- Internal steps, public for the network layer and the tests.
  void InitPool(const std::string& name);
  // Places up to the wanted number of `word` at free anchors; the number placed.
  int UpdateProp(int number, int& currect, const PropArgs* row, std::string_view word);
  // How many a pass wants: 0 when the rate roll fails or the cap is reached.
  int GetPorpNUmber(int number, int currect, const PropArgs& row);
  // A whole number drawn from 1 to 100 is at most `rate`.
  bool GetBool(int rate);
  // Up to `number` distinct free anchors with no player near, in draw order.
  std::vector<int> GetRandomNoUsePoint(int number);
  void NetSendUpdateProp(int index, std::string_view word, eng::Object* go);

  int foodNumber = 0, batteryNumber = 0, drinkNumber = 0, grenadeNumber = 0, drugNumber = 0, ammoNumber = 0;
  int currectFoodNumber = 0, currectBatteryNumber = 0, currectDrinkNumber = 0, currectGrenadeNumber = 0,
      currectDrugNumber = 0, currectAmmoNumber = 0;
  // The level's rows; empty until Init, and for a type the table lacks.
  const PropArgs* food = nullptr;
  const PropArgs* battery = nullptr;
  const PropArgs* drink = nullptr;
  const PropArgs* grenade = nullptr;
  const PropArgs* drug = nullptr;
  const PropArgs* ammo = nullptr;
  std::vector<eng::Ref<PropBornPoint>> bornPoints;  // template
  bool hasEvent = false;

 private:
  int* LiveCount(propType kind);
  eng::Sequence ThrowIE(propType kind, int netId, eng::Vector3 position);
};
