// The nodes of a behaviour tree: the base every node shares, and the leaf
// that asks the tree's owner to run an action. The choosing nodes are in
// bt_control_nodes.h.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "actors/behavior_tree_types.h"
#include "actors/bt_precondition.h"

class BehaviorTree;
struct BehaviourTreeNodeCfg;

// A node's configuration, kept for messages.
struct NodeData_Debug {
  int MyNodeIndex = 0;
  ConditionType MyPrecondition = ConditionType::None;
  NodeType MyType = NodeType::Root;
  ActionType MyActionType = ActionType::None;
  int ParentIndex = 0;
  std::string Name;

  std::string ToString() const;
};

class Node {
 public:
  explicit Node(BehaviorTree& tree) : BelongingTree(&tree) {}
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  virtual void AddChild(Node& /*child*/) {}
  virtual void Enter(const std::any& /*param*/) {}
  virtual void Execute(const std::any& /*param*/) {}
  virtual void Exit(const std::any& /*param*/) {}

  // Sets and binds the precondition and attaches the node as the parent's last child.
  void Init(std::unique_ptr<Precondition> precondition, Node* parent);
  void SetDebugData(const BehaviourTreeNodeCfg& cfg);
  // A node without a precondition may always run.
  bool PreconditionHolds() const { return !MyPrecondition || MyPrecondition->IsTrue(); }
  bool finished() const { return State == NodeState::Faild || State == NodeState::Success; }

  // Executing from entry until Success or Faild, and in a node never entered.
  NodeState State = NodeState::Executing;
  BehaviorTree* BelongingTree;
  Node* Parent = nullptr;
  std::unique_ptr<Precondition> MyPrecondition;
  bool inTreeStack = false;  // the node pushed itself on the tree's run stack
  std::optional<NodeData_Debug> nodeData_Debug;
};

// A leaf: entered, it asks the owner to run its action; the action's end,
// reported through actionCallback, finishes it.
class ActionNode : public Node {
 public:
  ActionNode(BehaviorTree& tree, ActionType type) : Node(tree), Type(type) {}

  void Enter(const std::any& param) override;
  void Execute(const std::any& param) override;
  void Exit(const std::any& param) override;

  void actionCallback(bool ok) { State = ok ? NodeState::Success : NodeState::Faild; }

  ActionType Type;
};

// The configuration name of a node type ("PriorSel"), or its number when it has none.
std::string NodeTypeName(NodeType type);
