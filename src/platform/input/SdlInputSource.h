#pragma once

#include <glm/glm.hpp>

#include "platform/core/GameArea.h"
#include "platform/input/InputState.h"

union SDL_Event;

namespace engine {

// Feeds the frame's input from SDL's event queue: the left mouse button and the first touch
// are the primary pointer (pixels of the game's area, origin its bottom-left; see GameArea), motion gives the pointer axes, the wheel
// gives the scroll delta, and key presses mark their KeyCode. Needs SDL's event subsystem to be initialised.
class SdlInputSource final : public IInputSource {
public:
    // `drawableSize` in pixels; updated from window resize events.
    explicit SdlInputSource(glm::vec2 drawableSize);

    void Sample(InputState& state) override;
    // While another source drives the game (the autoplay bot): drains the queue, keeping only
    // what belongs to the window (close, resize, F11); pointer and key events are dropped, and
    // a lost focus is not reported (the bot does not pause).
    void PollWindowOnly(InputState& state);
    // Handles one event; Sample calls it for every queued event. Public for tests.
    void Handle(const SDL_Event& event, InputState& state);

    bool quitRequested() const { return quitRequested_; }
    // F11 was pressed since the last call; the host switches fullscreen (clears the request).
    bool TakeFullscreenToggle() {
        const bool requested = fullscreenToggleRequested_;
        fullscreenToggleRequested_ = false;
        return requested;
    }
    glm::vec2 drawableSize() const { return drawableSize_; }
    void SetDrawableSize(glm::vec2 size) { drawableSize_ = size; }
    // Window points to drawable pixels (high-DPI windows have more pixels than points).
    void SetPixelsPerPoint(float ratio) { pixelsPerPoint_ = ratio; }

private:
    glm::vec2 ToPixels(float windowX, float windowY) const;
    glm::vec2 FingerToPixels(float x, float y) const;  // SDL's 0..1 touch coordinates
    glm::vec2 ToGame(glm::vec2 drawablePixels) const;
    GameArea gameArea() const;
    void PointerDown(InputState& state, glm::vec2 position);
    void PointerMove(InputState& state, glm::vec2 position);
    void PointerUp(InputState& state, glm::vec2 position);

    glm::vec2 drawableSize_;
    float pixelsPerPoint_ = 1;
    bool quitRequested_ = false;
    bool fullscreenToggleRequested_ = false;
    long long activeFinger_ = -1;  // the touch that is the primary pointer, -1 for none
};

}  // namespace engine
