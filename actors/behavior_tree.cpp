/*
 * Turns a flat list of node records into a linked tree and runs it tick by tick. Create checks,
 * builds and links the nodes, Start enters the root, and each Process executes the root and enters
 * it anew once it has ended. nodeList owns the nodes, while Root and the run stack hold plain
 * pointers to them. Callbacks given to the owner are tied to life_, which Create replaces, so they
 * cannot reach nodes of an earlier build.
 */
#include "actors/behavior_tree.h"

#include "actors/bt_control_nodes.h"
#include "app/data/legacy_records.h"
#include "engine/base/log.h"

namespace {

bool IsControl(const Node& node) { return dynamic_cast<const ControlNode*>(&node) != nullptr; }

}  // namespace

// Leaves Root null, on which Start logs and Process returns. A null `node` means the fault lies
// with the whole tree, and the position is then left out of the message.
bool BehaviorTree::Refuse(const std::string& name, std::size_t position, const BehaviourTreeNodeCfg* node,
                          const std::string& why) {
  std::string where = "Behaviour tree \"" + name + "\"";
  if (node) where += ", node " + std::to_string(position) + " (\"" + node->Name + "\")";
  eng::Log::Error(where + ": " + why + "; the tree is not built");
  nodeList.clear();
  Root = nullptr;
  Owner = nullptr;
  return false;
}

std::unique_ptr<Node> BehaviorTree::CreateNode(const BehaviourTreeNodeCfg& cfg) {
  // The enumeration is based on int, so the cast is defined for any code in the record; a 9, for
  // example, matches no case and ends up as an action node.
  switch (static_cast<NodeType>(cfg.NodeType)) {
    case NodeType::PriorSel: return std::make_unique<PrioritySelectorNode>(*this);
    case NodeType::Squence: return std::make_unique<SequenceNode>(*this);
    case NodeType::Root:
    case NodeType::SquSel: return std::make_unique<QueueSelectorNode>(*this);
    case NodeType::Leaf: break;
  }
  // Leaves, and every code that names no other kind.
  return std::make_unique<ActionNode>(*this, static_cast<ActionType>(cfg.ActionType));
}

bool BehaviorTree::Create(const BehaviourTreeItemCfg& cfg, IBehavorTreeOwner& owner) {
  // Actions of an earlier tree that end from now on reach nothing.
  life_ = std::make_shared<char>();
  started_ = false;
  runningNodes.reset();
  nodeList.clear();
  Root = nullptr;
  id_ = cfg.Id;
  Owner = &owner;
  if (cfg.NodeList.empty()) return Refuse(cfg.Id, 0, nullptr, "it lists no nodes");
  for (std::size_t p = 0; p < cfg.NodeList.size(); ++p) {
    const BehaviourTreeNodeCfg& n = cfg.NodeList[p];
    // Codes 0 to 10 pass. The cast below would accept any integer, so an unknown code has to be
    // stopped here.
    if (n.Precondition < 0 || n.Precondition > kLastConditionType) {
      return Refuse(cfg.Id, p, &n, "no condition has the code " + std::to_string(n.Precondition));
    }
    std::unique_ptr<Precondition> precondition;
    if (n.Precondition != 0) {
      precondition = std::make_unique<PreconditionLogicChecker>(static_cast<ConditionType>(n.Precondition));
    } else {
      precondition = std::make_unique<PreconditionNone>();
    }
    std::unique_ptr<Node> node = CreateNode(n);
    // Only leaves use ActionType, so its value in a selector's or sequence's record is not
    // checked.
    if (auto* leaf = dynamic_cast<ActionNode*>(node.get());
        leaf && (n.ActionType < 0 || n.ActionType > kLastActionType)) {
      return Refuse(cfg.Id, p, &n, "no action has the code " + std::to_string(n.ActionType));
    }
    Node* parent = nullptr;
    if (n.NodeIndex > 0) {
      // ParentIndex is a position in the list, and nodeList holds exactly the p nodes built so
      // far. At p = 3 the parents 0, 1 and 2 are accepted, and 3 or -1 is refused, which also
      // rules out cycles.
      if (n.ParentIndex < 0 || static_cast<std::size_t>(n.ParentIndex) >= p) {
        return Refuse(cfg.Id, p, &n, "its parent " + std::to_string(n.ParentIndex) + " is not an earlier node");
      }
      parent = nodeList[static_cast<std::size_t>(n.ParentIndex)].get();
      if (!IsControl(*parent)) {
        return Refuse(cfg.Id, p, &n, "its parent " + std::to_string(n.ParentIndex) + " is a leaf, which runs no children");
      }
    }
    node->Init(std::move(precondition), parent);
    node->SetDebugData(n);
    nodeList.push_back(std::move(node));
  }
  // Needs its own pass: children come after their parent in the list, so a node's children are
  // known only when all nodes are built.
  for (std::size_t p = 0; p < nodeList.size(); ++p) {
    const auto* control = dynamic_cast<const ControlNode*>(nodeList[p].get());
    if (control && control->childrenNode.empty()) {
      return Refuse(cfg.Id, p, &cfg.NodeList[p], "a selector or sequence without children cannot run");
    }
  }
  Root = nodeList.front().get();
  return true;
}

void BehaviorTree::Start() {
  if (!Root) {
    eng::Log::Error("Behaviour tree \"" + id_ + "\": started with no tree built");
    return;
  }
  started_ = true;
  Root->Enter({});
}

void BehaviorTree::Process(float /*tick*/) {
  if (!Root) return;  // Create or Start has said why
  if (!started_) {
    // Said once: the owner ticks every physics step.
    if (!warnedUnstarted_) {
      eng::Log::Error("Behaviour tree \"" + id_ + "\": ticked before it was started; the ticks do nothing");
    }
    warnedUnstarted_ = true;
    return;
  }
  Root->Execute({});
  // The new entry happens in this tick, but what it chose is executed only by the next Process.
  if (Root->finished()) Root->Enter({});
}

void BehaviorTree::PushStack(Node& node) {
  if (!runningNodes) runningNodes.emplace();
  runningNodes->push_back(&node);
}

bool BehaviorTree::PopStack(Node& node) {
  // Nodes have to leave in the reverse order of entry: after A and then B were pushed, A cannot be
  // popped before B.
  if (runningNodes && !runningNodes->empty() && runningNodes->back() == &node) {
    runningNodes->pop_back();
    return true;
  }
  eng::Log::Error("--------------行为树节点弹出栈出错--------");
  return false;
}

std::function<void(bool)> BehaviorTree::CallbackFor(ActionNode& node) const {
  // The lambda holds the node by reference, so life must be tested before the node is touched.
  // Only the tree holds the shared pointer, so the weak one expires with the tree or at the next
  // Create.
  return [life = std::weak_ptr<char>(life_), &node](bool ok) {
    if (!life.expired()) node.actionCallback(ok);
  };
}
