/*
 * Checks component singletons whose instance is the component that woke last. Waking depends on
 * the object being active, so the tests steer it by adding components, switching an object on and
 * destroying objects at once or at the end of a frame. When the current component goes, the
 * instance reads empty and does not fall back to an older one that still lives.
 */
#include "foundation/mb_singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "foundation/foundation_components.h"
#include "foundation/sound.h"
#include "tests/support/asset_folder.h"

namespace {

// Each test that speaks of "the first wake" has a class of its own, so no
// other test can have set its instance before.
class Lamp : public MBSingleton<Lamp> {};
class NeverWoken : public MBSingleton<NeverWoken> {};

class Radio : public MBSingleton<Radio> {
 public:
  explicit Radio(std::vector<std::string>* journal) : journal_(journal) {}
  void Wake() override {
    // The base stores the instance here, so this call has to come before anything in the subclass
    // that reads instance().
    MBSingleton<Radio>::Wake();
    // The instance must already be this component when the subclass runs.
    journal_->push_back(instance().get() == this ? "Wake as instance" : "Wake before instance");
  }

 private:
  std::vector<std::string>* journal_;
};

class MBSingletonTest : public ::testing::Test {
 protected:
  eng::Engine engine;
};

TEST_F(MBSingletonTest, InstanceIsEmptyBeforeTheFirstComponentWakes) {
  EXPECT_FALSE(NeverWoken::instance());
  eng::Object& dark = engine.CreateObject("dark");
  // Switched off before the component is added; on an active object AddComponent would wake it
  // straight away.
  dark.SetActive(false);
  dark.AddComponent<NeverWoken>();
  EXPECT_FALSE(NeverWoken::instance()) << "a component on an inactive object has not woken";
  dark.SetActive(true);
  EXPECT_EQ(NeverWoken::instance().get(), dark.GetComponent<NeverWoken>());
}

TEST_F(MBSingletonTest, ALaterWokenComponentReplacesTheEarlierOne) {
  Lamp& first = engine.CreateObject("first").AddComponent<Lamp>();
  EXPECT_EQ(Lamp::instance().get(), &first);
  Lamp& second = engine.CreateObject("second").AddComponent<Lamp>();
  EXPECT_EQ(Lamp::instance().get(), &second);
}

TEST_F(MBSingletonTest, InstanceReadsEmptyOnceItsComponentIsDestroyed) {
  eng::Object& first = engine.CreateObject("first");
  first.AddComponent<Lamp>();
  eng::Object& second = engine.CreateObject("second");
  second.AddComponent<Lamp>();

  eng::Destroy(second);
  EXPECT_TRUE(Lamp::instance()) << "destruction is deferred to the end of the frame";
  engine.RunFrame(0.02f);
  // The earlier component still lives, but it is not the one that woke last.
  EXPECT_FALSE(Lamp::instance());

  Lamp& third = engine.CreateObject("third").AddComponent<Lamp>();
  // Immediate destruction empties the instance without a frame being run, unlike eng::Destroy
  // above.
  engine.DestroyImmediate(third.object());
  EXPECT_FALSE(Lamp::instance());
}

TEST_F(MBSingletonTest, ASubclassWakeRunsAfterTheInstanceIsStored) {
  std::vector<std::string> journal;
  // The journal is a local and is gone before the fixture's engine, so Radio must not write to it
  // during teardown.
  engine.CreateObject("radio").AddComponent<Radio>(&journal);
  EXPECT_EQ(journal, std::vector<std::string>{"Wake as instance"});
}

TEST(SoundTest, ASoundInATemplateBecomesTheInstanceWhenItsCopyWakes) {
  // Declared before the engine, so the folder outlasts the engine that reads from it.
  testsupport::AssetFolder assets;
  assets.Write("Audio/Sound.prefab", R"({"components": [{"type": "Sound"}]})");
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  // Comes before loading because the template names its component by the string "Sound", which the
  // registry ties to the class.
  RegisterFoundationComponents(engine.Module<eng::ComponentRegistry>());
  auto tmpl = engine.Module<eng::Resources>().LoadTemplate("Audio/Sound");
  ASSERT_TRUE(tmpl);
  eng::Object& copy = eng::Instantiate(*tmpl);
  ASSERT_NE(copy.GetComponent<Sound>(), nullptr);
  EXPECT_EQ(Sound::instance().get(), copy.GetComponent<Sound>());
}

}  // namespace
