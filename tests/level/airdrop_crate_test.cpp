// An airdrop crate's life: the opening ring while players stand in its zone,
// the opening on the host and on a client, where its pick-ups stand, what a
// taken one shows, film crates, and the crate going away once its player is
// far.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "app/data/data_center.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "foundation/pool_base.h"
#include "hud/messag_info_params.h"
#include "level/film_env.h"
#include "level/supply_sound.h"
#include "level/ui_film_type.h"
#include "tests/level/airdrop_fixture.h"

namespace airdroptest {
namespace {

// Plays crates through their life by moving players and running the clock, and reads the outcome
// from the crate, its factory and the recorded events in heard. A crate waits, runs its ring while
// a player is in the zone, opens, places its pick-ups, lets them be taken a little later, and goes
// away when its player is far. Single-player tests start from SoloCrate; network tests call Match
// first, whose second argument makes this side the host or a client. Film crates and pooled
// pick-ups have their own set-up at the end.
const eng::Vector3 kFar{0, 0, -50};
const eng::Vector3 kArea{0, 0, 300};

// Holds the player and factory of the latest SoloCrate. Tests that call it in a loop destroy both
// at the end of each turn, so that no earlier player or crate takes part in the next one.
class AirdropCrate : public AirdropLevel {
 protected:
  // A single-player level with one crate dropped; the player stands far off.
  Supply& SoloCrate() {
    role = &Player(kFar);
    factory = &Factory({kArea});
    return Dropped(*factory);
  }
  // Moving the transform alone tells the crate nothing; the step that follows lets the physics
  // report the entry or exit.
  void Walk(RoleBase& who, const eng::Vector3& to) {
    who.transform().SetPosition(to);
    Steps(1);
  }
  // Opening switches the zone's collider off. This comes earlier than isOpen, which is set only
  // when the pick-ups may be taken.
  static bool Opened(const Supply& crate) { return !crate.boxCollider->enabled(); }

