// A player role on its own object in a fresh process: the role's fields set
// by hand (its rows and set-up belong to other tests), the sound option on so
// that every fight sound shows in the log as "Audio not config <sound>", and
// helpers to make the game networked with this role as the local player's or
// as a team-mate's copy.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "effects/audio_mgr.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/fresh_singletons.h"

namespace roleitemtest {

class RoleFixture : public ::testing::Test, protected testsupport::FreshSingletons {
 public:
  RoleFixture() : roleObject(engine.CreateObject("Role")), role(roleObject.AddComponent<RoleBase>()) {
    roleObject.SetTag("Player");
    role._netId = eng::NetworkInstanceId{7};
    role.roleArgs.Hp = 100;
    role.roleArgs.Vit = 100;
    role.currectHP = 40;
    DataCenter::Instance().m_UserArgs.OptionSound = 1;
    AudioMgr::Instance().Init();
  }

  // A network game in which this role is the local player's (`own`) or a
  // team-mate's copy.
  void Networked(bool own) {
    FightingNetworking& net = FightingNetworking::Instance();
    net.isUnet = true;
    net.MainRole = own ? eng::Ref<eng::Object>(&roleObject) : eng::Ref<eng::Object>(&engine.CreateObject("Other"));
  }

  // The weapon in hand, on an object of its own under the role.
  WeaponBase& GiveWeapon(const std::string& name) {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetParent(&roleObject.transform());
    WeaponBase& weapon = o.AddComponent<WeaponBase>();
    weapon.staticInfo.name = name;
    role.weaponDic[name] = eng::Ref<WeaponBase>(&weapon);
    (role.weapon1Name.empty() ? role.weapon1Name : role.weapon2Name) = name;
    role.currectWeapon = eng::Ref<WeaponBase>(&weapon);
    role.currectWeaponName = name;
    return weapon;
  }

  // Every value an int event carries, in order.
  template <class Id>
  std::vector<int>& Ints(Id id) {
    std::vector<int>& values = intEvents.emplace_back();
    KvEventCenter::Instance().AddListener(id, [&values](int v) { values.push_back(v); });
    return values;
  }
  // How often an event without payload is raised.
  template <class Id>
  int& Count(Id id) {
    int& n = counts.emplace_back(0);
    KvEventCenter::Instance().AddListener(id, [&n] { ++n; });
    return n;
  }

  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  eng::Engine engine;
  eng::Object& roleObject;
  RoleBase& role;
  std::deque<std::vector<int>> intEvents;
  std::deque<int> counts;
};

}  // namespace roleitemtest
