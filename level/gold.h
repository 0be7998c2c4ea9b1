// A pooled coin or gem on the ground: a random value by kind, paid out once
// when a player walks into it, gone after 60 s of play time. It plays its
// falling sound when it is spawned.
#pragma once

#include <any>

#include "app/data/game_enums.h"
#include "enemies/callback_list.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "foundation/ireusable.h"

namespace eng {
class AudioSource;
class Collider;
}  // namespace eng

class Gold : public eng::Component, public IReusable {
 public:
  static constexpr float kLifetime = 60;

  // Sound, timer and value. The value is drawn from the eng::Random* that
  // `args` may hold (the spawner's loot generator), else the engine's.
  void OnSpawn(const std::any& args) override;
  void OnUnSpawn() override {}
  // A collider tagged "Player" takes it.
  void OnTriggerEnter(eng::Collider& other) override;
  void FixedUpdate() override;
  // Back to the pool of its kind's name; for a value outside the nine kinds
  // only marked returned.
  void UnSpaen();

  // value, kind, where it lay, sound index; emptied after each pickup or expiry
  CallbackList<int, GoldType, eng::Ref<eng::Transform>, int> Pickup;
  GoldType type = GoldType::XS;  // template
  int goldNumber = 0;            // the value, drawn at each spawn
  float time = 0;                // seconds on the ground
  bool isUnSpawn = false;
  int soundIndex = 0;               // template: 0 coins, 1 gold, 2 gems
  eng::Ref<eng::AudioSource> audioFail;  // the falling sound

 private:
  void MakeSound();
  void Leave();
  bool soundMade_ = false;
};
