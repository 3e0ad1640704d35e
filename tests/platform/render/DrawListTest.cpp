/*
 * Tests camera matrices, the per-frame draw list and material defaults on plain CPU data, with no
 * GL context. Camera checks push world points through view and projection and compare the results,
 * so they pin axis directions rather than matrix entries. Draw list checks fill a list, clear it
 * and fill it again, or read back how points were grouped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"

namespace engine {
namespace {

// Matrices apply right to left: world to view, view to clip, then the divide by w. The aspect is
// 1, and the point must not lie in the camera's own plane, where w is zero.
glm::vec3 ToNdc(const CameraData& camera, const glm::vec3& world) {
    const glm::vec4 clip = camera.Projection(1.0f) * camera.View() * glm::vec4(world, 1.0f);
    return glm::vec3(clip) / clip.w;
}

TEST(CameraDataTest, LeftHandedViewPutsXRightYUpZAhead) {
    CameraData camera;
    camera.position = {0, 0, -10};
    EXPECT_NEAR(ToNdc(camera, {0, 0, 0}).x, 0.0f, 1e-5f);
    EXPECT_GT(ToNdc(camera, {1, 0, 0}).x, 0.0f);
    EXPECT_GT(ToNdc(camera, {0, 1, 0}).y, 0.0f);
    EXPECT_LT(ToNdc(camera, {0, 0, 0}).z, ToNdc(camera, {0, 0, 10}).z);  // farther = deeper
    // Turned 90 degrees about y the camera looks along +x.
    camera.position = {0, 0, 0};
    // A quarter turn about y takes the forward axis (0, 0, 1) to (1, 0, 0), so the point (5, 0, 0)
    // ends up 5 units straight ahead.
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::vec3 ahead = ToNdc(camera, {5, 0, 0});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_LT(ahead.z, 1.0f);
}

// A zero aspect and a zero field of view would each put a zero in a divisor of the usual
// perspective formula, so Projection has to replace such values.
TEST(CameraDataTest, BadPlanesAndFieldOfViewStayFinite) {
    CameraData camera;
    camera.nearPlane = 0;
    camera.farPlane = -1;
    camera.fieldOfView = 0;
    const glm::mat4 p = camera.Projection(0.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
}

TEST(DrawListTest, ClearKeepsCapacitySoSteadyFramesDoNotAllocate) {
    DrawList list;
    auto mesh = MeshFactory::Box();
    Material material;
    // Both passes add exactly the same content, so the second never needs more room than the
    // first.
    auto fill = [&] {
        for (int i = 0; i < 50; ++i) list.AddMesh(*mesh, material, glm::mat4(1.0f));
        list.AddWorldText({0, 0, 0}, "+25 damage", TextStyle{});
        list.AddRibbonPoint({0, 0, 0}, 0.1f, {});
    };
    fill();
    const DrawItem* items = list.items().data();
    // Only the address held by this view is used after Clear; its characters are not read again.
    const std::string_view text = list.TextOf(list.texts()[0]);
    list.Clear();
    EXPECT_TRUE(list.items().empty());
    fill();
    EXPECT_EQ(list.items().data(), items);
    EXPECT_EQ(list.TextOf(list.texts()[0]).data(), text.data());
    EXPECT_EQ(list.TextOf(list.texts()[0]), "+25 damage");
}

TEST(DrawListTest, RibbonPointsGroupIntoRibbons) {
    DrawList list;
    list.AddRibbonPoint({0, 0, 0}, 0.1f, {});  // no BeginRibbon: starts one
    list.AddRibbonPoint({1, 0, 0}, 0.1f, {});
    list.BeginRibbon();
    list.AddRibbonPoint({5, 0, 0}, 0.1f, {});
    ASSERT_EQ(list.ribbons().size(), 2u);
    EXPECT_EQ(list.ribbons()[0].count, 2u);
    // Points 0 and 1 went to the first ribbon, so the second starts at index 2 of the shared point
    // order.
    EXPECT_EQ(list.ribbons()[1].first, 2u);
    EXPECT_EQ(list.ribbons()[1].count, 1u);
}

TEST(MaterialTest, DefaultsDrawAnUntexturedWhiteLitSurface) {
    Material m("enemy");
    EXPECT_EQ(m.color, Color::white());  // Color itself defaults to black
    EXPECT_EQ(Material().color, Color::white());
    EXPECT_EQ(m.mainTextureScale, glm::vec2(1, 1));
    EXPECT_EQ(m.mainTextureOffset, glm::vec2(0, 0));
    EXPECT_EQ(m.shading, Shading::Lit);
    EXPECT_FALSE(m.HasTexture());
    TextureDesc stripes;
    stripes.kind = TextureKind::Stripes;
    m.SetTexture(stripes);
    EXPECT_TRUE(m.HasTexture());
    // A default description counts as no texture, so setting one takes the texture off again.
    m.SetTexture(TextureDesc{});
    EXPECT_FALSE(m.HasTexture());
}

}  // namespace
}  // namespace engine
