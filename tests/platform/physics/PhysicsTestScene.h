/*
 * Gives a test its own world and short ways to fill it. Box and Sphere both go through Object, so
 * name, position and layer are in place before the collider is added, and the trigger flag is set
 * last. No helper adds a Rigidbody: a test that wants a moving body adds one to the returned
 * collider's object.
 */
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// A test world with helpers that place collider objects in its scene.
class PhysicsTestScene {
public:
    engine::TestWorld world;

    engine::Scene& scene() { return world.scene(); }
    // Looked up in the scene on each call, so nothing here holds a pointer to the system.
    engine::PhysicsWorld& physics() { return scene().GetSystem<engine::PhysicsWorld>(); }

    engine::GameObject& Object(const std::string& name, glm::vec3 position, int layer = 0) {
        engine::GameObject& go = scene().CreateGameObject(name);
        go.transform().SetPosition(position);
        go.SetLayer(layer);
        return go;
    }
    engine::BoxCollider& Box(const std::string& name, glm::vec3 position, glm::vec3 size = {1, 1, 1}, int layer = 0,
                             bool trigger = false) {
        auto& box = Object(name, position, layer).AddComponent<engine::BoxCollider>(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    engine::SphereCollider& Sphere(const std::string& name, glm::vec3 position, float radius = 0.5f, int layer = 0,
                                   bool trigger = false) {
        auto& sphere = Object(name, position, layer).AddComponent<engine::SphereCollider>(radius);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }
};
