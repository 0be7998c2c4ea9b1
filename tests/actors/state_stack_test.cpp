// The state stack of player roles and enemies: set-up, changes, and their
// mirror to the other peers of a network game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "actors/abs_controller.h"
#include "actors/abs_state.h"
#include "app/data/fighting_networking.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

using Journal = std::vector<std::string>;
using S = StateTypeEnum;

// Indexes the table by the enum's value, so the names must stay in the enum's order, with RM at 2
// and EI at 4. A type added to the enum needs an entry here, or the read runs past the end.
std::string Name(StateTypeEnum type) {
  static const char* names[] = {"Ne", "RI", "RM", "RD", "EI", "EM", "EA", "ED"};
  return names[static_cast<int>(type)];
}

// Notes each call it gets as "<type>.<call>".
class RecordingState : public AbsState {
 public:
  RecordingState(StateTypeEnum type, Journal& journal) : AbsState(type), journal_(journal) {}
  // Calls the base as well, because that is what stores the owner and the animator in the state.
  // The other overrides only write to the journal.
  bool OnInit(AbsController& ac, eng::Animator* ani) override {
    journal_.push_back(Name(mCurrenTypeEnum) + ".Init");
    return AbsState::OnInit(ac, ani);
  }
  void OnEnter(int i) override { journal_.push_back(Name(mCurrenTypeEnum) + ".Enter " + std::to_string(i)); }
  void OnUpdate() override { journal_.push_back(Name(mCurrenTypeEnum) + ".Update"); }
  void OnExit() override { journal_.push_back(Name(mCurrenTypeEnum) + ".Exit"); }

 private:
  Journal& journal_;
};

// An owner whose mirror ids are known: role 42, enemy 7.
class Owner : public AbsController {
 public:
  // These ids come last in the mirror lines, so a role's line ends in 42 and an enemy's in 7.
  eng::NetworkInstanceId roleNetworkId() const override { return {42}; }
  int enemyNetId() const override { return 7; }
};

// Notes every state and animator mirror the hub carries.
class MirrorSpy : public eng::Component {
 public:
  // Subscribes in Awake and writes each mirror as kind, name, value and id, for example "role RM 0
  // 42", which lets one journal show the order across all five events.
  explicit MirrorSpy(Journal& journal) : journal_(journal) {}
  void Awake() override {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::net_RoleChangeState, this, &MirrorSpy::Role);
    hub.AddListener(ev::net_enemy_ChangeState, this, &MirrorSpy::Enemy);
    hub.AddListener(ev::net_PlayerAniBool, this, &MirrorSpy::Bool);
    hub.AddListener(ev::net_PlayerAniFloat, this, &MirrorSpy::Float);
    hub.AddListener(ev::net_PlayerAniTrigger, this, &MirrorSpy::Trigger);
  }

 private:
  void Role(StateTypeEnum t, int i, eng::NetworkInstanceId id) { Note("role " + Name(t), i, id.value); }
  void Enemy(StateTypeEnum t, int i, int id) { Note("enemy " + Name(t), i, id); }
  void Bool(std::string name, bool v, eng::NetworkInstanceId id) { Note("bool " + name, v, id.value); }
  // The fraction is cut off so that the line stays short; tests should therefore send whole
  // numbers.
  void Float(std::string name, float v, eng::NetworkInstanceId id) { Note("float " + name, static_cast<int>(v), id.value); }
  void Trigger(std::string name, eng::NetworkInstanceId id) { journal_.push_back("trigger " + name + " " + std::to_string(id.value)); }
  void Note(const std::string& what, long long value, long long id) {
    journal_.push_back(what + " " + std::to_string(value) + " " + std::to_string(id));
  }
  Journal& journal_;
};

