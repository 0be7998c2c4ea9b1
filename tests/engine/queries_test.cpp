/*
 * Exercises how an engine finds its objects by tag, path, name and component type, how it refuses
 * bad tags and layers, and what a scene clear removes or keeps. Every test runs on a new fixture
 * with an engine of its own, so objects and registered tags do not carry over from one test to the
 * next. The queries are compared by address, so they must give back the very object that was made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

class ObjectQueries : public ::testing::Test {
 protected:
  eng::Engine engine;
  // Register a tag with the engine before passing it here: SetTag refuses an unknown one and the
  // object would stay "Untagged".
  eng::Object& Make(const std::string& name, const std::string& tag = "Untagged", eng::Object* parent = nullptr) {
    eng::Object& o = engine.CreateObject(name);
    o.SetTag(tag);
    if (parent) o.transform().SetParent(&parent->transform());
    return o;
  }
};

TEST_F(ObjectQueries, TagQueriesReturnActiveObjectsInCreationOrder) {
  engine.tagsAndLayers().AddTag("T_Enemy");
  auto& a = Make("a", "T_Enemy");
  auto& b = Make("b", "T_Enemy");
  auto& c = Make("c", "T_Enemy");
  b.SetActive(false);
  EXPECT_EQ(engine.FindWithTag("T_Enemy"), &a);
  EXPECT_EQ(engine.FindObjectsWithTag("T_Enemy"), (std::vector<eng::Object*>{&a, &c}));
  EXPECT_EQ(engine.FindWithTag("Nothing"), nullptr);
}

TEST_F(ObjectQueries, UnknownTagIsRefusedAndLogged) {
  eng::LogCapture log;
  auto& a = Make("a");
  a.SetTag("NoSuchTag");
  EXPECT_EQ(a.tag(), "Untagged");
  EXPECT_TRUE(log.Contains("NoSuchTag", eng::LogLevel::Error));
}

TEST_F(ObjectQueries, FindByRootPathAndByName) {
  auto& root = Make("UI");
  auto& panel = Make("Panel", "Untagged", &root);
  auto& button = Make("Button", "Untagged", &panel);
  EXPECT_EQ(engine.Find("UI/Panel/Button"), &button);
  EXPECT_EQ(engine.Find("/UI"), &root);
  // A name without a slash matches at any depth, here two levels below the root.
  EXPECT_EQ(engine.Find("Button"), &button);
  EXPECT_EQ(engine.Find("Panel/Button"), nullptr) << "a path starts at a root object";
  panel.SetActive(false);
  // Only the panel was switched off, but the button counts as inactive through its parent.
  EXPECT_EQ(engine.Find("UI/Panel/Button"), nullptr);
  EXPECT_EQ(root.transform().Find("Panel/Button"), &button.transform()) << "Find on a transform sees inactive children";
}

TEST_F(ObjectQueries, MainCameraAndFindObjectOfTypeSeeOnlyActiveObjects) {
  struct Marker : eng::Component {};
  // The inactive object is made first, so a lookup that took the first tag match whatever its
  // state would return the wrong one.
  auto& offCamera = Make("off", "MainCamera");
  offCamera.SetActive(false);
  auto& camera = Make("camera", "MainCamera");
  EXPECT_EQ(engine.MainCamera(), &camera);
  auto& hidden = Make("hidden");
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
  auto& shown = Make("shown").AddComponent<Marker>();
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), &shown);
}

TEST_F(ObjectQueries, LayerOutsideZeroTo31IsRefusedAndLogged) {
  auto& a = Make("a");
  // Starting from 31 means that a -1 clamped or reset to 0 would show as a change.
  a.SetLayer(31);
  for (int bad : {32, -1, 1000}) {
    eng::LogCapture log;
    a.SetLayer(bad);
    EXPECT_EQ(a.layer(), 31) << bad;
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u) << bad;
  }
}

TEST_F(ObjectQueries, LayerNamesMapBothWays) {
  auto& table = engine.tagsAndLayers();
  EXPECT_TRUE(table.SetLayerName(9, "L_Enemy"));
  EXPECT_EQ(table.NameToLayer("L_Enemy"), 9);
  EXPECT_EQ(table.NameToLayer("L_Nothing"), -1);
  EXPECT_EQ(table.NameToLayer(""), -1);
  // Layer 9 gives 512 and "Default", layer 0, gives 1; the unknown name adds nothing, so the mask
  // is 513.
  EXPECT_EQ(table.GetMask({"L_Enemy", "Default", "L_Nothing"}), (1 << 9) | 1);
  EXPECT_FALSE(table.SetLayerName(32, "x"));
}

TEST_F(ObjectQueries, CopiesCutTheirNameAtTheFirstParenthesis) {
  auto& copy = Make("Zombie01(Clone)");
  EXPECT_EQ(copy.baseName(), "Zombie01");
  EXPECT_EQ(Make("Plain").baseName(), "Plain");
}

TEST_F(ObjectQueries, PersistentObjectsSurviveASceneClear) {
  auto& kept = Make("GlobalCoroutine");
  kept.MarkPersistent();
  auto& child = Make("child", "Untagged", &kept);
  // A Ref turns false once its object is destroyed, so it can be tested after the clear, when a
  // plain reference would dangle.
  eng::Ref<eng::Object> gone(Make("scene object"));
  engine.DestroySceneObjects();
  EXPECT_FALSE(gone);
  EXPECT_EQ(engine.Find("GlobalCoroutine"), &kept);
  // The child was never marked itself; it is persistent through its parent.
  EXPECT_TRUE(child.persistent());
}

TEST_F(ObjectQueries, ASceneClearTakesWhatItsCallsMakeOrDestroyAndKeepsPersistentObjects) {
  // An enemy that drops loot when it goes, and one whose going takes a sibling root with it.
  struct Calls : eng::Component {
    // Must be set before the component is destroyed, because calling an empty std::function
    // throws. That is why even the loot gets a lambda that does nothing.
    std::function<void()> onDestroy;
    void OnDestroy() override { onDestroy(); }
  };
  auto& kept = Make("Kept");
  kept.MarkPersistent();
  auto& enemy = Make("Enemy");
  auto& linked = Make("Linked");
  auto& partner = Make("Partner");
  enemy.AddComponent<Calls>().onDestroy = [this] { Make("Loot").AddComponent<Calls>().onDestroy = [] {}; };
  linked.AddComponent<Calls>().onDestroy = [this, &partner] { engine.DestroyImmediate(partner); };
  engine.DestroySceneObjects();
  EXPECT_EQ(engine.Find("Loot"), nullptr) << "made by the old scene's teardown: part of the old scene";
  EXPECT_EQ(engine.RootObjects(), (std::vector<eng::Object*>{&kept}));
  EXPECT_EQ(engine.objectCount(), 1u);
}

}  // namespace
