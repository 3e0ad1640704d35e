#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "platform/input/InputState.h"

namespace engine {

// Static view of this frame's input (the installed InputState).
class Input {
public:
    // Button 0 is the primary pointer; other buttons read as never pressed.
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    // Pixels, origin bottom-left.
    static glm::vec2 mousePosition();
    // "Mouse X" and "Mouse Y": pointer motion this frame in pixels x axisSensitivity
    // (0.1 by default); an unknown axis name reads 0 and is logged once.
    static float GetAxis(std::string_view axisName);
    // Mouse-wheel notches this frame (+y: turned away from the player, +x: to the right).
    static glm::vec2 scrollDelta();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static glm::vec2 screenSize();
    // The window lost focus, was minimised or hidden during this frame (a game pauses itself).
    static bool windowFocusLost();
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);

    static float axisSensitivity;

    // Installs `state` (nullptr: a process state that reads as no input); returns the previous.
    static InputState* Install(InputState* state);
    static InputState& Current();
};

}  // namespace engine
