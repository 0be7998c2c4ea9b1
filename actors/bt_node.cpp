/*
 * Drives a tree node from setup to finish. Init ties the node to its precondition and its parent;
 * after that a leaf passes through Enter, Execute and Exit. Enter puts the leaf on the tree's run
 * stack and hands the owner an action together with a callback. The callback's result lands in
 * State, and the next Execute that finds the leaf finished takes it off the stack.
 */
#include "actors/bt_node.h"

#include "actors/behavior_tree.h"
#include "app/data/legacy_records.h"

std::string NodeTypeName(NodeType type) {
  switch (type) {
    case NodeType::Root: return "Root";
    case NodeType::PriorSel: return "PriorSel";
    case NodeType::SquSel: return "SquSel";
    case NodeType::Squence: return "Squence";
    case NodeType::Leaf: return "Leaf";
  }
  return std::to_string(static_cast<int>(type));
}

std::string NodeData_Debug::ToString() const {
  return "--Behaviortree--Node---" + Name + " MyNodeIndex=" + std::to_string(MyNodeIndex) +
         " NodeType=" + NodeTypeName(MyType) + " Name=" + Name;
}

void Node::Init(std::unique_ptr<Precondition> precondition, Node* parent) {
  MyPrecondition = std::move(precondition);
  if (MyPrecondition) MyPrecondition->SetNode(*this);
  Parent = parent;
  if (parent) parent->AddChild(*this);
}

void Node::SetDebugData(const BehaviourTreeNodeCfg& cfg) {
  nodeData_Debug = NodeData_Debug{cfg.NodeIndex,
                                  static_cast<ConditionType>(cfg.Precondition),
                                  static_cast<NodeType>(cfg.NodeType),
                                  static_cast<ActionType>(cfg.ActionType),
                                  cfg.ParentIndex,
                                  cfg.Name};
}

void ActionNode::Enter(const std::any& param) {
  // Cleared first, so that an Exit after a refused entry does not pop a node that was not pushed
  // this time.
  inTreeStack = false;
  if (!PreconditionHolds()) {
    State = NodeState::Faild;
    return;
  }
  // Has to come before HandleAction: an action that ends inside that call writes its result to
  // State, and setting Executing afterwards would wipe it out.
  State = NodeState::Executing;
  BelongingTree->PushStack(*this);
  inTreeStack = true;
  // The action may end at once, inside this call: the next Execute finishes the node.
  if (BelongingTree->Owner) {
    BelongingTree->Owner->HandleAction(Type, BelongingTree->CallbackFor(*this), param);
  }
}

void ActionNode::Execute(const std::any& param) {
  if (finished()) Exit(param);
}

void ActionNode::Exit(const std::any& /*param*/) {
  if (inTreeStack) BelongingTree->PopStack(*this);
}