// One owner with an animator, plus a spy on the hub. What the states are told goes to `calls` and
// what leaves for other peers goes to `sent`, so applying a change and mirroring it can be checked
// apart.
class StateStack : public ::testing::Test {
 protected:
  StateStack() {
    eng::Object& o = engine.CreateObject("owner");
    animator = &o.AddComponent<eng::Animator>();
    owner = &o.AddComponent<Owner>();
    engine.CreateObject("spy").AddComponent<MirrorSpy>(sent);
    // FightingNetworking is a single instance shared by the whole process, so its flags are set at
    // both ends of a test. The reset in the destructor also lets go of the owner's object while
    // the engine still exists.
    SetNetwork(false, false, false);
  }
  ~StateStack() override { SetNetwork(false, false, false); }

  static void SetNetwork(bool unet, bool server, bool mainRoleIsOwner, AbsController* owner = nullptr) {
    FightingNetworking& net = FightingNetworking::Instance();
    net.isUnet = unet;
    net.isServer = server;
    // MainRole is set only when the flag is true and an owner is passed; otherwise it is cleared.
    net.MainRole = mainRoleIsOwner && owner ? &owner->object() : nullptr;
  }

  // The role's set-up: RI then RM, RI the base.
  void SetUpRole() { Build({S::RI, S::RM}, S::RI); }
  // The enemy's set-up: EI, EM, ED, EA, EI the base.
  void SetUpEnemy() { Build({S::EI, S::EM, S::ED, S::EA}, S::EI); }
  // Makes recording states in the given order and hands over their ownership. The result is false
  // when the set-up is refused.
  bool Build(std::vector<StateTypeEnum> types, StateTypeEnum base) {
    std::vector<std::unique_ptr<AbsState>> states;
    for (StateTypeEnum t : types) states.push_back(std::make_unique<RecordingState>(t, calls));
    return owner->SetUpStates(std::move(states), base, animator);
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    // Slot 0, the base, comes first.
    for (const AbsState* s : owner->stack()) names.push_back(Name(s->mCurrenTypeEnum));
    return names;
  }
  // The result of FindState is dereferenced unchecked, so the type must be registered.
  AbsState& State(StateTypeEnum type) { return const_cast<AbsState&>(*owner->FindState(type)); }

  eng::Engine engine;
  eng::Animator* animator = nullptr;
  Owner* owner = nullptr;
  Journal calls;  // the states' own calls
  Journal sent;   // the mirrors on the hub
};

TEST_F(StateStack, SetUpInitsEveryStateInOrderAndEntersNone) {
  SetUpRole();
  EXPECT_EQ(calls, (Journal{"RI.Init", "RM.Init"}));
  // The base goes into slot 0 without an OnEnter call, which is why the journal holds only the two
  // Inits.
  EXPECT_EQ(Stack(), (std::vector<std::string>{"RI"}));
  EXPECT_EQ(owner->GetCurrectType(), S::RI);
  EXPECT_EQ(State(S::RM).absController, owner);
  EXPECT_EQ(State(S::RM).absAnimator.get(), animator);
}

TEST_F(StateStack, TheFirstChangeLeavesTheBaseInSlotZeroAndLaterChangesReplaceSlotOne) {
  SetUpRole();
  calls.clear();
  owner->ChangeState(S::RM, 0);
  EXPECT_EQ(calls, (Journal{"RI.Exit", "RM.Enter 0"}));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"RI", "RM"}));
  // A change to the current state leaves and enters it again.
  owner->ChangeState(S::RM, 0);
  // RI already sits in slot 0, and the change puts the same object into slot 1 as well. The base
  // is not taken out of its place.
  owner->ChangeState(S::RI, 3);
  EXPECT_EQ(calls, (Journal{"RI.Exit", "RM.Enter 0", "RM.Exit", "RM.Enter 0", "RM.Exit", "RI.Enter 3"}));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"RI", "RI"}));
  EXPECT_EQ(owner->stack()[0], owner->stack()[1]);
  EXPECT_EQ(owner->GetCurrectType(), S::RI);
}

TEST_F(StateStack, AnEnemyGoingBackToIdleFromDeadEntersItsBaseObjectInSlotOne) {
  SetUpEnemy();
  // Fills slot 1 with ED, so that the change back to EI has a state to replace there.
  owner->ChangeState(S::ED, 1);
  calls.clear();
  owner->ChangeState(S::EI, 0);
  EXPECT_EQ(calls, (Journal{"ED.Exit", "EI.Enter 0"}));
  EXPECT_EQ(owner->stack()[1], &State(S::EI));
  EXPECT_EQ(owner->stack()[0], &State(S::EI));
}

