// The grouping of mesh copies into instanced calls, headless: which calls
// come first and in which order each call's copies draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/gl/gl_mesh_instances.h"
#include "engine/render/material.h"

namespace {

using eng::detail::MeshBatch;
using eng::detail::MeshBatchKey;
using eng::detail::MeshCopy;
using eng::detail::MeshInstance;

// Keys told apart by their texture alone; a copy is named by its model's x translation.
MeshCopy Copy(unsigned texture, float name) {
  MeshCopy c;
  c.key.texture = texture;
  c.values = eng::detail::MakeMeshInstance(glm::translate(eng::Matrix4(1.0f), {name, 0, 0}), eng::Material());
  return c;
}

std::string Names(const std::vector<MeshInstance>& instances) {
  std::string out;
  for (const MeshInstance& i : instances) out += std::to_string(static_cast<int>(i.model[12]));
  return out;
}

TEST(RenderMeshBatches, BatchesFollowTheirFirstCopyAndKeepTheOrderOfTheirCopies) {
  struct Case {
    const char* what;
    std::vector<MeshCopy> copies;
    std::string instances;                  // copy names in drawing order
    std::vector<unsigned> textures;         // each batch's key, in drawing order
    std::vector<std::size_t> firsts, counts;
  };
  const Case cases[] = {
      {"nothing", {}, "", {}, {}, {}},
      {"one key", {Copy(1, 0), Copy(1, 1), Copy(1, 2)}, "012", {1}, {0}, {3}},
      {"keys interleaved", {Copy(1, 0), Copy(2, 1), Copy(1, 2), Copy(3, 3), Copy(2, 4)}, "02143", {1, 2, 3}, {0, 2, 4},
       {2, 2, 1}},
      {"every copy its own key", {Copy(3, 0), Copy(2, 1), Copy(1, 2)}, "012", {3, 2, 1}, {0, 1, 2}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<MeshInstance> instances;
    const std::vector<MeshBatch> batches = eng::detail::BatchCopies(c.copies, instances);
    EXPECT_EQ(Names(instances), c.instances);
    ASSERT_EQ(batches.size(), c.textures.size());
    for (std::size_t i = 0; i < batches.size(); ++i) {
      EXPECT_EQ(batches[i].key.texture, c.textures[i]);
      EXPECT_EQ(batches[i].first, c.firsts[i]);
      EXPECT_EQ(batches[i].count, c.counts[i]);
    }
  }
}

TEST(RenderMeshBatches, CopiesGoAfterTheInstancesAlreadyThere) {
  std::vector<MeshInstance> instances(2);
  const std::vector<MeshBatch> batches = eng::detail::BatchCopies({Copy(1, 5), Copy(2, 6), Copy(1, 7)}, instances);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].first, 2u);
  EXPECT_EQ(batches[1].first, 4u);
  EXPECT_EQ(Names(instances), "00576");
}

}  // namespace
