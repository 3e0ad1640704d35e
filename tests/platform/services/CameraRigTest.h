/*
 * Shared fixture for the camera tests: it builds a world with a tagged main camera and a
 * CameraBrain, and lets a test add virtual camera shots. Stepping the world then lets the brain
 * drive the camera's transform, which tests read through the camera pointer.
 */
#pragma once

#include <gtest/gtest.h>
#include "VectorExpect.h"

#include <glm/vec3.hpp>

#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/services/CameraBrain.h"
#include "platform/services/VirtualCamera.h"

namespace rigtest {

using namespace engine;

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    ::test::ExpectVec3Near(actual, expected, tolerance);
}

// A main camera with a brain, and helpers to add virtual camera shots.
class CameraRigTest : public ::testing::Test {
protected:
    // A derived fixture that overrides SetUp must call this first, since camera and brain are null
    // until it has run.
    void SetUp() override {
        auto& main = world.scene().CreateGameObject("Main Camera");
        main.SetTag("MainCamera");
        camera = &main.transform();
        brain = &main.AddComponent<CameraBrain>();
    }

    VirtualCamera& AddShot(const char* name, glm::vec3 position, glm::vec3 euler, int priority = 10) {
        auto& object = world.scene().CreateGameObject(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        auto& shot = object.AddComponent<VirtualCamera>();
        shot.priority = priority;
        return shot;
    }

    TestWorld world;
    Transform* camera = nullptr;
    CameraBrain* brain = nullptr;
};

}  // namespace rigtest
