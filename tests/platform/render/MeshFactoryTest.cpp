/*
 * Tests the generated primitive meshes, the combining of several meshes into one, and the validity
 * check on mesh arrays. Each primitive runs through the same four parameterised tests for bounds,
 * normals, winding and uvs, with a table giving the builder and the expected size. The winding
 * rule is that cross(b - a, c - a) points against the vertex normals, and Combine has to keep it
 * even when a part is mirrored. A new primitive gets all four tests by adding one row to the
 * table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/render/MeshFactory.h"

namespace engine {
namespace {

struct PrimitiveCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    // Builds a fresh mesh for each test, so no test sees changes made by another.
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 expectedSize;
    bool convexAroundOrigin;  // normals must point away from the centre
};

class MeshPrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(MeshPrimitiveTest, HasConsistentArraysAndExpectedBounds) {
    const auto mesh = GetParam().make();
    ASSERT_TRUE(mesh->IsValid());
    const MeshBounds bounds = mesh->Bounds();
    const glm::vec3 size = bounds.Size();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], GetParam().expectedSize[axis], 1e-4f) << axis;
    // Every primitive is centred on the origin, so its bounds reach equally far both ways on each
    // axis.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(bounds.Center()[axis], 0.0f, 1e-4f) << axis;
}

TEST_P(MeshPrimitiveTest, NormalsAreUnitAndOutward) {
    const auto mesh = GetParam().make();
    for (size_t i = 0; i < mesh->normals.size(); ++i) {
        EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-4f) << "vertex " << i;
        // A vertex at the origin has no outward direction, so it is left out. Flat shapes skip
        // this check because their normals are at right angles to their positions and the dot
        // product would be zero.
        if (GetParam().convexAroundOrigin && glm::length(mesh->positions[i]) > 1e-4f) {
            EXPECT_GT(glm::dot(mesh->normals[i], mesh->positions[i]), 0.0f) << "vertex " << i;
        }
    }
}

TEST_P(MeshPrimitiveTest, TrianglesFaceAlongTheirNormals) {
    // Counter-clockwise on screen in our left-handed frame: cross(b-a, c-a) points against
    // the normal. A wrong winding would be culled away when seen from outside.
    const auto mesh = GetParam().make();
    // Each step reads three indices, so the index count must be a multiple of three.
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        const uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
        const glm::vec3 face =
            glm::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[c] - mesh->positions[a]);
        // The sum is not normalised, as only the sign of the dot product matters. Adding all three
        // corners gives one direction for the face even where smooth normals differ.
        const glm::vec3 normal = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
        // The strict comparison also fails triangles with no area, whose cross product is zero, so
        // a sphere's poles must not contain collapsed ones.
        ASSERT_LT(glm::dot(face, normal), 0.0f) << "triangle " << t / 3;
    }
}

// The small margin allows for float rounding at the edges of the square.
TEST_P(MeshPrimitiveTest, UvsStayInUnitSquare) {
    const auto mesh = GetParam().make();
    for (const glm::vec2& uv : mesh->uvs) {
        EXPECT_GE(uv.x, -1e-5f);
        EXPECT_LE(uv.x, 1.0f + 1e-5f);
        EXPECT_GE(uv.y, -1e-5f);
        EXPECT_LE(uv.y, 1.0f + 1e-5f);
    }
}

// Sizes are full extents: a sphere of radius 0.75 measures 1.5, and the capsule's height of 3
// includes its round ends. A ring reaches its full diameter on both x and z only if its segment
// count is a multiple of four, as 12 and 16 are. SphereClampedSegments asks for one segment and
// still expects a full sphere, so the factory must raise such counts.
INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshPrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"Box",
                      [] {
                          return MeshFactory::Box({2.0f, 1.0f, 0.5f});
                      },
                      {2.0f, 1.0f, 0.5f},
                      true},
        PrimitiveCase{"Sphere", [] { return MeshFactory::Sphere(0.75f, 16, 12); }, {1.5f, 1.5f, 1.5f}, true},
        PrimitiveCase{"Capsule", [] { return MeshFactory::Capsule(0.5f, 3.0f, 16); }, {1.0f, 3.0f, 1.0f}, true},
        PrimitiveCase{"Cylinder", [] { return MeshFactory::Cylinder(0.5f, 2.0f, 12); }, {1.0f, 2.0f, 1.0f}, true},
        PrimitiveCase{"Plane", [] { return MeshFactory::Plane(4.0f, 6.0f, 3); }, {4.0f, 0.0f, 6.0f}, false},
        PrimitiveCase{"Quad", [] { return MeshFactory::Quad(2.0f, 1.0f); }, {2.0f, 1.0f, 0.0f}, false},
        PrimitiveCase{
            "RoundedPanel", [] { return MeshFactory::RoundedPanel(3.0f, 2.0f, 0.4f, 0.2f); }, {3.0f, 2.0f, 0.2f}, true},
        PrimitiveCase{
            "SphereClampedSegments", [] { return MeshFactory::Sphere(1.0f, 1, 1); }, {2.0f, 2.0f, 2.0f}, true}),
    [](const auto& info) { return info.param.name; });

TEST(MeshFactoryTest, FlatPrimitivesFaceTheirDocumentedSide) {
    const auto plane = MeshFactory::Plane();
    const auto quad = MeshFactory::Quad();
    // Exact comparison works because these normals are whole-number axes, not computed directions.
    for (const glm::vec3& n : plane->normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
    for (const glm::vec3& n : quad->normals) EXPECT_EQ(n, glm::vec3(0, 0, -1));
}

TEST(MeshFactoryTest, CombineTransformsPartsAndTintsThem) {
    auto box = MeshFactory::Box();
    const glm::mat4 up = glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f});
    // Multiplied straight through this matrix, an x normal would come out with length 2 and a y
    // normal with length 0.5, so Combine has to correct them.
    const glm::mat4 squashed = glm::scale(glm::mat4(1.0f), {2.0f, 0.5f, 1.0f});
    const auto combined = MeshFactory::Combine({{box, squashed, Color{1, 0, 0, 1}}, {box, up, std::nullopt}});
    ASSERT_TRUE(combined->IsValid());
    EXPECT_EQ(combined->VertexCount(), 2 * box->VertexCount());
    EXPECT_EQ(combined->TriangleCount(), 2 * box->TriangleCount());
    const MeshBounds bounds = combined->Bounds();
    // The unit box reaches 0.5 each way. Squashed, it spans -1 to 1 in x and -0.25 to 0.25 in y;
    // the raised one spans 1.5 to 2.5 in y. The minimums therefore come from the first part and
    // the maximum y from the second.
    EXPECT_NEAR(bounds.min.x, -1.0f, 1e-5f);
    EXPECT_NEAR(bounds.min.y, -0.25f, 1e-5f);
    EXPECT_NEAR(bounds.max.y, 2.5f, 1e-5f);
    // First part red, second untinted white.
    EXPECT_EQ(combined->colors.front(), glm::vec4(1, 0, 0, 1));
    // Parts are appended in the order given, so the last colour belongs to the second part.
    EXPECT_EQ(combined->colors.back(), glm::vec4(1, 1, 1, 1));
    // Non-uniform scale must keep normals unit length and on their axis.
    for (size_t i = 0; i < box->VertexCount(); ++i) EXPECT_NEAR(glm::length(combined->normals[i]), 1.0f, 1e-5f);
}

TEST(MeshFactoryTest, CombineKeepsFacingUnderMirroring) {
    // A negative scale on one axis reverses the winding of every triangle. Combine must swap the
    // corner order back, or the mirrored part would be culled from outside.
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f});
    const auto combined = MeshFactory::Combine({{MeshFactory::Box(), mirror, std::nullopt}});
    for (size_t i = 0; i < combined->VertexCount(); ++i)
        EXPECT_GT(glm::dot(combined->normals[i], combined->positions[i]), 0.0f);
    for (size_t t = 0; t < combined->indices.size(); t += 3) {
        const auto& p = combined->positions;
        const uint32_t a = combined->indices[t], b = combined->indices[t + 1], c = combined->indices[t + 2];
        EXPECT_LT(glm::dot(glm::cross(p[b] - p[a], p[c] - p[a]), combined->normals[a]), 0.0f);
    }
}

TEST(MeshFactoryTest, CombineSkipsMissingAndBrokenParts) {
    auto broken = std::make_shared<Mesh>();
    broken->positions = {{0, 0, 0}};
    // Index 5 points past the only vertex, and there are no normals either. Copying this part
    // would make the whole combined mesh invalid.
    broken->indices = {0, 0, 5};
    const auto combined = MeshFactory::Combine({{nullptr, glm::mat4(1.0f), std::nullopt},
                                                {broken, glm::mat4(1.0f), std::nullopt},
                                                {MeshFactory::Quad(), glm::mat4(1.0f), std::nullopt}});
    EXPECT_TRUE(combined->IsValid());
    // Only the quad's four vertices remain.
    EXPECT_EQ(combined->VertexCount(), 4u);
}

TEST(MeshTest, IsValidRejectsInconsistentArrays) {
    auto mesh = MeshFactory::Quad();
    ASSERT_TRUE(mesh->IsValid());
    // Three indices are added so the count stays a multiple of three and 99, which is out of
    // range, is what makes the mesh invalid.
    mesh->indices.push_back(99);
    mesh->indices.push_back(0);
    mesh->indices.push_back(1);
    EXPECT_FALSE(mesh->IsValid());
    mesh = MeshFactory::Quad();
    // One normal fewer than there are positions breaks the rule of one per vertex.
    mesh->normals.pop_back();
    EXPECT_FALSE(mesh->IsValid());
}

}  // namespace
}  // namespace engine
