// Node preconditions of behaviour trees: tested when a node is entered. The
// builder makes only PreconditionNone and PreconditionLogicChecker (which
// asks the tree's owner); the logic combinations are for trees built in code.
#pragma once

#include <memory>

#include "actors/behavior_tree_types.h"

class Node;

class Precondition {
 public:
  virtual ~Precondition() = default;
  virtual bool IsTrue() { return true; }
  // Binds the precondition to the node it guards.
  virtual void SetNode(Node& /*node*/) {}

  int Priority() const { return priority; }
  void SetPriority(int value) { priority = value; }

  Node* BelongingNode = nullptr;

 protected:
  int priority = 0;  // only a priority selector reads it; above 0 counts
};

class PreconditionNone : public Precondition {
 public:
  bool IsTrue() override { return true; }
};

// Asks the owner of the bound node's tree; false (logged) while unbound.
class PreconditionLogicChecker : public Precondition {
 public:
  explicit PreconditionLogicChecker(ConditionType id) : preconditionId(id) {}
  bool IsTrue() override;
  void SetNode(Node& node) override { BelongingNode = &node; }

  ConditionType preconditionId;
};

// The combinations bind their operands to their node too, so that a logic
// checker inside one can reach its owner.
class PreconditionAND : public Precondition {
 public:
  PreconditionAND(std::unique_ptr<Precondition> lhs, std::unique_ptr<Precondition> rhs)
      : m_lhs(std::move(lhs)), m_rhs(std::move(rhs)) {}
  bool IsTrue() override { return m_lhs->IsTrue() && m_rhs->IsTrue(); }
  void SetNode(Node& node) override;

  std::unique_ptr<Precondition> m_lhs, m_rhs;
};

class PreconditionOR : public Precondition {
 public:
  PreconditionOR(std::unique_ptr<Precondition> lhs, std::unique_ptr<Precondition> rhs)
      : m_lhs(std::move(lhs)), m_rhs(std::move(rhs)) {}
  bool IsTrue() override { return m_lhs->IsTrue() || m_rhs->IsTrue(); }
  void SetNode(Node& node) override;

  std::unique_ptr<Precondition> m_lhs, m_rhs;
};

class PreconditionNOT : public Precondition {
 public:
  explicit PreconditionNOT(std::unique_ptr<Precondition> rhs) : m_rhs(std::move(rhs)) {}
  bool IsTrue() override { return !m_rhs->IsTrue(); }
  void SetNode(Node& node) override;

  std::unique_ptr<Precondition> m_rhs;
};

// Both sides are asked, always.
class PreconditionXOR : public Precondition {
 public:
  PreconditionXOR(std::unique_ptr<Precondition> lhs, std::unique_ptr<Precondition> rhs)
      : m_lhs(std::move(lhs)), m_rhs(std::move(rhs)) {}
  bool IsTrue() override {
    const bool l = m_lhs->IsTrue();
    const bool r = m_rhs->IsTrue();
    return l != r;
  }
  void SetNode(Node& node) override;

  std::unique_ptr<Precondition> m_lhs, m_rhs;
};
