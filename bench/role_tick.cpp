// The player role's tick: four roles of a started fight, moving with the run
// button held, their stamina and hunger running, each ticked once per
// physics step; against the same vitals arithmetic over four plain structs.
// The gap is the cost of the tick's dispatch: the state stack's update and
// re-entry, the animator flags, the hub events the tick raises.
//
// The roles carry no character controller: the physics sweep of a move is
// the physics module's cost (bench_physics_raycast), not the role's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/player_states.h"
#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "bench/support/ratio_reporter.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

constexpr int kRoles = 4;
constexpr float kStep = 0.02f;

constexpr char kController[] = R"({"parameters": [{"name": "Move", "type": "Bool"}, {"name": "Run", "type": "Bool"},
    {"name": "BackorForwad", "type": "Float"}, {"name": "AK", "type": "Trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}]},
             {"name": "Weapon", "states": [{"name": "AK_Idle", "loop": true}, {"name": "AK_Reload"}]},
             {"name": "Grenade", "states": [{"name": "Aim", "loop": true}]},
             {"name": "Death", "states": [{"name": "Down"}]}]})";

struct HudStub {
  void Float(float v) { seen += v; }
  void FloatId(float v, eng::NetworkInstanceId) { seen += v; }
  void Spread(int v, bool) { seen += static_cast<float>(v); }
  void None() { seen += 1; }
  float seen = 0;
};

RoleBase& MakeFightingRole(eng::Engine& engine) {
  eng::Object& o = engine.CreateObject("Role");
  o.AddComponent<eng::Animator>().SetController(eng::AnimatorController::Parse(kController, "bench"));
  RoleBase& role = o.AddComponent<RoleBase>();
  role.Init("C10001");
  std::vector<std::unique_ptr<AbsState>> states;
  states.push_back(std::make_unique<RoleIdleState>());
  states.push_back(std::make_unique<RoleMoveState>());
  role.SetUpStates(std::move(states), StateTypeEnum::RI, role.myAnim.get());
  role.isInLevel = true;
  role.walkVitTime = 0.6f;
  role.idleVitTime = 0.3f;
  role.idleHpTime = 1.6f;
  role.hungerNum = 1e9f;  // fed for the whole run: the gauge falls by one a second
  role.hungerRate = 1;
  role.HP100 = 2;
  role.SetMoveSpeed(5);
  role.isRunOrWalk = true;
  role.MoveWS = 0.8f;
  role.MoveAD = 0.3f;
  return role;
}

// Moving (the run button held, the stick pushed) or standing.
void RoleTick(benchmark::State& state, bool moving) {
  eng::Engine engine;
  DataCenter& data = DataCenter::Instance();
  RoleArgs row;
  row.Name = "C10001";
  row.Hp = 100;
  row.Vit = 1'000'000'000;  // never runs out while timed
  row.Speed = 50;
  row.Weight = 60;
  row.Stomach = 100;
  data.RoleArgsDic[row.Name] = row;
  data.roleFeatureDataDic[row.Name].Name = row.Name;
  data.m_GameArgs.isStart = true;
  // The HUD's listeners, as in a fight (the hub reports events nobody hears).
  KvEventCenter& hub = KvEventCenter::Instance();
  HudStub hud;
  hub.AddListener(ev::UpdateVit_0f, &hud, &HudStub::Float);
  hub.AddListener(ev::UpdateHunger_0f, &hud, &HudStub::Float);
  hub.AddListener(ev::netUI_UpdateHunger, &hud, &HudStub::FloatId);
  hub.AddListener(ev::EnlargeCorssHairBody_0i_1b, &hud, &HudStub::Spread);
  hub.AddListener(ev::RebackCrossHairBody, &hud, &HudStub::None);
  std::vector<RoleBase*> roles;
  for (int i = 0; i < kRoles; ++i) {
    RoleBase& role = MakeFightingRole(engine);
    if (!moving) {
      role.isRunOrWalk = false;
      role.MoveWS = role.MoveAD = 0;
      role.currectVit = 0;  // standing, stamina comes back
    }
    roles.push_back(&role);
  }
  engine.RunFrame(kStep);  // every role moving and running from here on
  for (auto _ : state) {
    for (RoleBase* role : roles) role->FixedUpdate();
    benchmark::DoNotOptimize(roles.front()->currectVit);
  }
  state.SetItemsProcessed(state.iterations() * kRoles);
}
void BM_MovingRolesTick(benchmark::State& state) { RoleTick(state, true); }
void BM_StandingRolesTick(benchmark::State& state) { RoleTick(state, false); }
BENCHMARK(BM_MovingRolesTick)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StandingRolesTick)->Repetitions(5)->ReportAggregatesOnly(true);

// The vitals of one role as plain numbers.
struct PlainVitals {
  int vit = 1'000'000'000, maxVit = 1'000'000'000, hp = 100, maxHp = 100, hp100 = 2, hungerIndex = 1;
  float timeVit = 0, hungerTime = 0, hungerRate = 1, hungerNum = 1e9f, timeHpAdd = 0, shotTime = 0;
  float moveWS = 0.8f, moveAD = 0.3f, speed = 5;
  bool held = true, moving = true, run = false, hunger = false;
  float spread = 0;

  void Tick(float dt) {
    if (hp <= 0) return;
    moving = std::abs(moveWS) > 0.2f || std::abs(moveAD) > 0.2f;
    shotTime += dt;
    if (held && moving && vit >= 1) {
      timeVit += dt;
      if (timeVit > 0.1f) {
        timeVit = 0;
        vit -= hunger ? 2 : 1;
      }
      run = true;
    } else if (!held && !hunger && vit < maxVit) {
      timeVit += dt;
      if (timeVit > 0.3f) {
        timeVit = 0;
        ++vit;
      }
    }
    hungerTime += dt;
    if (hungerTime > hungerRate) {
      hungerNum -= hunger ? 6 : 1;
      if (hungerNum <= 0 && !hunger) {
        hunger = true;
        hungerNum = 100;
      }
      hungerTime = 0;
    }
    if (hp < maxHp && !hunger && !moving) {
      timeHpAdd += dt;
      if (timeHpAdd >= 1.6f) hp += hp100;
    }
    if (moving) {
      const float length = std::sqrt(moveWS * moveWS + moveAD * moveAD);
      spread = (std::abs(moveWS) > 0.2f && std::abs(moveAD) > 0.2f ? 15.0f : 10.0f) * speed / length;
    }
  }
};

void PlainVitalsLoop(benchmark::State& state, bool moving) {
  std::vector<PlainVitals> roles(kRoles);
  if (!moving) {
    for (PlainVitals& role : roles) {
      role.held = false;
      role.moveWS = role.moveAD = 0;
      role.vit = 0;
    }
  }
  for (auto _ : state) {
    for (PlainVitals& role : roles) role.Tick(kStep);
    benchmark::DoNotOptimize(roles.front().vit);
    benchmark::DoNotOptimize(roles.front().spread);
  }
  state.SetItemsProcessed(state.iterations() * kRoles);
}
void BM_PlainMovingVitals(benchmark::State& state) { PlainVitalsLoop(state, true); }
void BM_PlainStandingVitals(benchmark::State& state) { PlainVitalsLoop(state, false); }
BENCHMARK(BM_PlainMovingVitals)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainStandingVitals)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatios(
      argc, argv,
      {{"BM_MovingRolesTick", "BM_PlainMovingVitals", "four moving, running roles' tick / plain vitals loop"},
       {"BM_StandingRolesTick", "BM_PlainStandingVitals", "four standing roles' tick / plain vitals loop"}});
}
