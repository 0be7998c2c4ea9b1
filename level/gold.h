// A pooled coin or gem on the ground: a random value by kind, paid out once
// when a player walks into it, gone after 60 s.
#pragma once

#include "app/data/game_enums.h"
#include "enemies/callback_list.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

class Gold : public eng::Component {
 public:
  // value, kind, where it lay, sound index
  CallbackList<int, GoldType, eng::Ref<eng::Transform>, int> Pickup;
  GoldType type = GoldType::XS;  // template
};
