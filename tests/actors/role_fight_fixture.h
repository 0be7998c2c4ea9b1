// A small fight for the player role's tests: an engine, roles placed by hand
// with their rows filled in code, buff rows in the data centre, and a spy on
// the hub that writes down what the role raised. Every test starts from
// fresh singletons; the network flags are off unless a test sets them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/data/recorder_center.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "hud/messag_info_params.h"
#include "tests/support/fresh_singletons.h"

namespace roledamagetest {

// What the role raised, in order: event names, and the payloads the tests read.
struct HubSpy {
  std::vector<std::string> events;
  std::vector<int> deadCauses;
  std::vector<std::string> floating;   // "ShowMessage2_0o" texts
  std::vector<std::string> messages;   // "ShowMessage_0o" texts
  std::vector<int> buffTips;
  std::vector<eng::NetworkInstanceId> revivePre;
  std::vector<eng::Ref<eng::Object>> cameraFollows;
  std::vector<eng::NetworkInstanceId> damageMirrors;
  std::vector<int> stolen;

  void Listen() {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::DeadIng_0i, [this](int cause) {
      Note("DeadIng_0i");
      deadCauses.push_back(cause);
    });
    hub.AddListener(ev::ShowMessage2_0o, [this](std::shared_ptr<MessagInfoParams> m) { floating.push_back(m->txtId); });
    hub.AddListener(ev::ShowMessage_0o, [this](std::shared_ptr<MessagInfoParams> m) { messages.push_back(m->txtId); });
    hub.AddListener(ev::ShowBuffTip_0i, [this](int tip) { buffTips.push_back(tip); });
    hub.AddListener(ev::net_OpenRevivePre, [this](eng::NetworkInstanceId id) { revivePre.push_back(id); });
    hub.AddListener(ev::net_CameraChangeFollow, [this](eng::Ref<eng::Object> go) { cameraFollows.push_back(go); });
    hub.AddListener(ev::net_RoleDoDamage, [this](eng::NetworkInstanceId id, int, std::string, bool, int, int, int) {
      damageMirrors.push_back(id);
    });
    hub.AddListener(ev::GoldIsStealByMonter_0i, [this](int n) { stolen.push_back(n); });
    hub.AddListener(ev::ShowDodamageAni, [this] { Note("ShowDodamageAni"); });
    hub.AddListener(ev::RevivePash_Blank, [this] { Note("RevivePash "); });
    hub.AddListener(ev::UpdateHp_0f, [this](float) { Note("UpdateHp_0f"); });
    hub.AddListener(ev::EnlargeCorssHairBody_0i_1b, [this](int, bool) { Note("EnlargeCorssHairBody_0i_1b"); });
    hub.AddListener(ev::TimeSystemUI_ResTime, [this] { Note("TimeSystemUI_ResTime"); });
  }
  void Note(std::string name) { events.push_back(std::move(name)); }
  bool Saw(std::string_view name) const {
    for (const auto& e : events) {
      if (e == name) return true;
    }
    return false;
  }
};

class RoleFight : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  RoleFight() {
    DataCenter& data = DataCenter::Instance();
    data.m_UserArgs.levelXmlName = "1001";
    data.MonsterArgsDic["Zombie01"] = MonsterArgs{};
    for (BuffType type : {BuffType::SubSpeed, BuffType::GrowBlind, BuffType::Dizzy, BuffType::Poisoning,
                          BuffType::StealMoney, BuffType::BrokenTendon}) {
      BuffData row;
      row.Type = type;
      row.MaxTime = 10;
      row.ChangeTime = 1;
      data.buffDataDic[type] = row;
    }
    spy.Listen();
  }

  // A role of `name` at full health `hp`, dodging `dodge` percent.
  RoleBase& MakeRole(const std::string& name = "C10001", int hp = 100, int dodge = 0) {
    RoleBase& role = engine.CreateObject(name).AddComponent<RoleBase>();
    role.roleArgs.Name = name;
    role.roleArgs.Hp = hp;
    role.currectHP = hp;
    role.dodge = dodge;
    role.HP100 = 4;
    return role;
  }

  // Two players' roles on one device, as the network objects register them;
  // `local` is this device's own.
  void MakeNetwork(bool host, RoleBase& local, RoleBase& mate) {
    FightingNetworking& net = FightingNetworking::Instance();
    net.isUnet = true;
    net.isServer = host;
    local._netId = eng::NetworkInstanceId{1};
    mate._netId = eng::NetworkInstanceId{2};
    net.MainRole = &local.object();
    net.allRoleDic[local._netId] = &local.object();
    net.allRoleDic[mate._netId] = &mate.object();
  }

  // Seeds the game's random source so that its next Range(1, 101) gives `roll`.
  static void NextRollIs(int roll) {
    for (int seed = 0;; ++seed) {
      KvRandomUtil probe;
      probe.SetSeed(seed);
      if (probe.Range(1, 101) == roll) {
        KvRandomUtil::Instance().SetSeed(seed);
        return;
      }
    }
  }

  static int Record(const std::string& key) { return RecorderCenter::Instance().GetInt(key, 0); }

  // Game time at time scale 1, in frames of 0.02 s.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  eng::Engine engine;
  HubSpy spy;
};

}  // namespace roledamagetest