  RoleBase* role = nullptr;
  SupplyFactory* factory = nullptr;
};

// The three effects read {false, true, true} while waiting, {true, false, true} while the ring
// runs and all false once opened. The ring takes 18 seconds, so 17 fill 17/18, about 0.94. Had the
// first stay been kept, the second would open after 1 second; instead it is still shut at 17.5 and
// open at 18.1.
TEST_F(AirdropCrate, LeavingAt17SecondsResetsTheRingAndReenteringStartsAtZero) {
  Supply& crate = SoloCrate();
  ASSERT_TRUE(crate.Cd && crate.cdImage);
  auto effects = [&] {
    return std::vector<bool>{crate.effect->activeSelf(), crate.effect2->activeSelf(), crate.effect3->activeSelf()};
  };
  EXPECT_EQ(effects(), (std::vector<bool>{false, true, true}));
  Walk(*role, crate.transform().position());
  EXPECT_TRUE(crate.Cd->activeSelf());
  EXPECT_EQ(heard.unlocks, 1);
  EXPECT_EQ(effects(), (std::vector<bool>{true, false, true}));
  RunSeconds(17);
  EXPECT_NEAR(crate.cdImage->fillAmount, 17.0f / 18.0f, 0.01f);
  Walk(*role, kFar);
  EXPECT_FALSE(crate.Cd->activeSelf());
  EXPECT_EQ(crate.time, 0);
  EXPECT_EQ(crate.cdImage->fillAmount, 0);
  EXPECT_EQ(heard.closes, 1);
  EXPECT_EQ(effects(), (std::vector<bool>{false, true, true}));
  Walk(*role, crate.transform().position());
  RunSeconds(17.5f);
  EXPECT_FALSE(Opened(crate));
  RunSeconds(0.6f);
  EXPECT_TRUE(Opened(crate));
  EXPECT_FALSE(crate.Cd->activeSelf());
  // Opening gives back both the factory's count and the drop point, so another crate can use them.
  EXPECT_EQ(factory->currectSupplyNumber, 0);
  EXPECT_FALSE(crate.sbp->isUse);
  EXPECT_EQ(heard.openSounds, 1);
  EXPECT_EQ(effects(), (std::vector<bool>{false, false, false}));
}

// The sound option decides only whether the hint plays and moves to the player. The effect appears
// and the listening collider goes off in both cases, which is what limits it to once per drop.
TEST_F(AirdropCrate, TheHintSoundsOncePerDropWhereThePlayerStandsWhenSoundIsOn) {
  for (int option : {1, 0}) {
    SCOPED_TRACE(option);
    DataCenter::Instance().m_UserArgs.OptionSound = option;
    Supply& crate = SoloCrate();
    SupplySound& hint = *crate.sluSound;
    ASSERT_TRUE(hint.Tisi);
    // Off the centre on purpose: at the crate's own position one could not tell whether the hint
    // moved to the player or stayed with the crate.
    const eng::Vector3 edge = crate.transform().position() + eng::Vector3{3.5f, 0, 0};
    Walk(*role, edge);
    EXPECT_TRUE(hint.effect->activeSelf());
    EXPECT_FALSE(hint.GetComponent<eng::Collider>()->enabled());
    EXPECT_EQ(hint.Tisi->isPlaying(), option == 1);
    EXPECT_EQ(hint.Tisi->transform().position() == edge, option == 1);
    // The next drop of this crate listens again, its effect hidden.
    hint.Show();
    EXPECT_FALSE(hint.effect->activeSelf());
    EXPECT_TRUE(hint.GetComponent<eng::Collider>()->enabled());
    engine.DestroyImmediate(factory->object());
    engine.DestroyImmediate(role->object());
  }
}

// The perk is applied after the drop and still counts, so the crate must not fix its opening time
// when it lands. Each case looks 0.2 seconds before the new time and 0.1 after it, for example at
// 14.8 and 15.1 for LV1.
TEST_F(AirdropCrate, TheOpeningTimePerksShortenTheRing) {
  struct Case {
    void (SupplyUI::*perk)();
    float seconds;
  };
  const Case cases[] = {{&SupplyUI::LV1, 15}, {&SupplyUI::LV2, 12}, {&SupplyUI::LV3, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Supply& crate = SoloCrate();
    (Panel().*c.perk)();
    Walk(*role, crate.transform().position());
    RunSeconds(c.seconds - 0.2f);
    EXPECT_FALSE(Opened(crate));
    RunSeconds(0.3f);
    EXPECT_TRUE(Opened(crate));
    engine.DestroyImmediate(factory->object());
    engine.DestroyImmediate(role->object());
  }
}

TEST_F(AirdropCrate, InNetworkPlayTheRingRunsWhileAnyLivingPlayerStaysInTheZone) {
  std::vector<fighttest::SpyRole*> roles = Match(2, true);
  // Both start outside the zone, so that the entries below are the first ones the crate sees.
  for (fighttest::SpyRole* r : roles) r->transform().SetPosition(kFar);
  SupplyFactory& f = Factory({kArea});
  Supply& crate = Dropped(f);
  Walk(*roles[0], crate.transform().position());
  Walk(*roles[1], crate.transform().position());
  EXPECT_EQ(crate.netGamePlayerDic.size(), 2u);
  EXPECT_EQ(heard.unlocks, 1) << "the second player joins the running ring";
  RunSeconds(2);
  Walk(*roles[0], kFar);
  EXPECT_TRUE(crate.target);
  // The ring keeps its 2 seconds when the first player leaves, because the second is still inside.
  EXPECT_GT(crate.time, 1.9f);
  EXPECT_EQ(heard.closes, 0);
  // The last player goes down without leaving the zone, so no exit is reported; the crate has to
  // notice it during its step and drop the player from its table.
  roles[1]->netDie = true;
  Steps(1);
  EXPECT_FALSE(crate.target);
  EXPECT_FALSE(crate.Cd->activeSelf());
  EXPECT_EQ(heard.closes, 1);
  EXPECT_TRUE(crate.netGamePlayerDic.empty());
  // A player who is down does not start it again.
  Walk(*roles[0], crate.transform().position() + eng::Vector3{0, 0, 0.5f});
  EXPECT_TRUE(crate.target);
  // The downed player was no longer counted, so leaving must not stop the ring that the other one
  // runs.
  Walk(*roles[1], kFar);
  EXPECT_TRUE(crate.target);
}

// The second Open must do nothing: a repeat would send the clients another opening and take the
// factory's count below 0. The crate is named to them by its area and point.
TEST_F(AirdropCrate, TheHostOpensOnceAndTellsTheClients) {
  Match(2, true);
  SupplyFactory& f = Factory({kArea});
  Supply& crate = Dropped(f);
  crate.Open();
  crate.Open();
  ASSERT_EQ(heard.openings.size(), 1u);
  EXPECT_EQ(heard.openings[0], std::make_pair(std::string("Area0"), std::string("Point0")));
  EXPECT_EQ(f.currectSupplyNumber, 0);
  EXPECT_FALSE(f.spbps[0]->isUse);
  EXPECT_FALSE(f.spbps[0]->area->activeSelf());
  EXPECT_TRUE(Opened(crate));
  EXPECT_EQ(heard.openSounds, 1);
}

// The accepted pair comes last because it opens the crate, after which the earlier refusals could
// no longer be seen. Each refused pair leaves the crate shut and logs exactly one error.
TEST_F(AirdropCrate, AClientOpensOnlyOnTheHostsWordAndChecksItsNames) {
  struct Case {
    const char* area;
    const char* point;
    bool opens;
  };
  const Case cases[] = {{"Area0", "Point9", false}, {"..", "Point0", false}, {"Area0", "../Point0", false},
                        {"Area0", "Point1", false}, {"Area0", "Point0", true}};
  Match(2, false);
  SupplyFactory& f = Factory({kArea});
  Supply& crate = Dropped(f);
  crate.Open();
  EXPECT_FALSE(Opened(crate)) << "a client's own ring opens nothing";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.area) + "/" + c.point);
    eng::LogCapture log;
    f.NetSurOpenSupply(c.area, c.point);
    EXPECT_EQ(Opened(crate), c.opens);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), c.opens ? 0u : 1u);
  }
  EXPECT_EQ(f.currectSupplyNumber, 0);
  // A client acts on the host's word without sending an opening of its own.
  EXPECT_TRUE(heard.openings.empty());
  eng::LogCapture log;
  RunSeconds(2);
  EXPECT_TRUE(crate.props.empty()) << "a client's pick-ups come from the host";
  EXPECT_TRUE(log.Contains("its pick-ups come from the host"));
  EXPECT_TRUE(crate.isOpen);
}

