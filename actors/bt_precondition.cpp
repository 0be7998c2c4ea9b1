/*
 * Answers a condition by going from the bound node to its tree and on to the tree's owner, and
 * hands that node down through the combinations. Binding has to come before the first IsTrue.
 */
#include "actors/bt_precondition.h"

#include "actors/behavior_tree.h"
#include "actors/bt_node.h"
#include "engine/base/log.h"

bool PreconditionLogicChecker::IsTrue() {
  IBehavorTreeOwner* owner = BelongingNode && BelongingNode->BelongingTree ? BelongingNode->BelongingTree->Owner : nullptr;
  if (!owner) {
    eng::Log::Error("Behaviour tree: condition " + std::to_string(static_cast<int>(preconditionId)) +
                    " is asked with no tree owner to answer it; it does not hold");
    return false;
  }
  return owner->CheckPrecondition(preconditionId);
}

void PreconditionAND::SetNode(Node& node) {
  BelongingNode = &node;
  m_lhs->SetNode(node);
  m_rhs->SetNode(node);
}

void PreconditionOR::SetNode(Node& node) {
  BelongingNode = &node;
  m_lhs->SetNode(node);
  m_rhs->SetNode(node);
}

// An operand left unbound would answer false, which the negation turns into true: the node would
// pass without its owner being asked.
void PreconditionNOT::SetNode(Node& node) {
  BelongingNode = &node;
  m_rhs->SetNode(node);
}

void PreconditionXOR::SetNode(Node& node) {
  BelongingNode = &node;
  m_lhs->SetNode(node);
  m_rhs->SetNode(node);
}
