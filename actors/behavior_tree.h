// A behaviour tree, built from a configuration record that lists its nodes
// (each after its parent, children in the order listed): it decides, tick by
// tick, which action its owner runs. The tree owns its nodes; the owner owns
// the tree.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/behavior_tree_types.h"
#include "actors/bt_node.h"

struct BehaviourTreeNodeCfg;

class BehaviorTree : public IBehaviorTreeProc {
 public:
  BehaviorTree() = default;
  BehaviorTree(const BehaviorTree&) = delete;
  BehaviorTree& operator=(const BehaviorTree&) = delete;

  // Builds the tree; a configuration that cannot make one (no nodes, a
  // parent that is not an earlier node, a selector or sequence without
  // children, a code no condition or action has) is refused with one error
  // naming the tree and the node, and leaves no tree.
  bool Create(const BehaviourTreeItemCfg& cfg, IBehavorTreeOwner& owner) override;
  // Enters the root.
  void Start() override;
  // Runs the root; a root that has ended is entered again at once, choosing
  // by the situation now. The tick is not passed on.
  void Process(float tick) override;
  void Pause() override {}
  void End() override {}

  void PushStack(Node& node);
  // Pops `node` when it is on top; else logs an error and leaves the stack.
  bool PopStack(Node& node);

  // For trees built in code: the tree makes and keeps the node.
  template <class T, class... Args>
  T& MakeNode(Args&&... args) {
    auto node = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& made = *node;
    nodeList.push_back(std::move(node));
    return made;
  }
  // What an action node hands its owner: an action that ends after the tree
  // is gone reaches nothing.
  std::function<void(bool)> CallbackFor(ActionNode& node) const;

  IBehavorTreeOwner* Owner = nullptr;
  Node* Root = nullptr;
  std::vector<std::unique_ptr<Node>> nodeList;
  Node* lastExecuteNode = nullptr;  // nothing uses it
  std::optional<std::vector<Node*>> runningNodes;  // innermost on top; made on first push

 private:
  bool Refuse(const std::string& name, std::size_t position, const BehaviourTreeNodeCfg* node,
              const std::string& why);
  std::unique_ptr<Node> CreateNode(const BehaviourTreeNodeCfg& cfg);

  std::shared_ptr<char> life_ = std::make_shared<char>();
  bool started_ = false;
  bool warnedUnstarted_ = false;
  std::string id_;  // the configuration's id, for messages
};