// Food is 1 + 0 + 4 = 5 and battery 7 + 0 + 1 = 8. The words are matched by exact case, so "Food"
// gives 0, and "ammo" has no total either.
TEST_F(AirdropCrate, TheMatchTotalsSumEveryPlayersCounts) {
  std::vector<fighttest::SpyRole*> roles = Match(3, true);
  const int food[] = {1, 0, 4}, drug[] = {2, 2, 0}, grenade[] = {3, 1, 1}, drink[] = {0, 5, 0}, battery[] = {7, 0, 1};
  for (std::size_t i = 0; i < roles.size(); ++i) {
    roles[i]->SetFoodNum(food[i]);
    roles[i]->SetDrugNum(drug[i]);
    roles[i]->SetGrenadeNum(grenade[i]);
    roles[i]->SetDrinkNum(drink[i]);
    roles[i]->BatteryNum = battery[i];
  }
  const std::pair<const char*, int> cases[] = {{"food", 5},  {"drug", 4}, {"grenade", 5}, {"drink", 5},
                                               {"battery", 8}, {"ammo", 0}, {"Food", 0}};
  for (const auto& [word, total] : cases) EXPECT_EQ(Supply::GetAllRolePropNum(word), total) << word;
}

TEST_F(AirdropCrate, ThePickUpsStandAtThePermutedSlotsAndTheHostNamesTheCrate) {
  Match(1, true);
  SupplyFactory& f = Factory({kArea});
  Supply& crate = Dropped(f);
  // Pick-up k goes to slot randomIndex[k], so the three here land on slots 2, 0 and 3, and slot 1
  // stays empty.
  crate.randomIndex = {2, 0, 3, 1};
  for (int i = 0; i < 3; ++i) crate.props.emplace_back(Pickup(propType::Food).object());
  // Copied beforehand so that the order checked is the one given, whatever placing does to the
  // crate's own list.
  const std::vector<eng::Ref<eng::Object>> placed = crate.props;
  crate.PlaceProps(true);
  ASSERT_EQ(crate.props.size(), 3u);
  ASSERT_EQ(heard.placedAt.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    const eng::Vector3 slot = crate.points[static_cast<std::size_t>(crate.randomIndex[k])]->transform().position();
    EXPECT_EQ(placed[k]->transform().position(), slot);
    EXPECT_EQ(heard.placedPositions[k], slot);
    EXPECT_EQ(heard.placedAt[k], std::make_pair(std::string("Area0"), std::string("Point0")));
  }
}

