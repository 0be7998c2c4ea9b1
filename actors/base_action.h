// One step of an actor's behaviour, asked for by its behaviour tree: started
// with the tree's callback, ticked while it is its actor's current action,
// and reporting its end once through that callback.
#pragma once

#include <any>
#include <functional>
#include <memory>

#include "actors/behavior_tree_types.h"

class KvCharacter;

// Held by shared pointers (the action table, the current and previous
// action), so that callbacks handed out can tell whether it still exists.
class BaseAction : public std::enable_shared_from_this<BaseAction> {
 public:
  BaseAction(ActionType type, KvCharacter* owner) : Type(type), Owner(owner) {}
  virtual ~BaseAction() = default;
  BaseAction(const BaseAction&) = delete;
  BaseAction& operator=(const BaseAction&) = delete;

  virtual void Start(std::function<void(bool)> callback, const std::any& param);
  virtual void Update(float) {}
  // Reports isSuccess to the callback of the last Start, at most once.
  virtual void End();

  ActionType Type;
  KvCharacter* Owner;  // the actor owns its actions
  bool inRunning = false;
  bool isSuccess = false;
  std::function<void(bool)> theCallback;
};
