// Meshes: the built-in primitives face outward and show from every side,
// meshes from data draw, and a mesh that cannot be drawn is reported.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/mesh.h"
#include "engine/render/render_assets.h"
#include "tests/engine/render_fixture.h"

namespace {

using rendertest::Near;
using rendertest::Show;

// Tests meshes at two levels: first their data alone, checking winding, normals and the messages
// for bad input, then their drawn picture. The data tests need no graphics, while the drawing
// tests open an off-screen target or skip. Both levels walk this list of primitives, so a new
// shape added here gets the winding check and the view from its sides together. The later tests
// follow a mesh's way to the screen from code and from a file, including a change after upload and
// the fallback when a file is unusable.
const eng::PrimitiveType kPrimitives[] = {eng::PrimitiveType::Cube, eng::PrimitiveType::Sphere,
                                          eng::PrimitiveType::Capsule, eng::PrimitiveType::Plane,
                                          eng::PrimitiveType::Quad};

// The winding rule by example: the corners (-1, -1, 0), (1, -1, 0), (1, 1, 0) run
// counter-clockwise for a viewer on the -z side. There c - a = (2, 2, 0) and b - a = (2, 0, 0),
// whose cross product is (0, 0, -4), pointing at that viewer. Swapping the two factors would turn
// the result round.
TEST(RenderMesh, EveryPrimitiveTriangleFacesOutward) {
  for (eng::PrimitiveType type : kPrimitives) {
    SCOPED_TRACE(static_cast<int>(type));
    auto mesh = eng::PrimitiveMesh(type);
    // Also guards the loop below, which relies on whole triples and on indices that lie within the
    // vertices.
    ASSERT_FALSE(mesh->Problem().has_value()) << *mesh->Problem();
    ASSERT_FALSE(mesh->triangles.empty());
    const eng::Vector3 centre = mesh->bounds().center;
    // Counted and checked once per shape, so a wrongly wound shape gives one failure, not one for
    // each triangle.
    int inward = 0;
    for (std::size_t t = 0; t < mesh->triangles.size(); t += 3) {
      const eng::Vector3 a = mesh->vertices[mesh->triangles[t]], b = mesh->vertices[mesh->triangles[t + 1]],
                         c = mesh->vertices[mesh->triangles[t + 2]];
      // Front of a counter-clockwise triangle in our left-handed frame, against the stored normal.
      const eng::Vector3 front = glm::cross(c - a, b - a);
      // The first corner's normal stands for the triangle; on curved shapes the corners differ,
      // but the sign is what matters.
      const eng::Vector3 normal = mesh->normals[mesh->triangles[t]];
      if (glm::dot(front, normal) < 0) ++inward;
      // Closed shapes: the front also points away from the middle.
      if (type != eng::PrimitiveType::Plane && type != eng::PrimitiveType::Quad &&
          glm::dot(front, (a + b + c) / 3.0f - centre) < 0) {
        // A triangle can be counted twice, by its normal and by its place, which does no harm as
        // the total must be 0. Flat shapes are left out because their centre lies in the plane of
        // their triangles, where the sign would be rounding noise.
        ++inward;
      }
    }
    EXPECT_EQ(inward, 0);
  }
}

TEST(RenderMesh, ProblemsOfMeshDataAreNamed) {
  struct Case {
    const char* what;
    eng::Mesh mesh;
    const char* problem;  // a part of the message; nullptr: drawable
  };
  // The sound base for the cases: each bad mesh is a copy with one thing broken. It has no
  // normals, so normals are optional; once given, they must match the vertices in number.
  eng::Mesh triangle;
  triangle.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  triangle.triangles = {0, 1, 2};
  eng::Mesh beyond = triangle;
  // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
  beyond.triangles = {0, 1, 3};
  eng::Mesh partial = triangle;
  partial.triangles = {0, 1};
  eng::Mesh fewNormals = triangle;
  fewNormals.normals = {{0, 0, -1}};
  const Case cases[] = {{"a triangle", triangle, nullptr},
                        {"an index beyond the vertices", beyond, "beyond the 3 vertices"},
                        {"two indices", partial, "not a multiple of 3"},
                        {"one normal for three vertices", fewNormals, "1 normals for 3 vertices"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto problem = c.mesh.Problem();
    // A null expectation means the mesh must be drawable. Otherwise just a part of the message is
    // looked for, so its wording can change around that part.
    if (!c.problem) {
      EXPECT_FALSE(problem.has_value());
    } else {
      ASSERT_TRUE(problem.has_value());
      EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
  }
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F to share a suite name.
class RenderMeshDrawing : public rendertest::RenderTest {};

TEST_F(RenderMeshDrawing, EveryPrimitiveShowsFromEverySide) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 48, 48);
  eng::Camera& camera = MakeCamera({0, 0, -3}, {0, 0, 0});
  for (eng::PrimitiveType type : kPrimitives) {
    const bool flat = type == eng::PrimitiveType::Plane || type == eng::PrimitiveType::Quad;
    eng::MeshRenderer& mesh = MakeMesh(type, {0, 0, 0}, eng::Color::Red());
    // Flat shapes show from their front only (their back is culled).
    const std::vector<eng::Vector3> sides = type == eng::PrimitiveType::Plane ? std::vector<eng::Vector3>{{0, 3, 0.01f}}
                                            : type == eng::PrimitiveType::Quad ? std::vector<eng::Vector3>{{0, 0, -3}}
                                            : std::vector<eng::Vector3>{{0, 0, -3}, {0, 0, 3}, {3, 0, 0}, {-3, 0, 0}, {0, 3, 0.01f}, {0, -3, 0.01f}};
    // One camera is moved from side to side. The views from above and below are shifted by 0.01 in
    // z, so that the viewing direction is not exactly vertical, where it would coincide with the
    // up axis.
    for (const eng::Vector3& eye : sides) {
      SCOPED_TRACE("primitive " + std::to_string(static_cast<int>(type)) + " seen from (" + std::to_string(eye.x) +
                   ", " + std::to_string(eye.y) + ", " + std::to_string(eye.z) + ")");
      camera.transform().SetPosition(eye);
      camera.transform().LookAt({0, 0, 0});
      eng::Picture frame = DrawFrame();
      EXPECT_TRUE(Near(Centre(frame), 255, 0, 0)) << Show(Centre(frame));
    }
    // The opposite view of a flat shape: with its back culled, the black background must show.
    if (flat) {
      camera.transform().SetPosition(type == eng::PrimitiveType::Plane ? eng::Vector3{0, -3, 0.01f} : eng::Vector3{0, 0, 3});
      camera.transform().LookAt({0, 0, 0});
      eng::Picture back = DrawFrame();
      EXPECT_TRUE(Near(Centre(back), 0, 0, 0)) << "the back of primitive " << static_cast<int>(type) << " " << Show(Centre(back));
    }
    // All shapes stand at the origin, so one left behind would cover or replace the next.
    engine.DestroyImmediate(mesh.object());
  }
}

TEST_F(RenderMeshDrawing, MirroredObjectStillShowsItsOutside) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 48, 48);
  MakeCamera({0, 0, -3}, {0, 0, 0});
  // A negative scale on one axis reverses the winding of the triangles on screen, so the side that
  // is culled has to change with it, or the outer faces would be dropped.
  MakeMesh(eng::PrimitiveType::Cube, {0, 0, 0}, eng::Color::Red()).transform().SetLocalScale({-1, 1, 1});
  eng::Picture frame = DrawFrame();
  EXPECT_TRUE(Near(Centre(frame), 255, 0, 0)) << Show(Centre(frame));
}