TEST_F(StateStack, UpdatesGoToTheCurrentState) {
  SetUpRole();
  owner->OnUpdateState();
  owner->ChangeState(S::RM, 0);
  calls.clear();
  owner->OnUpdateState();
  EXPECT_EQ(calls, (Journal{"RM.Update"}));
}

TEST_F(StateStack, PopTakesSlotOneOffButNeverTheBase) {
  SetUpRole();
  // With only the base on the stack a pop does nothing, so there is still a current state
  // afterwards.
  owner->PopState();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"RI"}));
  owner->ChangeState(S::RM, 0);
  calls.clear();
  owner->PopState();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"RI"}));
  // The current type falls back to the base, although RI is not entered again.
  EXPECT_EQ(owner->GetCurrectType(), S::RI);
  EXPECT_TRUE(calls.empty()) << "a pop calls no state";
}

// One peer's view of a change: who owns the object, what the network flags say, which mirrors must
// go out and whether the change must take effect locally.
struct NetCase {
  const char* what;
  NetObjectType type;
  bool unet, server, mainRole;
  Journal sent;
  bool applied;
};

class StateMirror : public StateStack, public ::testing::WithParamInterface<NetCase> {};

TEST_P(StateMirror, GoesOutFirstAndOnlyTheDecidingPeerApplies) {
  const NetCase& c = GetParam();
  owner->netObjectType = c.type;
  // The enemy's states serve all owner types here, since the decision rests on netObjectType and
  // the network flags and not on the states.
  SetUpEnemy();
  SetNetwork(c.unet, c.server, c.mainRole, owner);
  owner->ChangeState(S::EM, 2);
  EXPECT_EQ(sent, c.sent);
  EXPECT_EQ(owner->GetCurrectType(), c.applied ? S::EM : S::EI);
  EXPECT_EQ(owner->repeatSTE, c.unet ? S::EM : S::Ne) << "stored for every owner type in a network game";
}

// For an enemy the host decides, for a player's role the device it belongs to. The remote copy is
// tested with the server flag on, to show that being the host gives no say over another player's
// role. An owner of type None applies its changes and sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Peers, StateMirror,
    ::testing::Values(NetCase{"single-player enemy", NetObjectType::Enemy, false, false, false, {}, true},
                      NetCase{"single-player role", NetObjectType::GamePlayer, false, false, true, {}, true},
                      NetCase{"enemy on the host", NetObjectType::Enemy, true, true, false, {"enemy EM 2 7"}, true},
                      NetCase{"enemy on a client", NetObjectType::Enemy, true, false, false, {"enemy EM 2 7"}, false},
                      NetCase{"own role", NetObjectType::GamePlayer, true, false, true, {"role EM 2 42"}, true},
                      NetCase{"remote role's copy", NetObjectType::GamePlayer, true, true, false, {"role EM 2 42"},
                              false},
                      NetCase{"plain owner in a network game", NetObjectType::None, true, false, false, {}, true}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, so "own role"
      // becomes "own_role". The cast is needed because isalnum is undefined for negative char
      // values.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(StateStack, OnlyANewPairIsSentButEveryChangeIsApplied) {
  owner->netObjectType = NetObjectType::GamePlayer;
  SetUpRole();
  SetNetwork(true, false, true, owner);
  owner->ChangeState(S::RM, 0);
  owner->ChangeState(S::RM, 0);
  EXPECT_EQ(sent, (Journal{"role RM 0 42"}));
  owner->ChangeState(S::RM, 1);
  // The pair RM and 0 was sent before, but the last one sent was RM and 1. Only the latest pair is
  // remembered, so this one goes out again.
  owner->ChangeState(S::RM, 0);
  EXPECT_EQ(sent, (Journal{"role RM 0 42", "role RM 1 42", "role RM 0 42"}));
  // Four changes were applied, the repeated one included. The first left RI, and the other three
  // each left RM.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "RM.Exit"), 3);
}