TEST_F(AirdropCrate, PickUpsBeyondTheSlotsAreLeftOutWithOneError) {
  SoloCrate();
  Supply& crate = *factory->spbps[0]->points[0]->GetChild(0).object().GetComponent<Supply>();
  // Placing follows randomIndex, so the permutation has to be drawn before PlaceProps. Six
  // pick-ups then meet four slots: four stay, and the two left over share one error.
  crate.XiPai();
  for (int i = 0; i < 6; ++i) crate.props.emplace_back(Pickup(propType::Ammo).object());
  eng::LogCapture log;
  crate.PlaceProps(false);
  EXPECT_EQ(crate.props.size(), 4u);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(heard.placedAt.empty()) << "single play tells nobody";
}

// Sorting each draw shows it is a true permutation, with no slot doubled or lost. If the four
// slots are equally likely to come first, 60 draws would leave one out about once in eight million
// runs.
TEST_F(AirdropCrate, TheSlotPermutationCoversEverySlotOnceAndVaries) {
  Supply& crate = SoloCrate();
  std::vector<int> firsts(4, 0);
  for (int draw = 0; draw < 60; ++draw) {
    crate.XiPai();
    std::vector<int> sorted = crate.randomIndex;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
    ++firsts[static_cast<std::size_t>(crate.randomIndex[0])];
  }
  for (int n : firsts) EXPECT_GT(n, 0);
}

// Ammunition differs from the other kinds in four ways: its message uses the first event, has no "
// + 1", is white and stays 2 seconds instead of 1.5.
TEST_F(AirdropCrate, ATakenPickUpLeavesTheCrateWithItsMessage) {
  struct Case {
    propType type;
    bool second;  // "ShowMessage2_0o", else "ShowMessage_0o"
    const char* text;
    const char* extra;
    float seconds;
    eng::Color color;
  };
  const Case cases[] = {
      {propType::Food, true, "EatFoodText", " + 1", 1.5f, {0, 1, 0, 1}},
      {propType::Battery, true, "BatteryText", " + 1", 1.5f, {0, 1, 0, 1}},
      {propType::Drink, true, "DrinkText", " + 1", 1.5f, {0, 1, 0, 1}},
      {propType::Grenade, true, "GrenadeText", " + 1", 1.5f, {0, 1, 0, 1}},
      {propType::Drug, true, "DrugText", " + 1", 1.5f, {0, 1, 0, 1}},
      {propType::Ammo, false, "AmmoMax", "", 2, {1, 1, 1, 1}},
  };
  std::vector<std::pair<bool, std::shared_ptr<MessagInfoParams>>> shown;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::ShowMessage_0o, [&](std::shared_ptr<MessagInfoParams> m) { shown.emplace_back(false, m); });
  hub.AddListener(ev::ShowMessage2_0o, [&](std::shared_ptr<MessagInfoParams> m) { shown.emplace_back(true, m); });
  Supply& crate = SoloCrate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    shown.clear();
    PropBase& prop = Pickup(c.type);
    // The pick-up must be in the crate's list first, as PickUpProp shows a message only for
    // something it can still remove from there.
    crate.props.emplace_back(prop.object());
    crate.PickUpProp(c.type, prop.object(), prop.transform());
    EXPECT_TRUE(crate.props.empty());
    ASSERT_EQ(shown.size(), 1u);
    const MessagInfoParams& m = *shown[0].second;
    EXPECT_EQ(shown[0].first, c.second);
    EXPECT_EQ(m.txtId, c.text);
    EXPECT_EQ(m.temp, c.extra);
    EXPECT_EQ(m.showTime, c.seconds);
    EXPECT_EQ(m.showColor, c.color);
    EXPECT_EQ(m.type, 1);
    EXPECT_EQ(m.transform.get(), &prop.transform());
    // Once gone from the crate, a second word about it shows nothing.
    crate.PickUpProp(c.type, prop.object(), prop.transform());
    EXPECT_EQ(shown.size(), 1u);
  }
}

// The ring ends at 18 seconds. The pick-ups are still held back at 19.4 and released at 19.7, so
// isOpen follows the opening by about a second and a half.
TEST_F(AirdropCrate, ItsPickUpsWaitASecondAfterTheyArePlaced) {
  Supply& crate = SoloCrate();
  Walk(*role, crate.transform().position());
  RunSeconds(18.1f);
  ASSERT_TRUE(Opened(crate));
  RunSeconds(1.3f);
  EXPECT_FALSE(crate.isOpen);
  RunSeconds(0.3f);
  EXPECT_TRUE(crate.isOpen);
}

