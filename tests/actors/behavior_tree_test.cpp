// Behaviour trees: how they are built from their configuration, how each
// kind of node chooses and runs, and what a bad configuration does.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actors/behavior_tree.h"
#include "actors/bt_control_nodes.h"
#include "app/data/legacy_records.h"
#include "engine/core/engine.h"
#include "engine/base/log.h"

namespace {

using Journal = std::vector<std::string>;
using C = ConditionType;
using A = ActionType;

// Codes for the third field of a node's configuration. The fields are index, condition, kind,
// action, parent and name; the parent is a place in the list, condition 0 asks nothing, and kRoot
// and kSquSel both build a QueueSelectorNode.
constexpr int kRoot = 0, kPriorSel = 1, kSquSel = 2, kSquence = 3, kLeaf = 4;

std::string ActionName(ActionType a) {
  // Indexed by the enum's value, so the order must follow ActionType: 6 is Idle, the code many of
  // the bad trees below use. A value above 10 has no entry.
  static const char* names[] = {"None", "Dead",  "TowardTarget", "Attack", "FoundAtkPos",   "Patrol",
                                "Idle", "LockTarget", "Revive",  "Move",   "MoveToAtkRange"};
  return names[static_cast<int>(a)];
}

// Answers conditions from a table (missing ones do not hold), notes every
// action it is asked to start and keeps the callback of the last one.
class FakeOwner : public IBehavorTreeOwner {
 public:
  bool CheckPrecondition(ConditionType c) override {
    ++checks;
    return holds[c];
  }
  void HandleAction(ActionType a, std::function<void(bool)> callback, const std::any&) override {
    actions.push_back(ActionName(a));
    // With answerAtOnce set the callback runs before HandleAction returns, while the leaf is still
    // being entered; otherwise Finish delivers the result later.
    if (answerAtOnce) {
      callback(*answerAtOnce);
    } else {
      running = std::move(callback);
    }
  }
  void Finish(bool ok) {
    ASSERT_TRUE(running) << "no action runs";
    // The slot is emptied before the call, so a callback that starts another action can fill it
    // again without Finish wiping it afterwards.
    auto callback = std::move(running);
    running = nullptr;
    callback(ok);
  }

  std::map<ConditionType, bool> holds;
  std::optional<bool> answerAtOnce;
  Journal actions;
  int checks = 0;
  std::function<void(bool)> running;
};

BehaviourTreeItemCfg Cfg(std::vector<BehaviourTreeNodeCfg> nodes) {
  BehaviourTreeItemCfg cfg;
  cfg.Id = "T1";
  cfg.Name = "test tree";
  cfg.NodeList = std::move(nodes);
  return cfg;
}

class BehaviourTrees : public ::testing::Test {
 protected:
  // A failed ASSERT_TRUE returns from Build alone; the test body goes on after it.
  void Build(std::vector<BehaviourTreeNodeCfg> nodes) { ASSERT_TRUE(tree.Create(Cfg(std::move(nodes)), owner)); }

