#pragma once

#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputState.h"

namespace engine {

// An input source driven by a script: each call queues events for a coming frame, counted from
// the next frame that samples input (frame 0). Tests and the autoplay bot use it, so they go
// through exactly the path that window input takes.
class ScriptedInput final : public IInputSource {
public:
    void Press(glm::vec2 position, int inFrames = 0);
    void Move(glm::vec2 position, int inFrames = 0);
    void Release(int inFrames = 0);
    // Down in frame `inFrames`, up in the frame after.
    void Tap(glm::vec2 position, int inFrames = 0);
    // Down at `from`, moves in even steps over `frames` frames to `to`, then up.
    void Drag(glm::vec2 from, glm::vec2 to, int frames, int inFrames = 0);
    void PressKey(KeyCode key, int inFrames = 0);
    // The pointer moves to `position` and the wheel turns `notches` (+y away from the player).
    void Scroll(glm::vec2 position, glm::vec2 notches, int inFrames = 0);
    // Frames still holding events.
    std::size_t pendingFrames() const { return frames_.size(); }
    void Clear() { frames_.clear(); }

    void Sample(InputState& state) override;

private:
    struct Event {
        enum class Kind { Press, Move, Release, Key, Scroll } kind;
        glm::vec2 position{0, 0};
        KeyCode key = KeyCode::None;
        glm::vec2 notches{0, 0};
    };
    std::vector<Event>& FrameAt(int inFrames);
    std::deque<std::vector<Event>> frames_;
};

}  // namespace engine
