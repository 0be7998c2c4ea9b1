// The revive zone: a living teammate inside fills the ring for 15 s of game
// time; the host's full ring revives the fallen role everywhere.
#include <string>
#include <vector>

#include "app/data/fighting_networking.h"
#include "app/data/language.h"
#include "app/shell/all_components.h"
#include "engine/physics/capsule_collider.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"
#include "net/net_treatment.h"
#include "tests/net/world_match.h"
#include "tests/support/asset_folder.h"

namespace worldtest {
namespace {

constexpr float kStep = 0.25f;  // a quarter second adds up exactly
// At 0.25 s a frame, 60 frames make 15 s of game time, so a test that runs this many stands
// exactly on the limit.
constexpr int kFifteenSeconds = 60;

// Role 1 lies fallen with the zone as a child of its object. The tests play teammates by passing
// their colliders straight to the zone's trigger methods, then run frames to move its clock.
// Revive events land in `revived`, so an empty list means that nobody was raised.
class WorldTreatment : public WorldMatch {
 protected:
  WorldTreatment() {
    engine.Module<eng::Resources>().SetRoot(assets.root());
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    assets.Write(std::string(NetTreatment::kRingTemplate) + ".prefab",
                 R"({"components": [{"type": "RectTransform"}], "children": [
                     {"name": "Text", "components": [{"type": "Text"}]},
                     {"name": "Image", "children": [{"name": "ImageAmo", "components": [{"type": "Image"}]}]}]})");
    eng::Object& root = engine.CreateObject("UILevel");
    // The ring is expected to hang under this child of the level UI, which the first test looks up
    // by name.
    engine.CreateObject("SupplyUI").transform().SetParent(&root.transform(), false);
    root.AddComponent<UILevel>();
    KvEventCenter::Instance().AddListener(ev::net_Treatment,
                                          [this](eng::NetworkInstanceId id) { revived.push_back(id.value); });
    // Tests start as the host; the client test clears this flag before any reviver enters.
    FightingNetworking::Instance().isServer = true;
    eng::Object& zoneObject = RoleObject(1);
    fallen = zoneObject.GetComponent<RoleBase>();
    fallen->netDie = true;
    // The fallen role's own collider is kept so that a test can send it into the zone around
    // itself.
    body = &zoneObject.AddComponent<eng::CapsuleCollider>();
    eng::Object& z = engine.CreateObject("NetTreatment");
    z.transform().SetParent(&zoneObject.transform(), false);
    zone = &z.AddComponent<NetTreatment>();
    for (eng::Object** e : {&effect, &effect2}) {
      *e = &engine.CreateObject("Effect");
      (*e)->transform().SetParent(&z.transform(), false);
    }
    zone->effect = effect;
    zone->effect2 = effect2;
    zone->Init(*fallen);
    zone->Show();
  }

  // A teammate's body with its role.
  eng::Collider& Mate(unsigned id) {
    eng::Object& go = RoleObject(id);
    return go.AddComponent<eng::CapsuleCollider>();
  }
  // This relies on the collider and the RoleBase sitting on the same object, as Mate sets them up.
  static RoleBase& RoleOf(eng::Collider& c) { return *c.object().GetComponent<RoleBase>(); }
  void Frames(int n) { engine.RunFrames(n, kStep); }
  float Fill() const { return zone->cdImage->fillAmount; }
  bool RingShown() const { return zone->Cd->activeSelf(); }

  testsupport::AssetFolder assets;
  std::vector<unsigned> revived;
  RoleBase* fallen = nullptr;
  eng::Collider* body = nullptr;
  NetTreatment* zone = nullptr;
  eng::Object* effect = nullptr;
  eng::Object* effect2 = nullptr;
};

TEST_F(WorldTreatment, TheRingHangsUnderTheHudHiddenWithItsCaption) {
  ASSERT_TRUE(zone->Cd);
  EXPECT_EQ(zone->Cd->transform().parent(), UILevel::instance()->transform().Find("SupplyUI"));
  EXPECT_FALSE(RingShown());
  EXPECT_EQ(zone->OpenText->text, Language::Instance().GetText("NetUI_Treatment"));
  EXPECT_TRUE(effect->activeSelf() && effect2->activeSelf());
}

TEST_F(WorldTreatment, TheHostsRingRevivesInTheFirstFrameAfterFifteenSeconds) {
  zone->OnTriggerEnter(Mate(2));
  EXPECT_TRUE(RingShown());
  EXPECT_FALSE(effect->activeSelf());
  Frames(kFifteenSeconds);
  EXPECT_FLOAT_EQ(zone->nowTime, 15);
  EXPECT_TRUE(revived.empty()) << "exactly 15 s is not yet past";
  // The limit has to be passed, not just reached: at 15 s nothing fires, and this 61st frame, at
  // 15.25 s, raises role 1 and clears the zone's state.
  Frames(1);
  EXPECT_EQ(revived, (std::vector<unsigned>{1}));
  EXPECT_FALSE(zone->object().activeSelf()) << "the zone hides itself";
  EXPECT_FALSE(RingShown());
  EXPECT_TRUE(zone->netGamePlayerDic.empty());
  EXPECT_FALSE(zone->roleTarget);
  EXPECT_EQ(Fill(), 0);
}