TEST_F(StateStack, AChangeFromTheNetworkIsAppliedWithoutSendingOrAsking) {
  owner->netObjectType = NetObjectType::GamePlayer;
  SetUpRole();
  SetNetwork(true, false, false, owner);  // a remote player's copy
  // A copy mirrors this change but does not apply it, so the owner is still in RI when the
  // network's change arrives.
  owner->ChangeState(S::RM, 0);
  EXPECT_EQ(owner->GetCurrectType(), S::RI);
  sent.clear();
  owner->NetChangeState(S::RM, 0);
  EXPECT_EQ(owner->GetCurrectType(), S::RM);
  EXPECT_TRUE(sent.empty());
}

TEST_F(StateStack, AnimatorMirrorsGoOutOnlyForAPlayersRoleInANetworkGame) {
  SetUpRole();
  AbsState& idle = State(S::RI);
  idle.Net_AniSetBool("Run", true);  // single-player: nothing, nothing stored
  EXPECT_EQ(idle.repeatName, "");
  SetNetwork(true, false, true, owner);
  idle.Net_AniSetFloat("Speed", 3);
  // The owner's type is not yet GamePlayer. The call still records Run and true as the latest
  // pair, which is why the first call after the type is set counts as a repeat and the list of
  // sent lines begins with Walk.
  idle.Net_AniSetBool("Run", true);  // an enemy's state: stored, not sent
  EXPECT_TRUE(sent.empty());
  owner->netObjectType = NetObjectType::GamePlayer;
  idle.Net_AniSetBool("Run", true);
  idle.Net_AniSetBool("Walk", true);
  idle.Net_AniSetBool("Walk", true);
  // Sent although Run was true before, because Walk has come between. The next call is sent for
  // its new value.
  idle.Net_AniSetBool("Run", true);
  idle.Net_AniSetBool("Run", false);
  // Speed 3 was recorded earlier as well, but the bool calls have replaced it since: floats and
  // bools share one memory of the last call.
  idle.Net_AniSetFloat("Speed", 3);
  idle.Net_AniSetTrigger("Shot");
  EXPECT_EQ(sent, (Journal{"bool Walk 1 42", "bool Run 1 42", "bool Run 0 42", "float Speed 3 42", "trigger Shot 42"}));
  EXPECT_FALSE(animator->GetBool("Run")) << "the local animator is left alone";
}

TEST_F(StateStack, RegisteringATypeTwiceKeepsTheFirstState) {
  Journal second;
  SetUpRole();
  const AbsState* first = owner->FindState(S::RM);
  owner->RegisterState(S::RM, std::make_unique<RecordingState>(S::RM, second));
  EXPECT_EQ(owner->FindState(S::RM), first);
  // In one set-up too: the first of two RM states is the one inited.
  calls.clear();
  std::vector<std::unique_ptr<AbsState>> states;
  states.push_back(std::make_unique<RecordingState>(S::RI, calls));
  states.push_back(std::make_unique<RecordingState>(S::RM, calls));
  states.push_back(std::make_unique<RecordingState>(S::RM, second));
  ASSERT_TRUE(owner->SetUpStates(std::move(states), S::RI, animator));
  EXPECT_EQ(calls, (Journal{"RI.Init", "RM.Init"}));
  // Covers both ways in. Neither the state passed to RegisterState nor the second RM in the set-up
  // was ever inited.
  EXPECT_TRUE(second.empty());
}

TEST_F(StateStack, ASecondSetUpStartsAFreshStack) {
  SetUpRole();
  owner->ChangeState(S::RM, 0);
  // Replaces the states as well as the stack: RM was current and is now no longer registered.
  // Pointers to the old states must not be used after this.
  SetUpEnemy();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"EI"}));
  EXPECT_EQ(owner->FindState(S::RM), nullptr);
}

