#pragma once

namespace game {

// Registers every authored scene with the scene manager under its build index.
void RegisterScenes();

// The scene opened when the command line names none.
int DefaultSceneIndex();

}  // namespace game
