#pragma once

namespace engine {
class Scene;
}

namespace game {

// An engine showcase: a little elevator-shaft diorama with every kind of drawable (meshes with
// procedural textures, blob shadows, a directional and a spot light, fog rising toward the top
// of the shaft, a particle fountain, a trail, a scrolling dashed guide line) under a phone HUD
// (title, coin counter, slider, button, scroll list, joystick). The joystick walks the
// character; the slider dims the spot light; the button counts shots.
class ShowcaseScene {
public:
    static constexpr int kBuildIndex = 9;
    static constexpr const char* kName = "Showcase";

    // Fills an empty scene (a scene builder for the scene manager).
    static void Build(engine::Scene& scene);
    // Registers the builder under kBuildIndex.
    static void Register();
};

}  // namespace game
