/*
 * Keeps a scene's virtual cameras in enable order and picks the live one by scanning that list.
 */
#include "platform/services/VirtualCameraRegistry.h"

#include <algorithm>

#include "platform/services/VirtualCamera.h"

namespace engine {

void VirtualCameraRegistry::Remove(VirtualCamera& camera) {
    // Null entries are cameras destroyed without OnDisable (scene teardown); drop them too.
    std::erase_if(cameras_, [&camera](const Ref<VirtualCamera>& entry) {
        VirtualCamera* c = entry.get();
        return c == nullptr || c == &camera;
    });
}

void VirtualCameraRegistry::Add(VirtualCamera& camera) {
    // Removing first prevents a duplicate entry and puts a re-added camera last.
    Remove(camera);
    cameras_.emplace_back(&camera);
}

VirtualCamera* VirtualCameraRegistry::Live() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& entry : cameras_) {
        VirtualCamera* c = entry.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Equality lets the later entry win: priorities 10, 20, 20 select the third camera.
        if (!best || c->priority >= best->priority) best = c;
    }
    return best;
}

}  // namespace engine
