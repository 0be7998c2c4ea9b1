// The floating messages (block "PickInfo", lines of "playInfoMessage") and
// the critical-hit markers (block "Crit", words of "Chinese/Crit" and
// "English/Crit"): pooled lines that rise and fade, markers that ride on
// their enemy for a second and never come back on a reused one.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "app/data/data_center.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/crit_manager.h"
#include "hud/pick_info_manager.h"
#include "tests/hud/overlays_fixture.h"

namespace {

// Sends message and critical-hit events to the two blocks and follows their pools of reusable
// objects through show, expiry and reuse. Message builds the payload for the message block, in red
// and with no target transform; the line's text is the table entry for the id with the suffix
// after it. Both pools grow only when nothing in them is free, so the tests compare pool sizes as
// well as what shows. A crit marker also depends on its enemy: it is the enemy's child while shown
// and has no parent while parked.
std::shared_ptr<MessagInfoParams> Message(const std::string& id, const std::string& suffix, float time) {
  return std::make_shared<MessagInfoParams>(eng::Ref<eng::Transform>(), id, suffix, time, eng::Color{1, 0, 0, 1}, 0);
}

class PickInfoBlock : public ::testing::Test, protected overlays::OverlaysScene {
 protected:
  PickInfoBlock() {
    // The table knows a single id, so NoSuchId in a later test gets the fallback text.
    Texts({{"GetFood", "Food +"}});
    eng::Object* block = Block("PickInfo");
    manager = block ? block->GetComponent<PickInfoManager>() : nullptr;
  }
  // Gives the lines in pool order. The raw pointers stay good between messages because finished
  // lines are hidden, not destroyed.
  std::vector<const InfoMessage*> Shown() const {
    std::vector<const InfoMessage*> shown;
    for (const auto& line : manager->ifms)
      if (line->object().activeSelf()) shown.push_back(line.get());
    return shown;
  }

  PickInfoManager* manager = nullptr;
};

TEST_F(PickInfoBlock, TheBlocksOwnLinesStartEmptyAndHidden) {
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->ifms.size(), 2u);
  for (const auto& line : manager->ifms) {
    EXPECT_TRUE(line->IsCanUse());
    EXPECT_FALSE(line->object().activeSelf());
  }
}

TEST_F(PickInfoBlock, BusyLinesMakeANewLineUnderTheManagerWhichIsKept) {
  ASSERT_NE(manager, nullptr);
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::ShowMessage_0o, Message("GetFood", "2", 1));
  hub.SendEvent(ev::ShowMessage2_0o, Message("GetFood", "3", 1));
  ASSERT_EQ(Shown().size(), 2u) << "two messages of one frame take two lines";
  // Both lines of the block are busy for 1 s, so this third message makes the pool grow from 2 to
  // 3. After 1.1 s all are free and the last message takes one of them.
  hub.SendEvent(ev::ShowMessage_0o, Message("GetFood", "4", 1));
  ASSERT_EQ(manager->ifms.size(), 3u);
  EXPECT_EQ(manager->ifms.back()->transform().parent(), &manager->transform());
  EXPECT_EQ(manager->ifms.back()->messageText->text, "Food +4");
  Seconds(1.1f);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(manager->ifms.size(), 3u) << "lines are never destroyed";
  hub.SendEvent(ev::ShowMessage2_0o, Message("GetFood", "5", 1));
  EXPECT_EQ(manager->ifms.size(), 3u);
}

TEST_F(PickInfoBlock, ALineShowsItsTextInItsColourRisesAndFadesOverItsTime) {
  ASSERT_NE(manager, nullptr);
  struct Case {
    const char* id;
    float time;
    const char* shown;
  } cases[] = {{"GetFood", 0.8f, "Food +1"}, {"GetFood", 2.0f, "Food +1"}, {"NoSuchId", 0.8f, "Undefined text1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    KvEventCenter::Instance().SendEvent(ev::ShowMessage2_0o, Message(c.id, "1", c.time));
    ASSERT_EQ(Shown().size(), 1u);
    const InfoMessage& line = *Shown().front();
    EXPECT_EQ(line.messageText->text, c.shown);
    EXPECT_EQ(line.messageText->color.r, 1);
    EXPECT_EQ(line.messageText->color.g, 0);
    Seconds(c.time / 2);
    const float y = line.transform().localPosition().y;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, InfoMessage::kRise / 2) << "the rise starts slowly";
    EXPECT_GT(line.messageText->color.a, 0.5f) << "the fade comes late";
    // Stops one frame short of the end, then goes one past it: for 0.8 s that is 20 + 19 = 39
    // frames of 40, then 41. The end puts y back to 0, so the next message on this line rises from
    // the same height.
    Seconds(c.time / 2 - overlays::kFrame);
    EXPECT_TRUE(line.object().activeSelf());
    Seconds(2 * overlays::kFrame);
    EXPECT_FALSE(line.object().activeSelf());
    EXPECT_TRUE(line.IsCanUse());
    EXPECT_EQ(line.transform().localPosition().y, 0);
  }
}