  // Members are destroyed in reverse order: the tree goes before the owner it points to, and the
  // engine with its log goes last.
  eng::Engine engine;  // the log
  FakeOwner owner;
  BehaviorTree tree;
};

TEST_F(BehaviourTrees, AQueueRootRunsItsFirstRunnableLeafAndChoosesAgainOnlyWhenItEnds) {
  Build({{0, 0, kRoot, 0, 0, "root"},
         {1, static_cast<int>(C::NoTarget), kLeaf, static_cast<int>(A::Patrol), 0, "patrol"},
         {2, static_cast<int>(C::Hastarget), kLeaf, static_cast<int>(A::Attack), 0, "attack"}});
  owner.holds[C::NoTarget] = true;
  tree.Start();
  EXPECT_EQ(owner.actions, (Journal{"Patrol"}));
  // Now Patrol's condition fails and Attack's holds, so a root that chose again on each tick would
  // switch here.
  owner.holds = {{C::Hastarget, true}};
  tree.Process(0.02f);
  tree.Process(0.02f);
  EXPECT_EQ(owner.actions, (Journal{"Patrol"})) << "a running branch is not interrupted";
  owner.Finish(true);
  tree.Process(0.02f);  // ends the root and enters it again in the same call
  EXPECT_EQ(owner.actions, (Journal{"Patrol", "Attack"}));
  EXPECT_EQ(tree.Root->State, NodeState::Executing);
}

TEST_F(BehaviourTrees, ARootWithNoRunnableChildFailsAndTriesAgainEveryTick) {
  Build({{0, 0, kSquSel, 0, 0, "root"},
         {1, static_cast<int>(C::HpIsZero), kLeaf, static_cast<int>(A::Dead), 0, "dead"},
         {2, static_cast<int>(C::Hastarget), kLeaf, static_cast<int>(A::Attack), 0, "attack"}});
  tree.Start();
  EXPECT_EQ(tree.Root->State, NodeState::Faild);
  // One check per leaf: neither condition holds, so the root asks both, and each further entry
  // that finds nothing adds two.
  EXPECT_EQ(owner.checks, 2);
  tree.Process(0.02f);
  EXPECT_EQ(owner.checks, 4) << "both children tested anew";
  owner.holds[C::Hastarget] = true;
  tree.Process(0.02f);
  EXPECT_EQ(owner.actions, (Journal{"Attack"}));
  EXPECT_EQ(tree.runningNodes->size(), 2u) << "the root and the leaf that runs";
}

TEST_F(BehaviourTrees, AnActionThatEndsAtOnceIsFinishedByTheFirstTickAfterItsEntry) {
  Build({{0, 0, kRoot, 0, 0, "root"}, {1, 0, kLeaf, static_cast<int>(A::Idle), 0, "idle"}});
  owner.answerAtOnce = true;
  tree.Start();
  EXPECT_EQ(owner.actions, (Journal{"Idle"}));
  // The leaf's result has arrived, but the root does not act on it during Start; the next tick
  // ends this run and enters the root again, which gives the second Idle.
  EXPECT_EQ(tree.Root->State, NodeState::Executing);
  tree.Process(0.02f);
  EXPECT_EQ(owner.actions, (Journal{"Idle", "Idle"}));
  EXPECT_TRUE(tree.runningNodes->size() == 2u) << "the first run left the stack as it found it";
}

// One run of a three-leaf sequence: the results fed in, whether the third leaf's condition holds,
// and what must come out.
struct SequenceCase {
  const char* what;
  std::vector<bool> results;  // of the leaves that get to run, in turn
  bool thirdMayRun;
  Journal actions;
  NodeState end;
};

class Sequences : public BehaviourTrees, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(Sequences, SucceedOnlyWhenTheLastLeafDoes) {
  const SequenceCase& c = GetParam();
  Build({{0, 0, kRoot, 0, 0, "root"},
         {1, 0, kSquence, 0, 0, "steps"},
         {2, 0, kLeaf, static_cast<int>(A::LockTarget), 1, "lock"},
         {3, 0, kLeaf, static_cast<int>(A::TowardTarget), 1, "turn"},
         {4, static_cast<int>(C::TargetInAtkRange), kLeaf, static_cast<int>(A::Attack), 1, "attack"}});
  owner.holds[C::TargetInAtkRange] = c.thirdMayRun;
  tree.Start();
  // The sequence is run by hand here: the root would enter it again at its end.
  auto& steps = static_cast<SequenceNode&>(*tree.nodeList[1]);
  // Each round ends the running leaf and lets the sequence take one step. In "halfway", one
  // success moves it from LockTarget to TowardTarget, index 1; in "the last may not run", the
  // second step finds Attack's condition false and fails without starting it.
  for (bool ok : c.results) {
    owner.Finish(ok);
    steps.Execute({});
  }
  EXPECT_EQ(owner.actions, c.actions);
  EXPECT_EQ(steps.State, c.end);
  EXPECT_EQ(steps.curChildIndex, c.end == NodeState::Executing ? 1 : -1) << "an ended sequence starts again from its first leaf";
  EXPECT_EQ(tree.runningNodes->size(), c.end == NodeState::Executing ? 2u : 1u) << "only the root and a running leaf";
}

// A case may list only as many results as there are leaves that get to run, since Finish asserts
// that an action is running.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sequences,
    ::testing::Values(
        SequenceCase{"all succeed", {true, true, true}, true, {"LockTarget", "TowardTarget", "Attack"},
                     NodeState::Success},
        SequenceCase{"halfway", {true}, true, {"LockTarget", "TowardTarget"}, NodeState::Executing},
        SequenceCase{"the first fails", {false}, true, {"LockTarget"}, NodeState::Faild},
        SequenceCase{"the last fails", {true, true, false}, true, {"LockTarget", "TowardTarget", "Attack"},
                     NodeState::Faild},
        SequenceCase{"the last may not run", {true, true}, false, {"LockTarget", "TowardTarget"}, NodeState::Faild}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in a parameter name, so spaces are
      // replaced.
      std::string name = info.param.what;
      for (char& ch : name) ch = ch == ' ' ? '_' : ch;
      return name;
    });