// Distance is tested only once in 200 frames. The 450 steps at 59 metres therefore cover at least
// two tests that must keep the crate, and the 201 steps at 61 metres at least one that must remove
// it.
TEST_F(AirdropCrate, AnOpenedCrateGoesAwayOnceItsPlayerIsOver60MetresOff) {
  Supply& crate = SoloCrate();
  Walk(*role, crate.transform().position());
  RunSeconds(20);
  ASSERT_TRUE(crate.isOpen);
  // Added by hand so that the crate has something to give back when it goes.
  PropBase& left = Pickup(propType::Food);
  crate.props.emplace_back(left.object());
  const eng::Vector3 at = crate.transform().position();
  Walk(*role, at + eng::Vector3{59, 0, 0});
  Steps(450);
  EXPECT_TRUE(crate.object().activeSelf());
  Walk(*role, at + eng::Vector3{61, 0, 0});
  eng::LogCapture log;
  Steps(201);
  EXPECT_FALSE(crate.object().activeSelf());
  EXPECT_TRUE(crate.props.empty());
  EXPECT_FALSE(crate.isOpen);
  EXPECT_FALSE(crate.sbp->isUse);
  EXPECT_EQ(crate.roleTarget.get(), &role->object()) << "a reused crate keeps its player";
  EXPECT_TRUE(log.Contains("went away, 1 pick-ups back"));
}

// The count is first brought to 100 past a multiple of 200, so that moving the player away does
// not meet the test by itself. Frames then run without steps to 7 past the next multiple. A test
// that compared only the current count would miss that multiple; the crate has to notice on its
// next step that one was passed.
TEST_F(AirdropCrate, TheDespawnTestRunsAfterAMultipleOf200FramesPassedWithoutAStep) {
  Supply& crate = SoloCrate();
  Walk(*role, crate.transform().position());
  RunSeconds(20);
  ASSERT_TRUE(crate.isOpen);
  while (eng::Time::frameCount() % 200 != 100) Steps(1);
  Walk(*role, crate.transform().position() + eng::Vector3{100, 0, 0});
  // The clock stands still while the frame count passes a multiple of 200.
  engine.SetTimeScale(0);
  while (eng::Time::frameCount() % 200 != 7) engine.RunFrame(fighttest::kStep);
  EXPECT_TRUE(crate.object().activeSelf());
  engine.SetTimeScale(1);
  // One step is enough, although the count is no longer at a multiple of 200.
  Steps(1);
  EXPECT_FALSE(crate.object().activeSelf());
}

// The crate is made straight from the template with no factory or drop point, and InitFilm gets a
// film controller and environment left at their defaults, so there is nothing to place.
TEST_F(AirdropCrate, AFilmCrateConfiguredWithNoOpensEmptyAndStays) {
  role = &Player(kFar);
  Panel();
  eng::Object& host = engine.CreateObject("Film");
  UI_FilmType& film = host.AddComponent<UI_FilmType>();
  FilmEnv& env = host.AddComponent<FilmEnv>();
  Supply& crate = *eng::Instantiate(*eng::LoadTemplate(SupplyFactory::kCrateTemplate)).GetComponent<Supply>();
  crate.InitFilm(&film, &env);
  EXPECT_TRUE(crate.isFilm);
  EXPECT_TRUE(crate.effect2->activeSelf());
  EXPECT_TRUE(crate.effect3->activeSelf());
  Walk(*role, crate.transform().position());
  EXPECT_FALSE(crate.Cd) << "film crates have no ring";
  EXPECT_EQ(heard.unlocks, 1) << "the film controller times the opening and raises the unlock sound";
  eng::LogCapture log;
  // Called directly because standing in the zone does not open a film crate.
  crate.OpenFilm();
  RunSeconds(2);
  EXPECT_TRUE(crate.props.empty());
  EXPECT_FALSE(crate.boxCollider->enabled());
  // The two seconds would be enough for a normal crate to release its pick-ups; an empty film
  // crate never gets that far.
  EXPECT_FALSE(crate.isOpen);
  EXPECT_TRUE(log.Contains("Airdrop: film crate opened empty"));
  Walk(*role, kFar + eng::Vector3{0, 0, -100});
  Steps(400);
  EXPECT_TRUE(crate.object().activeSelf()) << "film crates never go away";
}