TEST_F(PickInfoBlock, AnEmptyPayloadIsIgnoredAndATimeThatIsNotANumberEndsAtOnce) {
  ASSERT_NE(manager, nullptr);
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::ShowMessage_0o, std::shared_ptr<MessagInfoParams>());
  EXPECT_TRUE(Shown().empty());
  // A NaN time must not keep a line busy for good, though no elapsed time compares as having
  // reached it; two frames have to free it.
  hub.SendEvent(ev::ShowMessage_0o, Message("GetFood", "", std::numeric_limits<float>::quiet_NaN()));
  engine.RunFrames(2, overlays::kFrame);
  EXPECT_TRUE(Shown().empty());
}

class CritBlock : public ::testing::Test, protected overlays::OverlaysScene {
 protected:
  CritBlock() {
    eng::Object* block = Block("Crit");
    manager = block ? block->GetComponent<CritManager>() : nullptr;
  }
  // The health has to be above 0, since a marker leaves an enemy whose currectHp falls to 0.
  eng::Object& Enemy(const std::string& name) {
    eng::Object& enemy = engine.CreateObject(name);
    enemy.AddComponent<EnemyBase>().currectHp = 100;
    return enemy;
  }
  void Crit(eng::Object& enemy) {
    KvEventCenter::Instance().SendEvent(ev::ShowCrit_0p_1v_2f, eng::Ref<eng::Transform>(&enemy.transform()),
                                        eng::Vector3{0, 2, 0}, 1.5f);
  }
  // Looks for a marker that is both switched on and a child of this enemy, so a parked one never
  // matches; the null test skips entries whose marker was destroyed.
  CritUI* On(eng::Object& enemy) const {
    for (const auto& marker : manager->CritUIs)
      if (marker && marker->transform().parent() == &enemy.transform() && marker->object().activeSelf())
        return marker.get();
    return nullptr;
  }

  CritManager* manager = nullptr;
};

TEST_F(CritBlock, NewMarkersAreMadeFromTheTemplateOfTheChosenLanguage) {
  ASSERT_NE(manager, nullptr);
  struct Case {
    const char* language;
    const char* word;
  } cases[] = {{"Chinese", "暴击!"}, {"English", "CRIT!"}, {"Korea", "CRIT!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Emptying the pool forces a new marker each round; a reused one would keep the word of the
    // template it came from. Korea falls back to the English word.
    manager->CritUIs.clear();
    DataCenter::Instance().m_UserArgs.language = c.language;
    eng::Object& enemy = Enemy("Enemy");
    Crit(enemy);
    CritUI* marker = On(enemy);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetComponentInChildren<eng::Text>()->text, c.word);
  }
}

TEST_F(CritBlock, AMarkerRidesOnItsEnemyForOneSecondAndIsParkedForReuse) {
  ASSERT_NE(manager, nullptr);
  eng::Object& enemy = Enemy("Enemy");
  Crit(enemy);
  CritUI* marker = On(enemy);
  ASSERT_NE(marker, nullptr);
  EXPECT_FLOAT_EQ(marker->transform().localPosition().y, 2);
  EXPECT_FLOAT_EQ(marker->transform().localScale().x, 1.5f);
  Seconds(0.9f);
  EXPECT_EQ(On(enemy), marker);
  Seconds(0.2f);
  EXPECT_EQ(On(enemy), nullptr);
  EXPECT_EQ(marker->transform().parent(), nullptr);
  EXPECT_FALSE(marker->object().activeSelf());
  EXPECT_FLOAT_EQ(marker->transform().localScale().x, 1);
}