TEST_F(BehaviourTrees, APrioritySelectorEntersTheEarliestOfTheHighestPriorities) {
  // Wired by hand, because a configuration cannot give a precondition a priority. Create is not
  // called, so Owner and Root have to be set before Start.
  auto& root = tree.MakeNode<PrioritySelectorNode>();
  root.Init(std::make_unique<PreconditionNone>(), nullptr);
  // 5 is the highest, and both Attack and Idle have it; the earlier one, Attack, wins.
  const std::pair<int, A> children[] = {{2, A::Patrol}, {5, A::Attack}, {5, A::Idle}, {0, A::Dead}};
  for (auto [priority, action] : children) {
    auto& leaf = tree.MakeNode<ActionNode>(action);
    auto precondition = std::make_unique<PreconditionNone>();
    precondition->SetPriority(priority);
    leaf.Init(std::move(precondition), &root);
  }
  tree.Owner = &owner;
  tree.Root = &root;
  tree.Start();
  EXPECT_EQ(owner.actions, (Journal{"Attack"}));
}

TEST_F(BehaviourTrees, APrioritySelectorFromAConfigurationFailsOnEveryEntry) {
  // Configurations give every precondition priority 0, and only priorities above 0 count.
  Build({{0, 0, kPriorSel, 0, 0, "root"}, {1, 0, kLeaf, static_cast<int>(A::Idle), 0, "idle"}});
  tree.Start();
  tree.Process(0.02f);
  EXPECT_TRUE(owner.actions.empty());
  EXPECT_EQ(tree.Root->State, NodeState::Faild);
}

TEST_F(BehaviourTrees, ANonPrioritySelectorKeepsItsLastChildWhileItMayRunElseTriesOneMoreRoundTheList) {
  auto& root = tree.MakeNode<NonPrioritySelectorNode>();
  root.Init(std::make_unique<PreconditionNone>(), nullptr);
  for (auto [condition, action] :
       {std::pair{C::NoTarget, A::Patrol}, {C::Hastarget, A::Attack}, {C::HpIsZero, A::Dead}}) {
    tree.MakeNode<ActionNode>(action).Init(std::make_unique<PreconditionLogicChecker>(condition), &root);
  }
  tree.Owner = &owner;
  tree.Root = &root;
  // Each action ends as soon as it starts, so each of the next two ticks ends the root and enters
  // it once more: with Start that gives three Patrols.
  owner.answerAtOnce = true;
  owner.holds = {{C::NoTarget, true}, {C::Hastarget, true}};
  tree.Start();
  tree.Process(0.02f);
  tree.Process(0.02f);
  EXPECT_EQ(owner.actions, (Journal{"Patrol", "Patrol", "Patrol"}));
  // Patrol, the last child, may not run any more, so the search goes one on to Attack.
  owner.holds = {{C::Hastarget, true}};
  tree.Process(0.02f);
  EXPECT_EQ(owner.actions.back(), "Attack");
  // Attack may not run and the next one round, Dead, may not either: the
  // entry fails without trying Patrol, which could run.
  owner.holds = {{C::NoTarget, true}};
  tree.Process(0.02f);
  EXPECT_EQ(owner.actions.size(), 4u);
  EXPECT_EQ(root.State, NodeState::Faild);
  // The failed entry did not keep Attack as the last child. Had it done so, this tick would test
  // Attack and Dead again and fail; instead Patrol runs.
  tree.Process(0.02f);
  EXPECT_EQ(owner.actions, (Journal{"Patrol", "Patrol", "Patrol", "Attack", "Patrol"}));
}

