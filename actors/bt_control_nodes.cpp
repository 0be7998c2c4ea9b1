/*
 * Chooses which child of an inner node runs and turns the child's State into the node's own. Enter
 * picks and enters a child, Execute runs it on each tick, and Exit cleans up once the node has
 * ended. A selector is pushed on the run stack before its child is entered and popped after the
 * child has finished, which keeps the stack's order.
 */
#include "actors/bt_control_nodes.h"

#include <cstddef>

#include "actors/behavior_tree.h"

void ControlNode::Exit(const std::any& /*param*/) {
  if (inTreeStack) BelongingTree->PopStack(*this);
}

bool ControlNode::EnterSelf() {
  // Cleared first, because an earlier run may have left it true: Exit would then pop a node that
  // this entry never pushed.
  inTreeStack = false;
  if (!PreconditionHolds()) {
    State = NodeState::Faild;
    return false;
  }
  inTreeStack = true;
  BelongingTree->PushStack(*this);
  return true;
}

void SelectorNode::Execute(const std::any& param) {
  if (State == NodeState::Executing) {
    // Only a selector that chose nothing (a weighted one) runs with no child.
    State = curChildNode ? (curChildNode->Execute(param), curChildNode->State) : NodeState::Faild;
  }
  // An entry that failed is cleaned up here as well: the child is skipped and Exit takes the node
  // off the run stack if it was pushed.
  if (finished()) Exit(param);
}

void PrioritySelectorNode::Enter(const std::any& param) {
  if (!EnterSelf()) return;
  curChildNode = nullptr;
  // With the strict comparison below, priorities 0, 2, 2 choose the second child, and a child of
  // priority 0 is never chosen.
  int best = 0;
  for (Node* child : childrenNode) {
    if (!child->PreconditionHolds()) continue;
    const int priority = child->MyPrecondition ? child->MyPrecondition->Priority() : 0;
    if (priority > best) {
      curChildNode = child;
      best = priority;
    }
  }
  if (!curChildNode) {
    State = NodeState::Faild;
    return;
  }
  State = NodeState::Executing;
  curChildNode->Enter(param);
}

void QueueSelectorNode::Enter(const std::any& param) {
  if (!EnterSelf()) return;
  curChildNode = nullptr;
  for (Node* child : childrenNode) {
    if (!child->PreconditionHolds()) continue;
    curChildNode = child;
    curChildNode->Enter(param);
    // A child that already ended inside its Enter does not end this node yet; its State is read at
    // the next Execute.
    State = NodeState::Executing;
    return;
  }
  // Stays on the run stack until its Exit.
  State = NodeState::Faild;
}

void NonPrioritySelectorNode::Enter(const std::any& param) {
  if (!EnterSelf()) return;
  State = NodeState::Executing;
  if (lastExecutedNode && lastExecutedNode->PreconditionHolds()) {
    curChildNode = lastExecutedNode;
    curChildNode->Enter(param);
    return;
  }
  if (childrenNode.empty()) {
    curChildNode = nullptr;
    State = NodeState::Faild;
    return;
  }
  // With three children the index runs 0, 1, 2, 0. It moves on even when the candidate may not
  // run, so a later entry tries the one after it.
  lastIndex = lastIndex + 1 >= static_cast<int>(childrenNode.size()) ? 0 : lastIndex + 1;
  curChildNode = childrenNode[static_cast<std::size_t>(lastIndex)];
  if (curChildNode->PreconditionHolds()) {
    curChildNode->Enter(param);
  } else {
    State = NodeState::Faild;
  }
}

void NonPrioritySelectorNode::Exit(const std::any& param) {
  ControlNode::Exit(param);
  // Remembers the candidate even if its precondition failed; the next Enter tests it again before
  // moving round the list.
  lastExecutedNode = curChildNode;
}

void SequenceNode::Enter(const std::any& param) {
  if (curChildIndex != -1) return;  // running already
  curChildIndex = 0;
  EnterCurrent(param);
}

void SequenceNode::EnterCurrent(const std::any& param) {
  if (static_cast<std::size_t>(curChildIndex) >= childrenNode.size()) {
    curChildNode = nullptr;
    State = NodeState::Faild;  // no children: nothing to run
    return;
  }
  curChildNode = childrenNode[static_cast<std::size_t>(curChildIndex)];
  if (curChildNode->PreconditionHolds()) {
    curChildNode->Enter(param);
    State = NodeState::Executing;
  } else {
    State = NodeState::Faild;
  }
}

void SequenceNode::Execute(const std::any& param) {
  if (State != NodeState::Faild && curChildNode) {
    curChildNode->Execute(param);
    switch (curChildNode->State) {
      case NodeState::Faild:
        State = NodeState::Faild;
        break;
      case NodeState::Success:
        // With three children, success at index 2 ends the sequence, while success at index 0
        // enters child 1 now and executes it on the next tick.
        if (static_cast<std::size_t>(curChildIndex) + 1 >= childrenNode.size()) {
          State = NodeState::Success;
          Exit(param);
        } else {
          ++curChildIndex;
          EnterCurrent(param);
        }
        break;
      case NodeState::Executing:
        break;
    }
  }
  // Also catches a failure that EnterCurrent has just set, so the sequence exits within the same
  // tick.
  if (State == NodeState::Faild) Exit(param);
}

void SequenceNode::Exit(const std::any& param) {
  curChildNode = nullptr;
  // Without this reset the next Enter would take the sequence for running and return at once.
  curChildIndex = -1;
  ControlNode::Exit(param);
}
