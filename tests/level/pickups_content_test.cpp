// The pick-up, vending machine and buy button templates as the game ships
// them: each pick-up's type word is its template's name and its pool's key,
// and every reference the classes rely on is filled.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/renderer.h"
#include "level/auto_mat.h"
#include "level/auto_mat_buy_button.h"
#include "level/prop_base.h"
#include "tests/level/pickups_fixture.h"

namespace pickupstest {
namespace {

// The fresh singletons come as the first base, so they are in place before the engine member is
// built. The constructor then registers the components and sets the resource root before a test
// loads its first template.
class PickupsContent : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  PickupsContent() {
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    engine.Module<eng::Resources>().SetRoot(std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "content");
  }
  eng::Engine engine{eng::EngineConfig{std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "content"}};
};

TEST_F(PickupsContent, EveryPickupTemplateIsItsTypeWordAndItsPool) {
  // Starts capturing before anything is loaded, so the check at the end covers errors logged while
  // the templates are loaded and spawned.
  eng::LogCapture log;
  // Goes from 0 to Ammo and so relies on the values following one another with Ammo last. A type
  // added after it would need this bound moved.
  for (int t = 0; t <= static_cast<int>(propType::Ammo); ++t) {
    const std::string word(PropBase::TypeWord(static_cast<propType>(t)));
    PoolBase::Instance().RegisterNewPool("Prop/Prefabs/" + word, 1);
    // The pool is registered under a path but fetched by the word alone. For "food" the path is
    // "Prop/Prefabs/food" and the key its last part.
    const std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(word);
    ASSERT_TRUE(pool) << word;
    const eng::Ref<eng::Object> go = pool->Spawn();
    ASSERT_TRUE(go) << word;
    PropBase* prop = go->GetComponent<PropBase>();
    ASSERT_TRUE(prop) << word;
    // The type stored in the template must lead back to the word it was fetched by, which catches
    // a template copied from another pick-up with its type left unchanged.
    EXPECT_EQ(PropBase::TypeWord(prop->type), word);
    const eng::SphereCollider* sphere = go->GetComponent<eng::SphereCollider>();
    ASSERT_TRUE(sphere) << word;
    EXPECT_TRUE(sphere->isTrigger()) << word;
    ASSERT_TRUE(prop->minMap) << word;
    // The marker must hang directly on the pick-up, so that it moves with it.
    EXPECT_EQ(prop->minMap->transform().parent(), &go->transform()) << word;
    EXPECT_TRUE(prop->minMap->activeSelf()) << word;
  }
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

TEST_F(PickupsContent, TheMachineAndTheBuyButtonAreWired) {
  eng::LogCapture log;
  auto machineTemplate = eng::LoadTemplate("Prop/Prefabs/AutoMat");
  ASSERT_TRUE(machineTemplate);
  eng::Object& machine = eng::Instantiate(*machineTemplate);
  AutoMat* mat = machine.GetComponent<AutoMat>();
  ASSERT_TRUE(mat);
  ASSERT_TRUE(mat->lightGo);
  EXPECT_TRUE(mat->lightGo->GetComponent<eng::Renderer>());
  EXPECT_TRUE(mat->teachText);
  bool trigger = false;
  // One trigger among the colliders is enough; the others may be solid.
  for (eng::Collider* c : machine.GetComponents<eng::Collider>()) trigger |= c->isTrigger();
  EXPECT_TRUE(trigger);
  // One material for every machine made from the template.
  eng::Object& second = eng::Instantiate(*machineTemplate);
  // Compares the material objects themselves, not their contents, so a copy made for each machine
  // would fail even if it looked the same.
  EXPECT_EQ(mat->lightGo->GetComponent<eng::Renderer>()->sharedMaterial(),
            second.GetComponent<AutoMat>()->lightGo->GetComponent<eng::Renderer>()->sharedMaterial());

  auto buttonTemplate = eng::LoadTemplate("Textures/UI/Prefabs/Level/AutoMatBuyButton");
  ASSERT_TRUE(buttonTemplate);
  AutoMatBuyButton* button = eng::Instantiate(*buttonTemplate).GetComponent<AutoMatBuyButton>();
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->buyBtn);
  EXPECT_TRUE(button->cdImage);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

// The spawner reads the six rows of a key at once: a key short of one would
// leave that type out of its levels.
TEST(PickupsContentTable, EveryLevelKeyHasTheSixTypeWords) {
  std::ifstream in(std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "content/Configs/Prop.csv");
  ASSERT_TRUE(in);
  std::map<std::string, std::set<std::string>> words;
  std::string line;
  // Drops the header row, which would otherwise be taken for a key.
  std::getline(in, line);
  while (std::getline(in, line)) {
    // getline leaves the "\r" of Windows line ends in place, so an empty line can look like this.
    if (line.empty() || line == "\r") continue;
    // For a line that begins "1001,food," the commas are at 4 and 9, so the key is "1001" and the
    // word the four characters from 5. In a line without a comma the second search starts again at
    // 0 and finds nothing either, so the ASSERT stops it.
    const std::size_t comma = line.find(',');
    const std::size_t next = line.find(',', comma + 1);
    ASSERT_NE(next, std::string::npos) << line;
    words[line.substr(0, comma)].insert(line.substr(comma + 1, next - comma - 1));
  }
  const std::set<std::string> six{"food", "battery", "drink", "grenade", "drug", "ammo"};
  for (const char* key : {"1001", "1002", "1003", "1004", "5001", "2001", "Net1004", "Net2004", "Boss", "Film"}) {
    // A key missing from the table gives an empty set and fails under its name. As the sets must
    // be equal, a seventh word fails too.
    EXPECT_EQ(words[key], six) << key;
  }
}

}  // namespace
}  // namespace pickupstest
