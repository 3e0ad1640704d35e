/*
 * Plays back scripted pointer and key events, one list per frame. The scheduling calls append to a
 * frame counted from the next Sample, which applies the front list in order and drops it. Sample
 * sets the down and up edges but leaves clearing them to InputState::BeginFrame, which must run
 * before it.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

std::vector<ScriptedInput::Event>& ScriptedInput::FrameAt(int inFrames) {
    // Negative offsets mean the next frame; missing frames up to the index are added empty and
    // pass as frames without events.
    const std::size_t index = static_cast<std::size_t>(std::max(0, inFrames));
    while (frames_.size() <= index) frames_.emplace_back();
    return frames_[index];
}

void ScriptedInput::Press(glm::vec2 position, int inFrames) {
    FrameAt(inFrames).push_back({Event::Kind::Press, position, KeyCode::None});
}

void ScriptedInput::Move(glm::vec2 position, int inFrames) {
    FrameAt(inFrames).push_back({Event::Kind::Move, position, KeyCode::None});
}

void ScriptedInput::Release(int inFrames) { FrameAt(inFrames).push_back({Event::Kind::Release, {}, KeyCode::None}); }

void ScriptedInput::Tap(glm::vec2 position, int inFrames) {
    Press(position, inFrames);
    // Releasing one frame later lets the game see a held frame before the up edge.
    Release(inFrames + 1);
}

void ScriptedInput::Drag(glm::vec2 from, glm::vec2 to, int frames, int inFrames) {
    frames = std::max(1, frames);
    Press(from, inFrames);
    // Dragging from x 0 to 100 over 4 frames presses in frame 0, moves to 25, 50, 75 and 100 in
    // frames 1 to 4, and releases in frame 5.
    for (int i = 1; i <= frames; ++i) Move(from + (to - from) * (static_cast<float>(i) / frames), inFrames + i);
    Release(inFrames + frames + 1);
}

void ScriptedInput::PressKey(KeyCode key, int inFrames) { FrameAt(inFrames).push_back({Event::Kind::Key, {}, key}); }

void ScriptedInput::Scroll(glm::vec2 position, glm::vec2 notches, int inFrames) {
    FrameAt(inFrames).push_back({Event::Kind::Scroll, position, KeyCode::None, notches});
}

void ScriptedInput::Sample(InputState& state) {
    // Done before the empty check, so the last key is let go even when the script has run out.
    state.keysHeld.reset();  // scripted keys are taps: held for the frame they are pressed
    if (frames_.empty()) return;
    for (const Event& e : frames_.front()) {
        switch (e.kind) {
            case Event::Kind::Press:  // a touch landing elsewhere is not motion
                state.pointerPosition = e.position;
                // A second press while held moves the pointer but gives no new down edge.
                if (!state.pointerHeld) state.pointerDown = true;
                state.pointerHeld = true;
                break;
            case Event::Kind::Move:
                state.pointerDelta += e.position - state.pointerPosition;
                state.pointerPosition = e.position;
                break;
            case Event::Kind::Release:
                // A release without a press gives no up edge.
                if (state.pointerHeld) state.pointerUp = true;
                state.pointerHeld = false;
                break;
            case Event::Kind::Scroll:
                state.pointerDelta += e.position - state.pointerPosition;
                state.pointerPosition = e.position;
                state.scrollDelta += e.notches;
                break;
            case Event::Kind::Key: {
                auto i = static_cast<std::size_t>(e.key);
                if (i < state.keysDown.size()) {
                    state.keysDown.set(i);
                    state.keysHeld.set(i);
                }
                break;
            }
        }
    }
    frames_.pop_front();
}

}  // namespace engine
