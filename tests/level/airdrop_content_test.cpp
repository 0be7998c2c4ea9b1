// The airdrop's built content: the crate with its slots, zones and supply
// body, the ring, the HUD block, the hint sound and the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/shell/all_components.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "level/supply.h"
#include "level/supply_factory.h"
#include "level/supply_listen.h"
#include "level/supply_sound.h"
#include "level/supply_ui.h"
#include "tests/support/fresh_singletons.h"

namespace {

// Loads the built templates and the source tables and checks that the parts which the airdrop code
// looks up are present. Components are registered and the asset root is set first, since a
// template can only be instantiated with both in place. Tests then make an object through Make and
// inspect its children and references, while a log capture opened beforehand catches errors raised
// during loading.
class AirdropContent : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  AirdropContent() {
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    engine.Module<eng::Resources>().SetRoot(DUSKFRONT_TEST_ASSETS);
  }
  // A template that fails to load is recorded as a failure, and an empty object is returned so
  // that the caller still has a valid reference to inspect.
  eng::Object& Make(const char* path) {
    auto tmpl = eng::LoadTemplate(path);
    EXPECT_TRUE(tmpl) << path;
    return tmpl ? eng::Instantiate(*tmpl) : engine.CreateObject("missing");
  }
  eng::Engine engine;
};

// False both for an absent sphere and for a solid one.
bool Trigger(const eng::Object& o) {
  const eng::SphereCollider* c = o.GetComponent<eng::SphereCollider>();
  return c && c->isTrigger();
}

TEST_F(AirdropContent, TheCrateHasItsSlotsZonesEffectsAndASupplyBody) {
  eng::LogCapture log;
  eng::Object& go = Make(SupplyFactory::kCrateTemplate);
  const Supply* crate = go.GetComponent<Supply>();
  ASSERT_NE(crate, nullptr);
  EXPECT_GE(crate->points.size(), 16u);
  // Two slots sharing one object would put two pick-ups on the same spot, so the set must be as
  // large as the list.
  std::set<const eng::Object*> distinct;
  for (const eng::Ref<eng::Object>& p : crate->points) {
    ASSERT_TRUE(p);
    distinct.insert(p.get());
  }
  EXPECT_EQ(distinct.size(), crate->points.size());
  EXPECT_TRUE(Trigger(go)) << "the opening zone";
  ASSERT_TRUE(crate->sluSound && crate->listen);
  EXPECT_TRUE(Trigger(crate->sluSound->object()));
  EXPECT_TRUE(crate->sluSound->effect);
  EXPECT_TRUE(Trigger(crate->listen->object()));
  EXPECT_TRUE(crate->effect && crate->effect2 && crate->effect3);
  const eng::Animator* ani = go.GetComponent<eng::Animator>();
  ASSERT_NE(ani, nullptr);
  EXPECT_TRUE(ani->HasParameter("ReStart"));
  EXPECT_TRUE(ani->HasParameter("Open"));
  const int supplyLayer = engine.tagsAndLayers().NameToLayer("L_Supply");
  ASSERT_GE(supplyLayer, 0);
  bool body = false;
  for (eng::Collider* c : go.GetComponentsInChildren<eng::Collider>(true)) {
    // The zones are colliders too, so the layer alone is not enough: one collider must be on
    // L_Supply and also be solid.
    body |= c->object().layer() == supplyLayer && !c->isTrigger();
  }
  EXPECT_TRUE(body) << "a solid collider on L_Supply";
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

TEST_F(AirdropContent, TheRingTheHudBlockAndTheHintSoundAreComplete) {
  eng::LogCapture log;
  eng::Object& ring = Make(Supply::kRingTemplate);
  ASSERT_NE(ring.transform().Find("Text"), nullptr);
  EXPECT_NE(ring.transform().Find("Text")->object().GetComponent<eng::Text>(), nullptr);
  eng::Transform* fill = ring.transform().Find("Image/ImageAmo");
  ASSERT_NE(fill, nullptr);
  const eng::Image* image = fill->object().GetComponent<eng::Image>();
  ASSERT_NE(image, nullptr);
  // The ring shows progress through fillAmount, which has a visible effect only on a filled image.
  EXPECT_EQ(image->type, eng::ImageType::Filled);
  EXPECT_EQ(image->fillMethod, eng::FillMethod::Radial360);

  eng::Object& block = Make("Textures/UI/Prefabs/Level/SupplyUI");
  EXPECT_EQ(block.name(), "SupplyUI(Clone)");
  const SupplyUI* ui = block.GetComponent<SupplyUI>();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->message);
  // With equal colours the fade would not be seen.
  EXPECT_NE(ui->startColor, ui->endColor);

  eng::Object& hint = Make((std::string("Audio/SFX/Prefab/") + SupplySound::kHintSound).c_str());
  const eng::AudioSource* source = hint.GetComponent<eng::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_NE(source->clip(), nullptr);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

TEST_F(AirdropContent, TheTextsAndTheHintSoundHaveTheirRows) {
  const std::filesystem::path configs = std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "content/Configs";
  struct Need {
    const char* table;
    const char* id;
    std::size_t cells;
  };
  const Need needs[] = {{"Language.csv", "OpenText", 6}, {"Language.csv", "AirdropSuply", 6},
                        {"Audios.csv", "SFX_Battle_Supply_Hint_pfb", 3}};
  for (const Need& n : needs) {
    SCOPED_TRACE(n.id);
    std::ifstream in(configs / n.table);
    std::string line;
    std::size_t cells = 0;
    while (std::getline(in, line)) {
      // The comma after the id keeps a longer id with the same beginning from matching. Cells are
      // commas plus one, so 5 commas make 6 cells; commas inside quoted text would count as well.
      // Without a matching row the count stays 0 and the check fails.
      if (line.rfind(std::string(n.id) + ",", 0) == 0) cells = static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
    }
    EXPECT_EQ(cells, n.cells);
  }
}

}  // namespace
