// One state of a player role or an enemy. A state drives its owner's
// animator when it is entered and left and, for the player, does the
// per-step movement work. States belong to their AbsController.
#pragma once

#include <string>
#include <string_view>

#include "actors/state_type_enum.h"
#include "engine/base/ref.h"

namespace eng {
class Animator;
}

class AbsController;

class AbsState {
 public:
  explicit AbsState(StateTypeEnum type) : mCurrenTypeEnum(type) {}
  virtual ~AbsState() = default;
  AbsState(const AbsState&) = delete;
  AbsState& operator=(const AbsState&) = delete;

  // Stores the owner and its animator (none is allowed); the result is not
  // looked at by any caller.
  virtual bool OnInit(AbsController& ac, eng::Animator* ani);
  // `i` is the change's argument: enemies take it as the animation variant.
  virtual void OnEnter(int /*i*/) {}
  virtual void OnUpdate() {}
  virtual void OnExit() {}

  // Animator parameters of a player's role, mirrored to the other peers in a
  // network game; none of them sets the local animator. They raise nothing
  // unless the game is networked and the owner is a GamePlayer.
  void Net_AniSetFloat(std::string_view _name, float _value);
  // A call that repeats the last name and value raises nothing.
  void Net_AniSetBool(std::string_view _name, bool _value);
  void Net_AniSetTrigger(std::string_view _name);

  AbsController* absController = nullptr;
  eng::Ref<eng::Animator> absAnimator;
  const StateTypeEnum mCurrenTypeEnum;
  std::string repeatName;
  bool repeatBool = false;

 private:
  bool MirrorsAnimator() const;
};
