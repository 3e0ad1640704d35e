#pragma once

#include <functional>
#include <string>

namespace engine {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// Scenes by build index. Builders are registered once (main, tests); the running application
// loads them. LoadScene takes effect after the current frame.
class SceneManager {
public:
    static void RegisterScene(int index, std::string name, SceneBuilder builder);
    static bool HasScene(int index);
    static void UnregisterAll();
    static int sceneCountInBuildSettings();

    // Queues a load for the end of this frame (the last request wins); an unknown index is
    // refused with an error and the current scene stays.
    static void LoadScene(int index);
    // The loaded scene, or nullptr before the first load.
    static Scene* GetActiveScene();
    // Build index of the loaded scene, -1 before the first load.
    static int activeSceneIndex();

    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    static const Entry* Find(int index);
};

}  // namespace engine