TEST_F(BehaviourTrees, NodesAreBuiltByTheirCodesWithChildrenInListedOrder) {
  // The fifth field hangs the nodes: 1, 2 and 3 go under the root, 4 under 3, 5 under 2 and 6
  // under 4. Code 9 names no kind.
  Build({{0, 0, kRoot, 0, 0, "root"},
         {1, static_cast<int>(C::HpIsZero), 9, static_cast<int>(A::Dead), 0, "odd code"},
         {2, 0, kPriorSel, 0, 0, "prior"},
         {3, 0, kSquSel, 0, 0, "queue"},
         {4, 0, kSquence, 0, 3, "seq"},
         {5, 0, kLeaf, static_cast<int>(A::Idle), 2, "a"},
         {6, 0, kLeaf, static_cast<int>(A::Move), 4, "b"}});
  const auto& nodes = tree.nodeList;
  ASSERT_EQ(nodes.size(), 7u);
  EXPECT_EQ(tree.Root, nodes[0].get());
  EXPECT_NE(dynamic_cast<QueueSelectorNode*>(nodes[0].get()), nullptr);
  auto* odd = dynamic_cast<ActionNode*>(nodes[1].get());
  ASSERT_NE(odd, nullptr) << "a code that names no kind makes a leaf";
  EXPECT_EQ(odd->Type, A::Dead);
  EXPECT_NE(dynamic_cast<PrioritySelectorNode*>(nodes[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<QueueSelectorNode*>(nodes[3].get()), nullptr);
  EXPECT_NE(dynamic_cast<SequenceNode*>(nodes[4].get()), nullptr);
  const auto& rootChildren = static_cast<ControlNode&>(*nodes[0]).childrenNode;
  EXPECT_EQ(rootChildren, (std::vector<Node*>{nodes[1].get(), nodes[2].get(), nodes[3].get()}));
  EXPECT_EQ(nodes[6]->Parent, nodes[4].get());
  // A condition code other than 0 gets a checker that asks the owner; 0 gets a precondition
  // without a condition.
  EXPECT_NE(dynamic_cast<PreconditionLogicChecker*>(nodes[1]->MyPrecondition.get()), nullptr);
  EXPECT_NE(dynamic_cast<PreconditionNone*>(nodes[5]->MyPrecondition.get()), nullptr);
  // A kind with a name is printed by it, as Squence below; an unknown one is printed as its
  // number, 9.
  EXPECT_EQ(nodes[1]->nodeData_Debug->ToString(), "--Behaviortree--Node---odd code MyNodeIndex=1 NodeType=9 Name=odd code");
  EXPECT_EQ(nodes[4]->nodeData_Debug->ToString(), "--Behaviortree--Node---seq MyNodeIndex=4 NodeType=Squence Name=seq");
}

// The error may be just a part of the logged text, as Contains looks for it anywhere in there.
struct BadTree {
  const char* what;
  std::vector<BehaviourTreeNodeCfg> nodes;
  const char* error;
};

class BadTrees : public BehaviourTrees, public ::testing::WithParamInterface<BadTree> {};

TEST_P(BadTrees, AreRefusedWithOneErrorAndRunNothing) {
  eng::LogCapture log;
  EXPECT_FALSE(tree.Create(Cfg(GetParam().nodes), owner));
  EXPECT_TRUE(log.Contains(GetParam().error, eng::LogLevel::Error)) << GetParam().error;
  // Counted before Start and Process, so what they may log is left out; after a refused Create
  // both must find nothing to run.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(tree.nodeList.empty());
  tree.Start();
  tree.Process(0.02f);
  EXPECT_TRUE(owner.actions.empty());
}

// A first node with index 0 is the root, and its parent 0 is ignored. With index 1 it is taken for
// an ordinary node whose parent 0 is its own place, which is why "first node with a parent" is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTrees,
    ::testing::Values(
        BadTree{"no nodes", {}, "Behaviour tree \"T1\": it lists no nodes; the tree is not built"},
        BadTree{"parent later",
                {{0, 0, kRoot, 0, 0, "root"}, {1, 0, kLeaf, 6, 2, "early"}, {2, 0, kLeaf, 6, 0, "late"}},
                "Behaviour tree \"T1\", node 1 (\"early\"): its parent 2 is not an earlier node"},
        BadTree{"parent itself", {{0, 0, kRoot, 0, 0, "root"}, {1, 0, kLeaf, 6, 1, "self"}},
                "node 1 (\"self\"): its parent 1 is not an earlier node"},
        BadTree{"negative parent", {{0, 0, kRoot, 0, 0, "root"}, {1, 0, kLeaf, 6, -1, "lost"}},
                "its parent -1 is not an earlier node"},
        BadTree{"first node with a parent", {{1, 0, kRoot, 0, 0, "root"}, {2, 0, kLeaf, 6, 0, "a"}},
                "node 0 (\"root\"): its parent 0 is not an earlier node"},
        BadTree{"leaf parent",
                {{0, 0, kRoot, 0, 0, "root"}, {1, 0, kLeaf, 6, 0, "a"}, {2, 0, kLeaf, 6, 1, "under a"}},
                "node 2 (\"under a\"): its parent 1 is a leaf, which runs no children"},
        BadTree{"childless sequence", {{0, 0, kRoot, 0, 0, "root"}, {1, 0, kSquence, 0, 0, "seq"}},
                "node 1 (\"seq\"): a selector or sequence without children cannot run"},
        BadTree{"childless root", {{0, 0, kRoot, 0, 0, "root"}},
                "node 0 (\"root\"): a selector or sequence without children cannot run"},
        BadTree{"unknown condition", {{0, 0, kRoot, 0, 0, "root"}, {1, 11, kLeaf, 6, 0, "a"}},
                "node 1 (\"a\"): no condition has the code 11"},
        BadTree{"unknown action", {{0, 0, kRoot, 0, 0, "root"}, {1, 0, kLeaf, 42, 0, "a"}},
                "node 1 (\"a\"): no action has the code 42"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name) ch = ch == ' ' ? '_' : ch;
      return name;
    });

TEST_F(BehaviourTrees, TicksBeforeTheStartDoNothingAndAreReportedOnce) {
  eng::LogCapture log;
  Build({{0, 0, kRoot, 0, 0, "root"}, {1, 0, kLeaf, static_cast<int>(A::Idle), 0, "idle"}});
  tree.Process(0.02f);
  tree.Process(0.02f);
  EXPECT_TRUE(owner.actions.empty());
  // Two ticks, one report; the early ticks also leave the tree fit to be started afterwards.
  EXPECT_EQ(log.Count("ticked before it was started"), 1u);
  tree.Start();
  EXPECT_EQ(owner.actions, (Journal{"Idle"}));
}

TEST_F(BehaviourTrees, PoppingANodeThatIsNotOnTopIsReportedAndLeavesTheStack) {
  eng::LogCapture log;
  auto& a = tree.MakeNode<ActionNode>(A::Idle);
  auto& b = tree.MakeNode<ActionNode>(A::Move);
  tree.PushStack(a);
  tree.PushStack(b);
  // Nodes have to leave in reverse order of entry; the refused pop keeps both, so b and then a can
  // still be popped.
  EXPECT_FALSE(tree.PopStack(a));
  EXPECT_TRUE(log.Contains("--------------行为树节点弹出栈出错--------", eng::LogLevel::Error));
  EXPECT_EQ(*tree.runningNodes, (std::vector<Node*>{&a, &b}));
  EXPECT_TRUE(tree.PopStack(b));
  EXPECT_TRUE(tree.PopStack(a));
  EXPECT_FALSE(tree.PopStack(a)) << "an empty stack has no top";
}

TEST_F(BehaviourTrees, AnActionEndingAfterItsTreeIsRebuiltOrGoneReachesNothing) {
  Build({{0, 0, kRoot, 0, 0, "root"}, {1, 0, kLeaf, static_cast<int>(A::Patrol), 0, "patrol"}});
  tree.Start();
  // A copy, since the second Start puts the new leaf's callback in owner.running.
  auto stale = owner.running;
  Build({{0, 0, kRoot, 0, 0, "root"}, {1, 0, kLeaf, static_cast<int>(A::Idle), 0, "idle"}});
  tree.Start();
  stale(true);  // the old leaf is gone; under the sanitizer a touch would show
  tree.Process(0.02f);
  // Had the stale callback reached the new leaf, the tick would have ended Idle and started it a
  // second time.
  EXPECT_EQ(owner.actions, (Journal{"Patrol", "Idle"})) << "the new leaf still runs";
  {
    BehaviorTree gone;
    ASSERT_TRUE(gone.Create(Cfg({{0, 0, kRoot, 0, 0, "root"}, {1, 0, kLeaf, 6, 0, "idle"}}), owner));
    // This Start replaces the callback the owner kept, so the Finish below calls one whose tree is
    // already destroyed.
    gone.Start();
  }
  owner.Finish(true);
}

struct LogicCase {
  const char* what;
  bool lhs, rhs;
  bool andResult, orResult, xorResult;
  // AND needs no second answer after a false left side, OR none after a true one.
  int andAsks, orAsks;  // how many sides AND and OR ask
};

class PreconditionLogic : public BehaviourTrees, public ::testing::WithParamInterface<LogicCase> {};

TEST_P(PreconditionLogic, CombinesTheOwnersAnswersAndStopsAsEarlyAsItCan) {
  const LogicCase& c = GetParam();
  owner.holds = {{C::NoTarget, c.lhs}, {C::Hastarget, c.rhs}};
  auto checker = [](ConditionType t) { return std::make_unique<PreconditionLogicChecker>(t); };
  auto& node = tree.MakeNode<ActionNode>(A::Idle);
  // Checkers reach the owner through their node's tree, so this has to be set before one is asked.
  tree.Owner = &owner;
  auto ask = [&](std::unique_ptr<Precondition> p) {
    p->SetNode(node);  // binds the checkers inside too
    // Reset after binding, so checks counts the questions of IsTrue alone.
    owner.checks = 0;
    return p->IsTrue();
  };
  EXPECT_EQ(ask(std::make_unique<PreconditionAND>(checker(C::NoTarget), checker(C::Hastarget))), c.andResult);
  EXPECT_EQ(owner.checks, c.andAsks);
  EXPECT_EQ(ask(std::make_unique<PreconditionOR>(checker(C::NoTarget), checker(C::Hastarget))), c.orResult);
  EXPECT_EQ(owner.checks, c.orAsks);
  EXPECT_EQ(ask(std::make_unique<PreconditionXOR>(checker(C::NoTarget), checker(C::Hastarget))), c.xorResult);
  EXPECT_EQ(owner.checks, 2);
  EXPECT_EQ(ask(std::make_unique<PreconditionNOT>(checker(C::NoTarget))), !c.lhs);
}

// In row "right" the left side is false: AND stops after 1 question and OR has to ask 2; in "left"
// it is the other way round.
INSTANTIATE_TEST_SUITE_P(Table, PreconditionLogic,
                         ::testing::Values(LogicCase{"neither", false, false, false, false, false, 1, 2},
                                           LogicCase{"left", true, false, false, true, true, 2, 1},
                                           LogicCase{"right", false, true, false, true, true, 1, 2},
                                           LogicCase{"both", true, true, true, true, false, 2, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(BehaviourTrees, AnUnboundLogicCheckerDoesNotHold) {
  eng::LogCapture log;
  PreconditionLogicChecker unbound(C::NoTarget);
  // The owner would say yes; the checker was bound to no node, so it has nobody to ask and answers
  // false.
  owner.holds[C::NoTarget] = true;
  EXPECT_FALSE(unbound.IsTrue());
  EXPECT_TRUE(log.Contains("no tree owner to answer it", eng::LogLevel::Error));
}

}  // namespace
