/*
 * Tilts its object about the x axis to follow the camera's height and depth. Start looks the main
 * camera up once, and LateUpdate does nothing while that reference is empty.
 */
#include "character/FindCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace game {

void FindCamera::Start() {
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        engine::Log::Warning("FindCamera: no main camera; '" + gameObject().name() + "' keeps its rotation");
        return;
    }
    cameraMain = &main->gameObject();
}

void FindCamera::LateUpdate() {
    engine::GameObject* camera = cameraMain.get();
    if (!camera) return;
    engine::Transform& self = transform();
    const glm::vec3 own = self.position();
    const glm::vec3 eye = camera->transform().position();
    // Aiming at the object's own x keeps the camera's sideways offset out of the tilt.
    self.LookAt(glm::vec3(own.x, eye.y, eye.z));
    // Held at yaw 0: only the tilt towards the camera (and any roll) remains.
    const glm::vec3 euler = self.eulerAngles();
    // Dropping a yaw of 180 reverses the facing, so the pitch changes sign to match.
    self.SetRotation(engine::QuaternionMath::Euler(-euler.x, 0.0f, euler.z));
}

}  // namespace game
