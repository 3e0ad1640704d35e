/*
 * Checks a camera's conversions between world, viewport and screen space, the rays it casts, and
 * which camera counts as the main one. The mapping tests share a fixture with one tilted camera
 * and a 540 x 960 screen, and mostly compare a conversion with its inverse or with a point built
 * from the camera's own position and forward axis. The main-camera test builds its own world and
 * changes tags, enabled flags and active state step by step, so its checks depend on their order.
 */
#include <gtest/gtest.h>
#include "VectorExpect.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/app/TestWorld.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) { ::test::ExpectVec3Near(a, b, eps); }

// The scene inside world owns the camera, so cam is valid only while this struct lives.
struct CameraWorld {
    TestWorld world;
    Camera* cam;
    CameraWorld() {
        GameObject& go = world.scene().CreateGameObject("Main Camera");
        go.SetTag("MainCamera");
        cam = &go.AddComponent<Camera>();
        // Up and back, looking down at 30 degrees and turned 20 degrees right.
        go.transform().SetPosition({1, 8, -6});
        // Turning about two axes keeps the view off the world axes, so a swapped axis or a wrong
        // sign can't cancel out.
        go.transform().SetEulerAngles({30, 20, 0});
    }
};

}  // namespace

TEST(Camera, WorldViewportScreenRoundTrips) {
    CameraWorld w;
    const glm::vec3 points[] = {{0, 0, 0}, {3, 1, 5}, {-4, 2, 2}, {1, 8, 10}};
    for (glm::vec3 p : points) {
        const glm::vec3 v = w.cam->WorldToViewportPoint(p);
        ExpectNear(w.cam->ViewportToWorldPoint(v), p);
        const glm::vec3 s = w.cam->WorldToScreenPoint(p);
        ExpectNear(w.cam->ScreenToWorldPoint(s), p);
        ExpectNear(w.cam->ScreenToViewportPoint(s), v);
        // z is the distance along the camera's forward axis.
        EXPECT_NEAR(v.z, glm::dot(p - w.cam->transform().position(), w.cam->transform().forward()), 1e-3f);
    }
}

TEST(Camera, CentreRayGoesAlongForwardAndCornersMapToScreenCorners) {
    CameraWorld w;
    const Ray ray = w.cam->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(ray.direction, w.cam->transform().forward(), 1e-4f);
    // Rays start on the near plane, not at the camera's position.
    ExpectNear(ray.origin, w.cam->transform().position() + w.cam->transform().forward() * w.cam->nearClipPlane);
    // A point straight ahead lands in the middle of the 540 x 960 screen.
    const glm::vec3 ahead = w.cam->transform().position() + w.cam->transform().forward() * 12.0f;
    ExpectNear(w.cam->WorldToScreenPoint(ahead), {270, 480, 12});
    ExpectNear(w.cam->ViewportToScreenPoint({1, 1, 3}), {540, 960, 3});
    // A screen ray through the top-right pixel passes through that corner's world point.
    const Ray corner = w.cam->ScreenPointToRay({540, 960, 0});
    const glm::vec3 far = w.cam->ViewportToWorldPoint({1, 1, 50});
    ExpectNear(glm::normalize(far - corner.origin), corner.direction, 1e-4f);
    // The vertical field of view spans exactly the viewport's height.
    const glm::vec3 top = w.cam->worldToCameraMatrix() * glm::vec4(w.cam->ViewportToWorldPoint({0.5f, 1, 10}), 1);
    // At depth 10 the top edge lies 10 * tan(30°), about 5.77, above the axis. That is half of a
    // 60 degree vertical field of view, and camera space has positive z ahead.
    EXPECT_NEAR(top.y / top.z, std::tan(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(w.cam->aspect(), 540.0f / 960.0f, 1e-6f);
}

TEST(Camera, MainIsTheFirstEnabledTaggedCameraOfTheActiveScene) {
    TestWorld world;
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& untagged = world.scene().CreateGameObject("ui cam");
    untagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& a = world.scene().CreateGameObject("a");
    a.SetTag("MainCamera");
    Camera& camA = a.AddComponent<Camera>();
    GameObject& b = world.scene().CreateGameObject("b");
    b.SetTag("MainCamera");
    Camera& camB = b.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camA);
    camA.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &camB);
    // Here the component stays enabled and only its object goes inactive, which must rule the
    // camera out as well.
    b.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // With b still inactive, camA would be the match again, so the null at the end can only come
    // from destroying its object.
    camA.SetEnabled(true);
    world.scene().Destroy(a);
    world.Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, ExplicitPixelRectSetsAspectAndScreenMapping) {
    CameraWorld w;
    w.cam->SetPixelRect({100, 50, 200, 100});
    EXPECT_EQ(w.cam->pixelWidth(), 200);
    EXPECT_EQ(w.cam->pixelHeight(), 100);
    EXPECT_FLOAT_EQ(w.cam->aspect(), 2.0f);
    // The centre is the rectangle's origin plus half its size: 100 + 200 / 2 = 200 and 50 + 100 /
    // 2 = 100. Depth passes through unchanged.
    ExpectNear(w.cam->ViewportToScreenPoint({0.5f, 0.5f, 1}), {200, 100, 1});
    ExpectNear(w.cam->ScreenToViewportPoint({100, 50, 0}), {0, 0, 0});
}
