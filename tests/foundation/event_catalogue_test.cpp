/*
 * Checks the event catalogue, and the typed ids that go with it, against the hub that carries the
 * events. Static assertions settle during the build which payloads and callbacks an id takes. The
 * tests then look through the table for names, payload texts and arities, and send through a hub
 * to show that typed ids and literal names lead to the same listeners. Tests that send make their
 * own hub, so no registration passes from one to another.
 */
#include "foundation/event_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "foundation/kv_event_center.h"

namespace {

class TestHub : public KvEventCenter {};

// True when the call compiles for these argument types. A misfit must be refused by the
// declaration of SendEvent; an error that arose only inside its body would stop the build instead
// of giving false.
template <class Id, class... A>
concept CanSend = requires(TestHub& hub, Id id, A&&... a) {
  hub.SendEvent(id, std::forward<A>(a)...);
};
template <class Id, class F>
concept CanListen = requires(TestHub& hub, Id id, F f) {
  hub.AddListener(id, f);
};
template <class Id, class D>
concept CanRemove = requires(TestHub& hub, Id id, D d) {
  hub.RemoveListener(id, d);
};

using Hp = decltype(ev::UpdateHp_0f);
using Task = decltype(ev::OnTaskComplete_0s);
using Shake = decltype(ev::ShakeCamera_0f_1f);

// A payload that does not fit is a compile error, not a failure at run time.
static_assert(CanSend<Hp, float>);
static_assert(!CanSend<Hp, int>);     // narrowing, as for any int to float
static_assert(!CanSend<Hp, double>);  // narrowing
static_assert(!CanSend<Hp>);
static_assert(!CanSend<Hp, float, float>);
static_assert(CanSend<Hp, float, void (*)()>);  // the optional after-callback
static_assert(CanSend<Task, const char*>);
static_assert(!CanSend<Task, int>);
static_assert(CanSend<Shake, float, float, eng::Vector3>);
static_assert(!CanSend<Shake, float, float>);
static_assert(CanListen<Hp, void (*)(float)>);
// A float would convert to int in a plain call, yet the listener is refused: its parameter has to
// fit the payload without such a change, and the Delegate below is held to the same rule.
static_assert(!CanListen<Hp, void (*)(int)>);
static_assert(!CanListen<Hp, eng::Delegate<void(int)>>);
static_assert(CanListen<Task, void (*)(const std::string&)>);
// A listener may read the string but may not ask for it as a changeable reference.
static_assert(!CanListen<Task, void (*)(std::string&)>);
static_assert(CanRemove<Hp, eng::Delegate<void(float)>>);
static_assert(!CanRemove<Hp, eng::Delegate<void(int)>>);
// Registrations of more than three values cannot be removed.
static_assert(
    !CanRemove<decltype(ev::net_SurInstProp),
               eng::Delegate<void(eng::Ref<eng::Object>, eng::Vector3, std::string, std::string)>>);

// The name is part of the id's type, so two events with the same payload still have different
// types. The const is there because decltype of a constant keeps it.
static_assert(
    std::is_same_v<Shake, const kv::EventId<"ShakeCamera_0f_1f", float, float, eng::Vector3>>);
// An identifier cannot end in a blank, so the constant says _Blank where the event's name has the
// blank itself.
static_assert(ev::RevivePash_Blank.name == "RevivePash ");
static_assert(ev::Eax_TowerOk_0i_Blank.name == "Eax_TowerOk_0i ");

// Compares whole names, blanks included, and gives null when the name is absent. The result points
// into the table, so it is not the caller's to free.
const kv::EventCatalogueEntry* Find(std::string_view name) {
  auto found = std::find_if(kv::kEventCatalogue.begin(), kv::kEventCatalogue.end(),
                            [&](const kv::EventCatalogueEntry& e) { return e.name == name; });
  return found == kv::kEventCatalogue.end() ? nullptr : &*found;
}

TEST(EventCatalogue, HoldsEachOfTheEventsOnce) {
  std::set<std::string_view> names;
  for (const auto& entry : kv::kEventCatalogue) names.insert(entry.name);
  // A set drops repeats, so equal sizes prove that no name occurs twice. The fixed 189 has to be
  // changed along with the table whenever an event is added or removed.
  EXPECT_EQ(kv::kEventCatalogue.size(), 189u);
  EXPECT_EQ(names.size(), kv::kEventCatalogue.size());
}

TEST(EventCatalogue, OnlyTwoNamesEndInABlankAndNoneBeginsWithOne) {
  std::set<std::string_view> blankEnded;
  for (const auto& entry : kv::kEventCatalogue) {
    // Ends the test on an empty name, because front() and back() below are undefined for one.
    ASSERT_FALSE(entry.name.empty());
    EXPECT_NE(entry.name.front(), ' ') << entry.name;
    if (entry.name.back() == ' ') blankEnded.insert(entry.name);
  }
  EXPECT_EQ(blankEnded, (std::set<std::string_view>{"Eax_TowerOk_0i ", "RevivePash "}));
}

TEST(EventCatalogue, NamesCarryTheirExactPayloads) {
  struct Case {
    std::string_view name;
    std::string_view payload;
    std::size_t arity;
  };
  // The payload is compared as text, so spacing, namespaces and spelling of the types count. The
  // arity is the number of types in it: three for ShakeCamera_0f_1f although its name marks two,
  // and zero for an empty payload.
  const Case cases[] = {
      {"Eax_TowerOk_0i ", "int", 1},
      {"RevivePash ", "", 0},
      {"EvtId_Eax_OpenGetAmmoSound_0Tr", "eng::Ref<eng::Transform>", 1},
      {"ShakeCamera_0f_1f", "float, float, eng::Vector3", 3},
      {"InitWeaponUI_0o_1o", "eng::Ref<WeaponBase>, eng::Ref<WeaponBase>", 2},
      {"BreakReloadByMoveRun", "eng::Ref<RoleBase>", 1},
      {"ShowMessage_0o", "std::shared_ptr<MessagInfoParams>", 1},
      {"ScreenDrag_OnBeginDrag", "const eng::PointerEventData*", 1},
      {"UpdateHungerColor_0C", "eng::Color", 1},
      {"net_enemy_ChangeState", "StateTypeEnum, int, int", 3},
      {"RoleThrowProp_Send", "eng::NetworkInstanceId, propType, eng::Vector3", 3},
      {"net_enemy_DoDamage", "int, int, bool, int, int", 5},
      {"net_RoleDoDamage", "eng::NetworkInstanceId, int, std::string, bool, int, int, int", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kv::EventCatalogueEntry* entry = Find(c.name);
    // Has to be an ASSERT, since the lines after it read through the pointer.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->payload, c.payload);
    EXPECT_EQ(entry->arity, c.arity);
  }
}

TEST(EventCatalogue, ConstantsThatNothingRaisesOrHearsAreNotEvents) {
  const std::string_view unused[] = {"ChangeWeapon_0o",
                                     "UpdateBatteryNum_0i",
                                     "StartOpeningSupply_0o",
                                     "BreakOpeningSupply",
                                     "UI_ChangeWeapon",
                                     "UI_StartReload",
                                     "OnSceneUnload",
                                     "InitMonsterAudios",
                                     "CreateMonster",
                                     "MonsterDie",
                                     "OpenDoor",
                                     "PlayerMoveTypeChanged_0i",
                                     "GameOver",
                                     "UpdateMainPlayerHP_0i_1i_2i",
                                     "ShowBuffIcon_0e",
                                     "HideBuffIcon_0e",
                                     "HideAllBuff",
                                     "ShowBalance",
                                     "OnShowSelectSkillUI",
                                     "OnShowNewLevelChangeUI",
                                     "UpdateBattleMoney_0i_1i"};
  // Adding one of these names to the table fails here as well as in the count of 189.
  for (std::string_view name : unused) EXPECT_EQ(Find(name), nullptr) << name;
}

TEST(EventCatalogue, BlankEndedNamesReachTheirListenersOnlyWithTheBlank) {
  TestHub hub;
  std::string trace;
  hub.AddListener(ev::RevivePash_Blank, [&] { trace += 'R'; });
  hub.AddListener(ev::Eax_TowerOk_0i_Blank, [&](int tower) { trace += std::to_string(tower); });

  eng::LogCapture log;
  hub.SendEvent("RevivePash");
  // A literal name carries no payload type, so the caller states it; a typed id brings its own.
  hub.SendEvent<int>("Eax_TowerOk_0i", 3);
  EXPECT_EQ(trace, "");
  EXPECT_TRUE(
      log.Contains("---SendEvent Error--RevivePash is not Registered!", eng::LogLevel::Error));
  EXPECT_TRUE(
      log.Contains("---SendEvent Error--Eax_TowerOk_0i is not Registered!", eng::LogLevel::Error));

  // Sent once by literal and once by typed id, both with the blank, so the trace grows to R and
  // then 3.
  hub.SendEvent("RevivePash ");
  hub.SendEvent(ev::Eax_TowerOk_0i_Blank, 3);
  EXPECT_EQ(trace, "R3");
}

struct Gauge {
  void OnHp(float hp) { shown = hp; }
  // Starts at a value that is never sent, so a call that did not arrive can be told from one that
  // did.
  float shown = -1;
};

TEST(EventCatalogue, TypedIdsAndLiteralNamesMeetOnTheSameList) {
  TestHub hub;
  Gauge gauge;
  hub.AddListener(ev::UpdateHp_0f, &gauge, &Gauge::OnHp);
  // Registered by typed id and sent by literal name: this works only if both find their list by
  // the same name.
  hub.SendEvent<float>("UpdateHp_0f", 0.25f);
  EXPECT_EQ(gauge.shown, 0.25f);

  hub.RemoveListener(ev::UpdateHp_0f, &gauge, &Gauge::OnHp);
  eng::LogCapture log;
  // Unlike a name that was never registered, which logs an error, this one finds its emptied list
  // and the send passes in silence.
  hub.SendEvent(ev::UpdateHp_0f, 0.5f);
  EXPECT_EQ(gauge.shown, 0.25f);
  EXPECT_TRUE(log.Entries().empty());  // the list stays, empty
}

// The test has to sit in a template: only there does if constexpr drop the call uncompiled for ids
// that need a payload, where SendEvent(id) alone would not build.
template <class Id>
void SendIfPlain(TestHub& hub, Id id) {
  if constexpr (Id::arity == 0) hub.SendEvent(id);
}

TEST(EventCatalogue, EveryPlainEventReachesOnlyItsOwnListenersThroughItsTypedId) {
  TestHub hub;
  std::map<std::string_view, int> heard;
  std::size_t plain = 0;
  for (const auto& entry : kv::kEventCatalogue) {
    if (entry.arity != 0) continue;
    ++plain;
    hub.AddListener(entry.name,
                    eng::Delegate<void()>([&heard, name = entry.name] { ++heard[name]; }));
  }
  // More plain events than the hub keeps ready-found lists for typed ids, so
  // some of them share a place there.
  for (int round = 0; round < 2; ++round) {
// Passes on the id and ignores the rest of the catalogue entry. The second round begins with the
// shared places already filled by the first, so a list kept for the wrong id would show up as a
// wrong count.
#define DUSKFRONT_SEND_IF_PLAIN(id, ...) SendIfPlain(hub, ev::id);
    DUSKFRONT_EVENT_CATALOGUE(DUSKFRONT_SEND_IF_PLAIN)
#undef DUSKFRONT_SEND_IF_PLAIN
  }
  // Both checks are needed: the size shows that no plain event went unheard, and the count of 2
  // shows that none was also heard through another's id.
  EXPECT_EQ(heard.size(), plain);
  for (const auto& [name, times] : heard) EXPECT_EQ(times, 2) << name;
}

TEST(EventCatalogue, TypedSendBeforeAnyListenerLogsAndLaterReachesTheNewListener) {
  TestHub hub;
  float shown = -1;
  eng::LogCapture log;
  // The id is looked up while it has no list. If the hub remembered that absence for typed ids,
  // the second send below would miss the new listener.
  hub.SendEvent(ev::UpdateVit_0f, 0.5f);
  EXPECT_TRUE(
      log.Contains("---SendEvent Error--UpdateVit_0f is not Registered!", eng::LogLevel::Error));
  hub.AddListener(ev::UpdateVit_0f, [&](float v) { shown = v; });
  hub.SendEvent(ev::UpdateVit_0f, 0.75f);
  EXPECT_EQ(shown, 0.75f);
}

}  // namespace
