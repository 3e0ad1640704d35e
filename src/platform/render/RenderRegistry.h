/*
 * Keeps one list of raw pointers per kind of component, filled and emptied through overloads of
 * Add and Remove and read through const accessors. The registry owns none of these objects, so a
 * component has to be removed before it is destroyed, or its list would hold a dangling pointer.
 * Adding a listed object again or removing an absent one changes nothing.
 */
#pragma once

#include <vector>

#include "platform/core/SceneSystem.h"

namespace engine {

class Camera;
class Light;
class LineRenderer;
class MeshRendererBase;
class ParticleSystem;
class RenderSettings;
class TrailRenderer;

// The enabled drawables of one scene, so the scene pass needs no scene walk and no allocation.
// Components add themselves in OnEnable and leave in OnDisable; lists keep enable order.
// Adding may allocate (the lists grow); a steady scene only reads them.
class RenderRegistry final : public SceneSystem {
public:
    void Add(Camera& camera) { AddUnique(cameras_, &camera); }
    // Erasing keeps the order of the rest and the vector's capacity, so enabling the component
    // again needs no new memory.
    void Remove(Camera& camera) { std::erase(cameras_, &camera); }
    void Add(MeshRendererBase& renderer) { AddUnique(meshes_, &renderer); }
    void Remove(MeshRendererBase& renderer) { std::erase(meshes_, &renderer); }
    void Add(ParticleSystem& system) { AddUnique(particles_, &system); }
    void Remove(ParticleSystem& system) { std::erase(particles_, &system); }
    void Add(TrailRenderer& trail) { AddUnique(trails_, &trail); }
    void Remove(TrailRenderer& trail) { std::erase(trails_, &trail); }
    void Add(LineRenderer& line) { AddUnique(lines_, &line); }
    void Remove(LineRenderer& line) { std::erase(lines_, &line); }
    void Add(Light& light) { AddUnique(lights_, &light); }
    void Remove(Light& light) { std::erase(lights_, &light); }
    void Add(RenderSettings& settings) { AddUnique(settings_, &settings); }
    void Remove(RenderSettings& settings) { std::erase(settings_, &settings); }

    // These return the live lists, so enabling or disabling a component of the same kind while
    // looping over one can invalidate the loop's iterators.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRendererBase*>& meshes() const { return meshes_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }
    const std::vector<LineRenderer*>& lines() const { return lines_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<RenderSettings*>& settings() const { return settings_; }

private:
    template <class T>
    static void AddUnique(std::vector<T*>& list, T* item) {
        for (T* existing : list)
            if (existing == item) return;
        // Appending keeps enable order, and with it which entry counts as the first.
        list.push_back(item);
    }

    std::vector<Camera*> cameras_;
    std::vector<MeshRendererBase*> meshes_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    std::vector<LineRenderer*> lines_;
    std::vector<Light*> lights_;
    std::vector<RenderSettings*> settings_;
};

}  // namespace engine
