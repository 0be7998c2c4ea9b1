// The inner nodes of a behaviour tree. Selectors choose one child on entry
// and run it to its end; a sequence runs its children in turn. The builder
// makes queue selectors, priority selectors and sequences; the non-priority,
// weighted and parallel nodes are for trees built in code. Conditions are
// tested only on entry: a running branch is never interrupted.
#pragma once

#include <any>
#include <vector>

#include "actors/bt_node.h"

class ControlNode : public Node {
 public:
  using Node::Node;
  void AddChild(Node& child) override { childrenNode.push_back(&child); }
  // Takes the node off the run stack when it put itself there.
  void Exit(const std::any& param) override;

  std::vector<Node*> childrenNode;  // in the order they were attached

 protected:
  // A selector's entry up to its choice: false, Faild, when its own
  // precondition does not hold; else it is pushed on the run stack.
  bool EnterSelf();
};

// Runs the chosen child until it ends and ends with its result.
class SelectorNode : public ControlNode {
 public:
  using ControlNode::ControlNode;
  void Execute(const std::any& param) override;

  Node* curChildNode = nullptr;
};

// Enters the child of highest priority above 0 whose precondition holds (the
// earliest of equals); with none it fails. Built from a configuration, where
// every priority is 0, it fails on every entry.
class PrioritySelectorNode : public SelectorNode {
 public:
  using SelectorNode::SelectorNode;
  void Enter(const std::any& param) override;
};

// Enters the first child whose precondition holds; with none it fails.
class QueueSelectorNode : public SelectorNode {
 public:
  using SelectorNode::SelectorNode;
  void Enter(const std::any& param) override;
};

// Enters the child it ran last while that one may run, else tries the next
// child round the list, one candidate an entry.
class NonPrioritySelectorNode : public SelectorNode {
 public:
  using SelectorNode::SelectorNode;
  void Enter(const std::any& param) override;
  void Exit(const std::any& param) override;

  Node* lastExecutedNode = nullptr;
  int lastIndex = -1;
};

// Chooses nothing: entering it does nothing.
class WeightedSelectorNode : public SelectorNode {
 public:
  using SelectorNode::SelectorNode;
};

// Runs its children in turn: fails with the first child that fails or may
// not run at its turn, succeeds with the last. It leaves its own precondition
// to its parent and never uses the run stack.
class SequenceNode : public ControlNode {
 public:
  using ControlNode::ControlNode;
  void Enter(const std::any& param) override;
  void Execute(const std::any& param) override;
  void Exit(const std::any& param) override;

  Node* curChildNode = nullptr;
  int curChildIndex = -1;  // -1: not running

 private:
  void EnterCurrent(const std::any& param);
};

class ParallelNode : public ControlNode {
 public:
  using ControlNode::ControlNode;
  void Enter(const std::any& /*param*/) override {}
  void Execute(const std::any& /*param*/) override {}
};
