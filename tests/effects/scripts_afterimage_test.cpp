// Afterimages: a trail bakes the model's skins into fading copies for a
// window of time after it is enabled, leaves out the meshes from its cut-off
// indices on, and takes every copy (and its baked mesh) away when disabled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/can_ying.h"
#include "effects/fad_inout.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/resources/resources.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace scriptsafterimagetest {

// The tests wake a CanYing trail on a model with several skins and let small fixed frames pass, so
// that passes of copies fall at known times. The trail keeps its copies in objs, in the order they
// were made, and each copy carries a FadInout that fades and removes it. A trail's fields must be
// set before its holder is made active, because its window of time begins there. Disabling the
// trail clears the list and gives up the copies with their baked meshes.
constexpr float kFrame = 0.01f;
constexpr int kSkins = 4;

// A model with four skins side by side (skin i at x = i) and a trail on a
// child of it, still asleep so that a test sets its fields first; a test of
// several cases makes a model per case.
class ScriptsAfterimage : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  // The material must be on disk before a trail wakes and asks for it. Its alpha of 0.8 is the
  // starting value in the fading test.
  void SetUp() override {
    engine.Module<eng::Resources>().SetRoot(assets.root());
    assets.Write("Materials/Ghost.mat", R"({"shader": "Additive", "tintColor": [0.5, 0.5, 1, 0.8]})");
    MakeModel();
  }

  void MakeModel() {
    eng::Object& model = engine.CreateObject("Zombie");
    for (int i = 0; i < kSkins; ++i) {
      eng::Object& part = engine.CreateObject("Part" + std::to_string(i));
      // The model stands at the origin, so a part's local x is also its world x, by which a copy
      // is later traced to its skin.
      part.transform().SetParent(&model.transform(), false);
      part.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
      part.AddComponent<eng::SkinnedMeshRenderer>();
    }
    holder = &engine.CreateObject("Trail");
    // Put to sleep before the component is added, so the trail cannot start with its default
    // fields.
    holder->SetActive(false);
    holder->transform().SetParent(&model.transform(), false);
    trail = &holder->AddComponent<CanYing>();
    // One material for each skin, matched by index.
    trail->cyMaterial.assign(kSkins, "Materials/Ghost");
    // Passes come 0.1 s apart between 0.1 s and 0.45 s after waking, which leaves room for at
    // least two.
    trail->interval = 0.1f;
    trail->startTime = 0.1f;
    trail->endTime = 0.45f;
  }

  // Skips entries whose copy has already been removed, and keeps the order of the rest.
  std::vector<eng::Object*> Copies() const {
    std::vector<eng::Object*> out;
    for (const auto& copy : trail->objs) {
      if (copy) out.push_back(copy.get());
    }
    return out;
  }

  // Declared before the engine because the engine's configuration reads its root; members are
  // built in this order and destroyed in reverse.
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  eng::Object* holder = nullptr;
  CanYing* trail = nullptr;
};

