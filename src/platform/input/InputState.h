#pragma once

#include <bitset>

#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"

namespace engine {

// What the game sees of the input in one frame. Sources fill it at the start of the frame.
struct InputState {
    // Primary pointer: the left mouse button or the first touch. Pixels, origin bottom-left.
    bool pointerDown = false;  // went down this frame
    bool pointerHeld = false;
    bool pointerUp = false;  // went up this frame
    glm::vec2 pointerPosition{0, 0};
    glm::vec2 pointerDelta{0, 0};  // pixels moved this frame
    glm::vec2 scrollDelta{0, 0};   // wheel notches this frame; +y: turned away from the player, +x: right
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysDown;  // pressed this frame
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysHeld;
    glm::vec2 screenSize{540, 960};  // pixels of the drawable area
    bool windowFocusLost = false;    // this frame the window lost focus, was minimised or hidden

    // Clears the "this frame" edges; held state and position carry over.
    void BeginFrame() {
        pointerDown = pointerUp = false;
        pointerDelta = {0, 0};
        scrollDelta = {0, 0};
        keysDown.reset();
        windowFocusLost = false;
    }
};

// Anything that feeds the input: window events, or a script in tests and the bot.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Called once at the start of every frame, after InputState::BeginFrame.
    virtual void Sample(InputState& state) = 0;
};

}  // namespace engine