// Kinds 9, 6 and -1 lie outside the known range. The last case has a valid kind but id 0, which is
// refused for its own reason. A refused pick-up must not enter the table of drops either.
TEST_F(AirdropCrate, AClientDropsAPickUpOfAnUnknownKindOrId) {
  Match(2, false);
  SupplyFactory& f = Factory({kArea});
  Dropped(f);
  struct Case {
    int kind, id;
    const char* error;
  };
  const Case cases[] = {{9, 4, "道具生成错误"}, {6, 4, "道具生成错误"}, {-1, 4, "道具生成错误"}, {0, 0, "network id 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    eng::LogCapture log;
    f.NetSurInstProp("Area0", "Point0", static_cast<propType>(c.kind), c.id, {0, 0, 0});
    EXPECT_TRUE(log.Contains(c.error));
    EXPECT_TRUE(LobbyManager::Instance().serverGamePlayer->allDrop.empty());
  }
}

// The whole road through the pick-up pools; it needs the pick-ups' type words.
class AirdropCratePools : public AirdropCrate {
 protected:
  // Writes a small prefab for each kind, a trigger sphere with a PropBase carrying the kind's
  // number, and registers a pool under the same path. The file comes first so that the pool has a
  // template to load.
  void SetUp() override {
    if (PropBase::TypeWord(propType::Food).empty()) GTEST_SKIP() << "the pick-ups know no type words yet";
    for (propType kind : {propType::Food, propType::Battery, propType::Drink, propType::Grenade, propType::Drug,
                          propType::Ammo}) {
      const std::string word(PropBase::TypeWord(kind));
      assets.Write("Prop/Prefabs/" + word + ".prefab",
                   R"({"components": [{"type": "SphereCollider", "fields": {"isTrigger": true}}, {"type": "PropBase", "fields": {"type": )" +
                       std::to_string(static_cast<int>(kind)) + "}}]}");
      PoolBase::Instance().RegisterNewPool("Prop/Prefabs/" + word, 1);
    }
  }
};

// A client takes position and id from the host's message and does not use its own slot order. The
// id 12 must be on the pick-up and also be its key in the table of drops, so that later messages
// can find the same object.
TEST_F(AirdropCratePools, AClientPlacesTheHostsPickUpUnderItsId) {
  Match(2, false);
  SupplyFactory& f = Factory({kArea});
  Supply& crate = Dropped(f);
  f.NetSurInstProp("Area0", "Point0", propType::Drink, 12, {5, 0, 300});
  ASSERT_EQ(crate.props.size(), 1u);
  eng::Object& go = *crate.props[0];
  EXPECT_EQ(go.transform().position(), (eng::Vector3{5, 0, 300}));
  EXPECT_EQ(go.GetComponent<PropBase>()->netPropID, 12);
  EXPECT_EQ(go.GetComponent<PropBase>()->Pickup.size(), 1u);
  EXPECT_EQ(LobbyManager::Instance().serverGamePlayer->allDrop.at(12).get(), &go);
}

TEST_F(AirdropCratePools, AnOpenedCrateTakesItsHaulFromThePoolsAndGivesItBack) {
  Supply& crate = SoloCrate();
  // In the zone, clear of the slots: the player takes nothing.
  Walk(*role, crate.transform().position() + eng::Vector3{1.2f, 0, 1.2f});
  eng::LogCapture log;
  RunSeconds(20);
  // At 20 seconds the ring (18) and the wait after it are both over.
  ASSERT_TRUE(crate.isOpen);
  // Ammunition, drink, battery, food and a grenade at least, for four slots.
  ASSERT_EQ(crate.props.size(), 4u);
  EXPECT_TRUE(log.Contains("has 4 slots for"));
  // The crate empties its own list when it goes away, so the haul is copied to be checked
  // afterwards.
  std::vector<eng::Ref<eng::Object>> haul = crate.props;
  for (std::size_t k = 0; k < haul.size(); ++k) {
    PropBase& prop = *haul[k]->GetComponent<PropBase>();
    EXPECT_EQ(prop.Pickup.size(), 1u);
    EXPECT_EQ(haul[k]->transform().position(),
              crate.points[static_cast<std::size_t>(crate.randomIndex[k])]->transform().position());
  }
  // 100 metres is past the limit of 60, and 201 steps are sure to include one of the distance
  // tests. Pick-ups given back to their pools are inactive.
  Walk(*role, crate.transform().position() + eng::Vector3{100, 0, 0});
  Steps(201);
  for (const eng::Ref<eng::Object>& go : haul) EXPECT_FALSE(go->activeSelf());
}

}  // namespace
}  // namespace airdroptest