TEST_F(ScriptsAfterimage, EachPassCopiesTheSkinsUpToTheFirstCutOffIndex) {
  struct Case {
    const char* what;
    bool isRemove;
    int remove, remove2;
    std::vector<float> copiedAt;  // x of the skins copied in each pass
  };
  // Copying stops at whichever cut-off comes first in the skins, not at the first field. With 5
  // and 2 the loop ends at skin 2, so skins 0 and 1 are copied; 7 and 9 are never reached, so all
  // four are.
  const Case cases[] = {{"every skin", false, 1, 3, {0, 1, 2, 3}},
                        {"cut at 1 and 3", true, 1, 3, {0}},
                        {"cut at 2 only", true, 5, 2, {0, 1}},
                        {"cut-offs beyond the skins", true, 7, 9, {0, 1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Points holder and trail at a new sleeping model, so no copies or times carry over from the
    // case before.
    MakeModel();
    trail->isRemove = c.isRemove;
    trail->remove = c.remove;
    trail->remove2 = c.remove2;
    holder->SetActive(true);
    // Ten frames end at 0.1 s, where the window is only about to open.
    engine.RunFrames(10, kFrame);
    EXPECT_TRUE(trail->objs.empty()) << "nothing before the window opens";
    engine.RunFrames(60, kFrame);
    const std::vector<eng::Object*> copies = Copies();
    const std::size_t perPass = c.copiedAt.size();
    // Asks for whole passes and at least two of them, without fixing how many fit into the window.
    ASSERT_GE(copies.size(), 2 * perPass);
    ASSERT_EQ(copies.size() % perPass, 0u);
    for (std::size_t i = 0; i < copies.size(); ++i) {
      // The copies repeat pass by pass: with two skins a pass, copy 5 is the second of its pass
      // and must stand at x = 1.
      EXPECT_FLOAT_EQ(copies[i]->transform().position().x, c.copiedAt[i % perPass]) << i;
      EXPECT_EQ(copies[i]->transform().parent(), nullptr) << "copies stay where the model was";
      ASSERT_TRUE(copies[i]->GetComponent<FadInout>());
    }
    const std::size_t afterWindow = copies.size();
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(Copies().size(), afterWindow) << "no copies once the window has closed";
    holder->SetActive(false);
  }
}

TEST_F(ScriptsAfterimage, DisablingTheTrailRemovesEveryCopyAndFreesItsBakedMesh) {
  holder->SetActive(true);
  engine.RunFrames(40, kFrame);
  // Weak pointers, so that the test itself does not keep a baked mesh alive.
  std::vector<std::weak_ptr<const eng::Mesh>> meshes;
  for (eng::Object* copy : Copies()) meshes.push_back(copy->GetComponent<eng::MeshRenderer>()->mesh());
  ASSERT_FALSE(meshes.empty());
  trail->SetEnabled(false);
  EXPECT_TRUE(trail->objs.empty());
  // The list is empty at once, but the meshes are checked after a frame, when the copies
  // themselves are gone.
  engine.RunFrame(kFrame);
  for (const auto& mesh : meshes) EXPECT_TRUE(mesh.expired());
}

TEST_F(ScriptsAfterimage, ACopyFadesItsOwnTintAndGoesAfterItsLifeCycle) {
  trail->lifeCycle = 0.5f;
  // The step is speed times frame time, 10 * 0.01 = 0.1, so each frame leaves nine tenths of the
  // alpha.
  trail->lifeSpeed = 10;  // a tenth of the alpha a frame
  trail->endTime = 0.15f;  // one pass
  holder->SetActive(true);
  engine.RunFrames(17, kFrame);
  const std::vector<eng::Object*> copies = Copies();
  ASSERT_EQ(copies.size(), static_cast<std::size_t>(kSkins));
  // A Ref turns false when its object is destroyed, which a raw pointer could not tell.
  eng::Ref<eng::Object> first = copies[0];
  eng::MeshRenderer* drawn = first->GetComponent<eng::MeshRenderer>();
  const float alpha = drawn->drawnMaterial().GetColor("_TintColor").a;
  EXPECT_LT(alpha, 0.8f);
  engine.RunFrame(kFrame);
  EXPECT_NEAR(drawn->drawnMaterial().GetColor("_TintColor").a, alpha * 0.9f, 1e-4f);
  // Looks at another copy's shared material: fading must go into a copy's own drawn material, or
  // all users of the shared one would fade together.
  EXPECT_FLOAT_EQ(copies[1]->GetComponent<eng::MeshRenderer>()->sharedMaterial()->tintColor.a, 0.8f)
      << "the shared material is left as it was";
  // 0.6 s more is past the life cycle of 0.5 s.
  engine.RunFrames(60, kFrame);
  EXPECT_FALSE(first);
}

TEST_F(ScriptsAfterimage, AFadeWithoutAMeshRendererSwitchesItselfOffAndStays) {
  eng::Ref<eng::Object> bare = &engine.CreateObject("Bare");
  auto& fade = bare->AddComponent<FadInout>();
  fade.lifeCycle = 0.1f;
  // Runs for five times the life cycle, so an object that is still there was spared by the
  // switched-off fade and not merely early.
  engine.RunFrames(50, kFrame);
  EXPECT_TRUE(bare);
  EXPECT_FALSE(fade.enabled());
}

}  // namespace scriptsafterimagetest
