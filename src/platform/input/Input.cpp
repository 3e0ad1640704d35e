/*
 * Answers input queries from the installed InputState, so swapping the state redirects every
 * pointer and key read at once. Cursor visibility, axis sensitivity and the axis warning flag live
 * outside that state and survive a swap.
 */
#include "platform/input/Input.h"

#include <string>

#include "platform/core/Log.h"

namespace engine {

namespace {
InputState g_processState;
InputState* g_state = &g_processState;
bool g_cursorVisible = true;
bool g_warnedAxis = false;
}  // namespace

float Input::axisSensitivity = 0.1f;

bool Input::GetMouseButtonDown(int button) { return button == 0 && g_state->pointerDown; }
bool Input::GetMouseButton(int button) { return button == 0 && g_state->pointerHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && g_state->pointerUp; }
glm::vec2 Input::mousePosition() { return g_state->pointerPosition; }

float Input::GetAxis(std::string_view axisName) {
    if (axisName == "Mouse X") return g_state->pointerDelta.x * axisSensitivity;
    if (axisName == "Mouse Y") return g_state->pointerDelta.y * axisSensitivity;
    if (!g_warnedAxis) {
        // One flag serves all names, so after the first unknown axis, other unknown names read 0
        // silently.
        g_warnedAxis = true;
        Log::Warning("Unknown input axis '" + std::string(axisName) + "'; it reads 0.");
    }
    return 0;
}

bool Input::GetKeyDown(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    // Indexing a bitset out of range is undefined, so the bound is tested first; KeyCode::Count
    // itself reads as not pressed.
    return i < g_state->keysDown.size() && g_state->keysDown[i];
}

bool Input::GetKey(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    return i < g_state->keysHeld.size() && g_state->keysHeld[i];
}

glm::vec2 Input::screenSize() { return g_state->screenSize; }
bool Input::windowFocusLost() { return g_state->windowFocusLost; }
glm::vec2 Input::scrollDelta() { return g_state->scrollDelta; }
bool Input::cursorVisible() { return g_cursorVisible; }
void Input::SetCursorVisible(bool visible) { g_cursorVisible = visible; }

InputState* Input::Install(InputState* state) {
    InputState* previous = g_state;
    // The state is not owned and must stay alive while installed.
    g_state = state ? state : &g_processState;
    return previous;
}

InputState& Input::Current() { return *g_state; }

}  // namespace engine