TEST_F(WorldTreatment, AClientsRingRevivesNobody) {
  FightingNetworking::Instance().isServer = false;
  zone->OnTriggerEnter(Mate(2));
  // 64 frames make 16 s, which is past the limit. The client's zone still closes itself, but no
  // revive event goes out.
  Frames(kFifteenSeconds + 4);
  EXPECT_TRUE(revived.empty());
  EXPECT_FALSE(zone->object().activeSelf());
}

TEST_F(WorldTreatment, TheRingStandsStillWhileTheGameIsStopped) {
  zone->OnTriggerEnter(Mate(2));
  Frames(4);
  engine.SetTimeScale(0);
  // At full speed these 200 frames would add 50 s and end the ring. With a time scale of 0 the one
  // second gathered so far stays, and so does the fill of 1/15.
  Frames(200);
  EXPECT_FLOAT_EQ(zone->nowTime, 1);
  EXPECT_FLOAT_EQ(Fill(), 1.0f / 15);
  EXPECT_TRUE(revived.empty());
}

TEST_F(WorldTreatment, TheRingGoesOnWhileAnyReviverStaysAndStartsAgainAfterTheLastLeaves) {
  eng::Collider& a = Mate(2);
  eng::Collider& b = Mate(3);
  zone->OnTriggerEnter(a);
  zone->OnTriggerEnter(b);
  zone->OnTriggerEnter(a);  // once only
  EXPECT_EQ(zone->netGamePlayerDic.size(), 2u);
  Frames(20);
  // 5 s have gathered when `a` leaves. As `b` is still inside, the next four frames bring the
  // clock to 6 s instead of starting it again.
  zone->OnTriggerExit(a);
  Frames(4);
  EXPECT_FLOAT_EQ(zone->nowTime, 6) << "the one who opened it left, the other carries on";
  zone->OnTriggerExit(b);
  EXPECT_FALSE(RingShown());
  EXPECT_FALSE(zone->roleTarget);
  EXPECT_TRUE(effect->activeSelf() && effect2->activeSelf());
  // Ten seconds with nobody inside must leave the clock at 0, otherwise the next reviver would get
  // a head start.
  Frames(40);
  EXPECT_EQ(zone->nowTime, 0);
  zone->OnTriggerEnter(b);
  Frames(4);
  EXPECT_FLOAT_EQ(zone->nowTime, 1) << "the next reviver starts from 0";
}

TEST_F(WorldTreatment, TheFallenRoleAndDeadTeammatesNeverRunTheRing) {
  eng::Collider& dead = Mate(2);
  // This teammate is down before entering, so it must be turned away at the edge; the handover
  // test covers those who go down inside.
  RoleOf(dead).netDie = true;
  zone->OnTriggerEnter(*body);
  zone->OnTriggerEnter(dead);
  // 16 s would be enough for a wrongly started ring to fire.
  Frames(kFifteenSeconds + 4);
  EXPECT_TRUE(zone->netGamePlayerDic.empty());
  EXPECT_FALSE(RingShown());
  EXPECT_TRUE(revived.empty());
}

TEST_F(WorldTreatment, AReviverWhoGoesDownHandsTheRingToTheLastOneInside) {
  eng::Collider& a = Mate(2);
  eng::Collider& b = Mate(3);
  eng::Collider& c = Mate(4);
  // The order of entry matters: `a` opens the ring and `c` comes last, so the check on the target
  // tells the last one inside from the next in line, which would be `b`.
  for (eng::Collider* m : {&a, &b, &c}) zone->OnTriggerEnter(*m);
  Frames(8);
  RoleOf(a).netDie = true;
  // The zone picks up the change while frames run: eight frames gave 2 s, and this one makes 2.25
  // s under the new reviver.
  Frames(1);
  EXPECT_EQ(zone->roleTarget.get(), &c.object());
  EXPECT_FLOAT_EQ(zone->nowTime, 2.25f) << "the fill goes on";
  // No OnTriggerExit is sent for either of them, so the zone has to drop downed revivers by
  // itself.
  RoleOf(c).netDie = true;
  RoleOf(b).netDie = true;
  Frames(2);
  EXPECT_FALSE(zone->roleTarget);
  EXPECT_FALSE(RingShown());
  EXPECT_TRUE(zone->netGamePlayerDic.empty());
  EXPECT_TRUE(revived.empty());
}

}  // namespace
}  // namespace worldtest