TEST_F(CritBlock, TenEnemiesInOneSecondMakeTenMarkersThatLaterHitsReuse) {
  ASSERT_NE(manager, nullptr);
  std::vector<eng::Object*> enemies;
  for (int i = 0; i < 10; ++i) enemies.push_back(&Enemy("Enemy" + std::to_string(i)));
  for (eng::Object* enemy : enemies) {
    Crit(*enemy);
    // One frame apart, the ten hits take 0.2 s, so no marker has finished its second when the next
    // is needed. 1.1 s later all ten are parked and the second round needs no new one.
    engine.RunFrame(overlays::kFrame);
  }
  EXPECT_EQ(manager->CritUIs.size(), 10u);
  Seconds(1.1f);
  for (eng::Object* enemy : enemies) Crit(*enemy);
  EXPECT_EQ(manager->CritUIs.size(), 10u);
}

TEST_F(CritBlock, AMarkerLeavesAnEnemyThatIsPooledOrDiesAndIsDroppedWithADestroyedOne) {
  ASSERT_NE(manager, nullptr);
  eng::Object& pooled = Enemy("Pooled");
  eng::Object& dying = Enemy("Dying");
  eng::Object& destroyed = Enemy("Destroyed");
  for (eng::Object* enemy : {&pooled, &dying, &destroyed}) Crit(*enemy);
  ASSERT_EQ(manager->CritUIs.size(), 3u);
  // Three ways to lose an enemy. Switching it off or emptying its health parks the marker;
  // destroying it takes the marker along as its child, so the pool drops from 3 to 2.
  pooled.SetActive(false);
  dying.GetComponent<EnemyBase>()->currectHp = 0;
  engine.Destroy(destroyed);
  engine.RunFrame(overlays::kFrame);
  engine.RunFrame(overlays::kFrame);
  EXPECT_EQ(manager->CritUIs.size(), 2u) << "the destroyed enemy's marker went with it";
  for (const auto& marker : manager->CritUIs) {
    EXPECT_EQ(marker->transform().parent(), nullptr);
    EXPECT_FALSE(marker->object().activeSelf());
  }
  // The pooled enemy comes back: it carries no marker until its next hit.
  pooled.SetActive(true);
  // Both enemies are active and alive again, as reused ones are; a marker left on them could show
  // once more.
  dying.GetComponent<EnemyBase>()->currectHp = 100;
  engine.RunFrame(overlays::kFrame);
  EXPECT_EQ(On(pooled), nullptr);
  EXPECT_EQ(On(dying), nullptr);
  Crit(pooled);
  EXPECT_NE(On(pooled), nullptr);
}

TEST_F(CritBlock, TheMarkersGoWithTheirManager) {
  ASSERT_NE(manager, nullptr);
  eng::Object& riding = Enemy("Riding");
  eng::Object& other = Enemy("Other");
  Crit(riding);
  Crit(other);
  Seconds(1.1f);
  Crit(riding);  // one marker rides again, the other stays parked
  ASSERT_EQ(manager->CritUIs.size(), 2u);
  // A Ref reads as false once its object is destroyed, which lets the test look at both markers
  // after the manager and its list are gone.
  const eng::Ref<CritUI> first = manager->CritUIs[0], second = manager->CritUIs[1];
  engine.Destroy(manager->object());
  engine.RunFrame(overlays::kFrame);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(riding.transform().childCount(), 0);
  Crit(riding);  // heard by nobody
}

TEST_F(CritBlock, AHitWithAPlaceOrScaleThatIsNotANumberShowsNoMarker) {
  ASSERT_NE(manager, nullptr);
  eng::Object& enemy = Enemy("Enemy");
  eng::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The bad place and the bad scale are each refused with a log entry of their own; the empty
  // target is refused without that entry, so three events give a count of 2.
  KvEventCenter::Instance().SendEvent(ev::ShowCrit_0p_1v_2f, eng::Ref<eng::Transform>(&enemy.transform()),
                                      eng::Vector3{0, nan, 0}, 1.0f);
  KvEventCenter::Instance().SendEvent(ev::ShowCrit_0p_1v_2f, eng::Ref<eng::Transform>(&enemy.transform()),
                                      eng::Vector3{0, 2, 0}, nan);
  KvEventCenter::Instance().SendEvent(ev::ShowCrit_0p_1v_2f, eng::Ref<eng::Transform>(), eng::Vector3{0, 2, 0}, 1.0f);
  EXPECT_TRUE(manager->CritUIs.empty());
  EXPECT_EQ(log.Count("not a number"), 2u);
}

}  // namespace