TEST_F(StateStack, RefusedChangesAreLoggedAndChangeAndSendNothing) {
  eng::LogCapture log;
  owner->netObjectType = NetObjectType::Enemy;
  SetNetwork(true, true, false, owner);
  // Nothing is registered yet, so both calls are refused and the current type of an empty stack is
  // Ne.
  owner->ChangeState(S::EM, 0);  // before the set-up
  owner->NetChangeState(S::EM, 0);
  EXPECT_EQ(owner->GetCurrectType(), S::Ne);
  SetUpEnemy();
  calls.clear();
  owner->ChangeState(S::RM, 0);  // not an enemy's state
  owner->NetChangeState(S::RD, 0);
  // The owner still works after the refusals, and with slot 1 empty the update goes to the base.
  owner->OnUpdateState();
  EXPECT_EQ(calls, (Journal{"EI.Update"}));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"EI"}));
  EXPECT_TRUE(sent.empty());
  // A refused change is not remembered as the last one. If it were, a later valid change with the
  // same pair would be taken for a repeat and not sent.
  EXPECT_EQ(owner->repeatSTE, S::Ne);
  // Two refusals before the set-up and two for types an enemy does not have.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 4u);
  EXPECT_TRUE(log.Contains("a change to state type 2, which is not registered, is refused"));
}

TEST_F(StateStack, ASetUpWithoutItsBaseStateKeepsWhatWasThere) {
  eng::LogCapture log;
  SetUpRole();
  owner->ChangeState(S::RM, 0);
  // The base is looked for before anything is replaced, so the old states and the RM in slot 1
  // survive the failed call.
  EXPECT_FALSE(Build({S::EM, S::EA}, S::EI));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"RI", "RM"}));
  EXPECT_TRUE(log.Contains("none of the states has the base type 4", eng::LogLevel::Error));
}

TEST_F(StateStack, AStateOnTheStackCannotBeRemoved) {
  eng::LogCapture log;
  SetUpRole();
  // RI is the base, and the stack holds plain pointers to the states. Removing it would leave slot
  // 0 pointing at a destroyed object, so the call is refused with an error.
  owner->RemoveState(S::RI);
  owner->RemoveState(S::RM);  // not on the stack: goes
  owner->RemoveState(S::EA);  // never there: nothing
  EXPECT_NE(owner->FindState(S::RI), nullptr);
  EXPECT_EQ(owner->FindState(S::RM), nullptr);
  // Only RI's refusal is logged; removing a type that was never registered passes silently.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  owner->ChangeState(S::RI, 0);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"RI", "RI"}));
}

TEST_F(StateStack, AStateThatSetsUpItsOwnerAgainIsRefusedAndStaysAlive) {
  // A set-up frees the states; the one whose call is running must outlive it.
  struct Resetting : RecordingState {
    Resetting(Journal& j, AbsController& o) : RecordingState(S::RM, j), owner(o) {}
    void OnEnter(int i) override {
      RecordingState::OnEnter(i);
      std::vector<std::unique_ptr<AbsState>> states;
      states.push_back(std::make_unique<AbsState>(S::EI));
      // Runs while the owner is still inside its own ChangeState, so accepting it would destroy
      // the very state whose OnEnter is executing.
      result = owner.SetUpStates(std::move(states), S::EI, nullptr);
    }
    AbsController& owner;
    // Starts as true, so the false checked below can only come from the refused call.
    bool result = true;
  };
  eng::LogCapture log;
  std::vector<std::unique_ptr<AbsState>> states;
  states.push_back(std::make_unique<RecordingState>(S::RI, calls));
  auto resetting = std::make_unique<Resetting>(calls, *owner);
  // Taken before the unique_ptr is moved. The move passes on ownership but not the object, so the
  // reference holds for as long as the owner keeps the state.
  Resetting& r = *resetting;
  states.push_back(std::move(resetting));
  ASSERT_TRUE(owner->SetUpStates(std::move(states), S::RI, animator));
  owner->ChangeState(S::RM, 0);
  EXPECT_FALSE(r.result);
  // The outer change runs to its end as if the nested set-up had not been tried.
  EXPECT_EQ(owner->GetCurrectType(), S::RM);
  EXPECT_TRUE(log.Contains("a set-up from inside a state's call is refused", eng::LogLevel::Error));
}

}  // namespace
