/*
 * Keeps a process-wide table from build index to scene name and builder, and forwards load
 * requests to the running Application. Registration fills the table before anything looks an index
 * up through Find or HasScene. LoadScene itself doesn't consult the table; it only hands the index
 * to the application.
 */
#include "platform/app/SceneManager.h"

#include <map>
#include <string>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {
std::map<int, SceneManager::Entry>& Registry() {
    static std::map<int, SceneManager::Entry> registry;
    return registry;
}
}  // namespace

void SceneManager::RegisterScene(int index, std::string name, SceneBuilder builder) {
    // Registering a taken index replaces its entry in place, so the size doesn't grow.
    Registry()[index] = Entry{std::move(name), std::move(builder)};
}

bool SceneManager::HasScene(int index) { return Registry().count(index) != 0; }
void SceneManager::UnregisterAll() { Registry().clear(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }

// The pointer stays good while other scenes are registered, because map nodes don't move;
// UnregisterAll ends it.
const SceneManager::Entry* SceneManager::Find(int index) {
    auto it = Registry().find(index);
    return it == Registry().end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(int index) {
    Application* app = Application::Current();
    if (!app) {
        Log::Error("SceneManager::LoadScene(" + std::to_string(index) + ") with no application running.");
        return;
    }
    app->RequestSceneLoad(index);
}

Scene* SceneManager::GetActiveScene() {
    Application* app = Application::Current();
    // With an application running its answer stands, even nullptr; Scene::Active() is asked only
    // when there is none.
    return app ? app->scene() : Scene::Active();
}

int SceneManager::activeSceneIndex() {
    Scene* scene = GetActiveScene();
    return scene ? scene->buildIndex() : -1;
}

}  // namespace engine