TEST_F(RenderMeshDrawing, MeshFromCodeDrawsAndRedrawsWhenChanged) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 48, 48);
  MakeCamera({0, 0, -3}, {0, 0, 0});
  auto data = std::make_shared<eng::Mesh>();
  // Counter-clockwise as the camera on the -z side sees it.
  data->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  data->triangles = {0, 1, 2, 0, 2, 3};
  eng::MeshRenderer& mesh = MakeMesh(eng::PrimitiveType::Cube, {0, 0, 0}, eng::Color::Green());
  // The mesh takes the place of the cube. The black second frame below depends on that too, since
  // the cube would still fill the centre.
  mesh.SetMesh(data);
  EXPECT_TRUE(Near(Centre(DrawFrame()), 0, 255, 0));
  // Moved away from the middle: the old upload must not be drawn again.
  for (eng::Vector3& v : data->vertices) v.x += 5;
  // The vertices are changed in place behind a shared pointer, so this call is what tells the
  // renderer to upload them again. The square then spans x from 4 to 6 at a distance of 3, out of
  // view.
  data->MarkModified();
  EXPECT_TRUE(Near(Centre(DrawFrame()), 0, 0, 0));
}

TEST_F(RenderMeshDrawing, MeshFileThatCannotBeDrawnIsLoggedOnceAndThePrimitiveShows) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 48, 48);
  assets.Write("Meshes/Broken.mesh", R"({"vertices": [0, 0, 0, 0, 1, 0, 1, 0, 0], "triangles": [0, 1, 7]})");
  assets.Write("Meshes/Square.mesh",
               R"({"vertices": [-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0], "uv": [0, 0, 0, 1], "triangles": [0, 1, 2, 0, 2, 3]})");
  MakeCamera({0, 0, -3}, {0, 0, 0});
  eng::LogCapture log;
  eng::MeshRenderer& broken = MakeMesh(eng::PrimitiveType::Sphere, {0, 0, 0}, eng::Color::Red());
  broken.meshPath = "Meshes/Broken";
  // The extra frame makes the broken file come up twice, so that the count of 1 shows the error is
  // not repeated each frame.
  DrawFrame();
  EXPECT_TRUE(Near(Centre(DrawFrame()), 255, 0, 0));
  // The file has 9 numbers, which make 3 vertices, and asks for index 7.
  EXPECT_EQ(log.Count("beyond the 3 vertices"), 1u);

  // uv that do not fit are left out, the rest of the mesh is kept.
  broken.meshPath = "Meshes/Square";
  // A new colour tells this drawing from the red one before it.
  broken.material().color = eng::Color::Green();
  EXPECT_TRUE(Near(Centre(DrawFrame()), 0, 255, 0));
  // The file gives 4 uv numbers, enough for 2 of its 4 vertices. This is logged as an error even
  // though the mesh is still usable.
  EXPECT_TRUE(log.Contains("uv do not match the vertices", eng::LogLevel::Error));
}

}  // namespace
