// The enemy field's oil barrels: drums a level shot from the birth point
// reaches, where the weapon effects' hit tests find them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/tags_layers.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "level/oil_base.h"
#include "tests/support/fresh_singletons.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kEyeHeight = 1.6f;

class FieldSceneBarrels : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  FieldSceneBarrels() : engine(Config()) { RegisterAllComponents(engine.Module<eng::ComponentRegistry>()); }
  static eng::EngineConfig Config() {
    eng::EngineConfig config;
    config.assetsRoot = DUSKFRONT_TEST_ASSETS;
    return config;
  }
  eng::Engine engine;
};

TEST_F(FieldSceneBarrels, EachDrumIsAnOilBarrelOnTheEnemyLayerInTheLineOfFireFromTheBirthPoint) {
  eng::LogCapture log;
  ASSERT_TRUE(eng::Scenes().LoadScene("EnemyField"));
  engine.RunFrame(kStep);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
  const eng::Object* birth = engine.FindWithTag("T_PlayerBirthPoint");
  ASSERT_NE(birth, nullptr);
  const eng::Vector3 eye = birth->transform().position() + eng::Vector3{0, kEyeHeight, 0};
  const int enemyLayer = engine.tagsAndLayers().NameToLayer("L_Enemy");
  // What a shot's ray meets: enemies and barrels, and the scenery that stops it.
  const int mask = engine.tagsAndLayers().GetMask({"L_Enemy", "L_SceneCollider"});

  const std::vector<eng::Object*> drums = engine.FindObjectsWithTag("T_Oil");
  ASSERT_FALSE(drums.empty());
  for (const eng::Object* drum : drums) {
    SCOPED_TRACE(drum->name());
    EXPECT_EQ(drum->layer(), enemyLayer);
    EXPECT_NE(drum->GetComponent<OilBase>(), nullptr);
    const eng::Collider* body = drum->GetComponent<eng::Collider>();
    ASSERT_NE(body, nullptr);
    // A shot of the role looking straight ahead flies level from its eyes.
    const eng::Vector3 level = drum->transform().position() + eng::Vector3{0, kEyeHeight, 0};
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(eye, eng::Normalized(level - eye), eng::Distance(eye, level) + 1, mask, hit));
    EXPECT_EQ(hit.collider.get(), body) << "the first thing in the way is " << hit.collider->object().name();
  }
}

}  // namespace
