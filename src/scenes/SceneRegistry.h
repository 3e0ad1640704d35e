#pragma once

namespace game {

// Registers every authored scene with the scene manager under its build index: 0 the Armory,
// 1 to 3 the level scenes, 9 the engine showcase.
void RegisterScenes();

// The level scene a launch opens, and the Armory's way back: the saved scene number
// (SaveLoadManager::GetLastPlayedLevel, 1 on a fresh store). A saved number that names no level
// scene (outside 1..3) opens scene 1 with a warning and is replaced by 1, so the level driver
// does not try to reopen a scene that does not exist. The level number is not touched.
int LaunchSceneIndex();

// The scene opened when the command line names none: the launch scene.
int DefaultSceneIndex();

}  // namespace game
