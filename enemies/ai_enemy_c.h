// The lobbing enemy: its attack clip calls Attack, which throws a ball in an
// arc onto the spot where the target stands; the first player caught in the
// splash is hurt. The ball slots are used in turn (a slot advances when its
// ball lands), each with its own carrier, ball and splash.
//
// Decision step: the base's; the chase destination is refreshed every step,
// the growl every 150th frame within 16 m; the facing angle is tested before
// the cool-down, and the wind-up effect shows when an attack is decided.
#pragma once

#include <optional>
#include <vector>

#include "enemies/ai_enemy_abs.h"
#include "engine/tween/tween.h"

class AI_Enemy_C : public AI_EnemyAbs {
 public:
  void InitController(const MonsterArgs& info) override;
  // The base's death; carriers and splashes go back under the enemy (a ball
  // in flight still lands and bursts).
  void Dead() override;
  void Deading() override;
  // Animation event: the throw (the argument is not used). A throw on a slot
  // whose ball is still in the air takes that ball over: it flies to the new
  // spot and bursts once, there.
  void Attack(int i) override;
  void FixedUpdate() override;
  // Carriers and splashes out in the world go with the enemy.
  void OnDestroy() override;

  // A client starts the death sequence the host started.
  void NetDeading();
  // The host tells the clients ("net_enemyC_Deading").
  void NetSendDeading();

  // The ball of the current slot falls to the ground (world height -1).
  void Move2Y();
  // The ball of the current slot has landed: its carrier goes home, the
  // splash shows and bursts, the next slot is up.
  void Boom();
  using AI_EnemyAbs::SkillSpere;

  // Template; the three lists are parallel, their length (from effectA) the
  // number of slots.
  eng::Ref<eng::Object> readyEffect;                // wind-up, shown when an attack is decided
  std::vector<eng::Ref<eng::Object>> effectA;       // balls, children of their carriers
  std::vector<eng::Ref<eng::Object>> effectAPos;    // carriers
  eng::Ref<eng::Transform> startPos;                // the carriers' home
  std::vector<eng::Ref<eng::Object>> effectB;       // splashes
  float timeOrSpeed = 1;                            // flight seconds
  bool isCurve = false;                             // throws at all
  int effectIndex = 0;                              // the next throw's slot

  static constexpr float kPeakHeight = 3;
  static constexpr float kGroundHeight = -1;
  static constexpr float kRiseShare = 0.4f;

 private:
  struct Slot {
    eng::Object* ball;
    eng::Object* carrier;
    eng::Object* splash;
  };
  // The splash of one landing: the first player within reach of `pos` is hurt.
  void SkillSpere(eng::Transform& pos);
  // Slot `k` with all three of its objects, or none (logged once per enemy).
  std::optional<Slot> SlotAt(int k);
  // The ball's and the carrier's tweens of the flight of each slot.
  struct Flight {
    eng::Tween carrier;
    eng::Tween ball;
  };
  Flight& FlightAt(int k);  // k is a valid slot
  std::vector<Flight> flights_;
  bool reportedSlots_ = false;
  bool reportedHome_ = false;
};
