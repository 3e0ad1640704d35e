/*
 * Turns SDL events into one frame's InputState, with positions measured in pixels from the
 * bottom-left of the game area. Sample drains the queue through Handle, which sends mouse and
 * touch through the same three pointer methods, then replaces the held keys with SDL's keyboard
 * snapshot. PollWindowOnly passes on only window events and F11. Window size, pixel ratio and
 * active finger persist between calls and decide how later events are read. Edge flags and deltas
 * are only set or added to here, so events within a frame accumulate.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

namespace engine {

namespace {

// Letters and digits map by offset, so KeyCode must keep A to Z and Alpha0 to Alpha9 consecutive:
// SDLK_c is 2 past SDLK_a and becomes A + 2. Keys without a mapping give None, which callers skip
// before indexing the key sets.
KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        default: return KeyCode::None;
    }
}

}  // namespace

// The ratio stays at 1 until SetPixelsPerPoint or a size change event sets it.
SdlInputSource::SdlInputSource(glm::vec2 drawableSize) : drawableSize_(drawableSize) {}

// With a ratio of 2 and a drawable height of 1440, window y 100 becomes 1440 - 200 = 1240 before
// the area's origin is subtracted.
glm::vec2 SdlInputSource::ToPixels(float windowX, float windowY) const {
    // SDL counts from the top; the game counts from the bottom of its own area.
    return ToGame({windowX * pixelsPerPoint_, drawableSize_.y - windowY * pixelsPerPoint_});
}

// Touch coordinates are fractions of the window, so they scale by the drawable size directly and
// the pixel ratio plays no part.
glm::vec2 SdlInputSource::FingerToPixels(float x, float y) const {
    return ToGame({x * drawableSize_.x, (1 - y) * drawableSize_.y});
}

// A point left of or below the game area comes out negative; nothing is clamped.
glm::vec2 SdlInputSource::ToGame(glm::vec2 drawablePixels) const {
    const GameArea area = gameArea();
    return drawablePixels - glm::vec2(area.origin);
}

// Computed afresh on each call, so a new drawable size takes effect at once.
GameArea SdlInputSource::gameArea() const {
    return GameArea::Fit(static_cast<int>(drawableSize_.x), static_cast<int>(drawableSize_.y));
}

// The jump to the new position is not added to pointerDelta: a touch at x 400 after one that ended
// at x 100 does not count as a 300 pixel drag.
void SdlInputSource::PointerDown(InputState& state, glm::vec2 position) {
    state.pointerPosition = position;
    // A second press while the pointer is already held moves it but reports no new down edge.
    if (!state.pointerHeld) state.pointerDown = true;
    state.pointerHeld = true;
}

// The delta is summed before the position is overwritten, so several moves in one frame add up to
// the whole path: 10 to 15 to 22 gives 12.
void SdlInputSource::PointerMove(InputState& state, glm::vec2 position) {
    state.pointerDelta += position - state.pointerPosition;
    state.pointerPosition = position;
}

// A release without a held pointer reports no up edge. A press and release in the same frame leave
// both edges set and pointerHeld false.
void SdlInputSource::PointerUp(InputState& state, glm::vec2 position) {
    state.pointerPosition = position;
    if (state.pointerHeld) state.pointerUp = true;
    state.pointerHeld = false;
}

// The queue must be drained before the keyboard is read, because polling is what brings SDL's key
// snapshot up to date.
void SdlInputSource::Sample(InputState& state) {
    state.screenSize = glm::vec2(gameArea().size);
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, state);
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    if (keys) {
        // The snapshot replaces what the key events set, so a key tapped within one frame stays in
        // keysDown but not in keysHeld. No key-up event is needed to clear a key.
        state.keysHeld.reset();
        for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
            if (keys[sc]) {
                // The snapshot is indexed by physical key; translating through the current layout
                // gives the same key codes that the events carry.
                KeyCode k = MapKey(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc)));
                if (k != KeyCode::None) state.keysHeld.set(static_cast<std::size_t>(k));
            }
    }
}

void SdlInputSource::PollWindowOnly(InputState& state) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // F11 passes through Handle without marking a game key, since MapKey has no entry for it.
        const bool windowEvent = event.type == SDL_QUIT || event.type == SDL_WINDOWEVENT ||
                                 (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11);
        if (windowEvent) Handle(event, state);
    }
    // The bot plays on when its window loses focus: nobody is there to press resume.
    state.windowFocusLost = false;
}

void SdlInputSource::Handle(const SDL_Event& event, InputState& state) {
    switch (event.type) {
        case SDL_QUIT: quitRequested_ = true; break;
        case SDL_WINDOWEVENT:
            // Minimising or hiding the window counts as losing focus too.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN)
                state.windowFocusLost = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The lookup gives null if the window no longer exists; the previous size then
                // stays.
                if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID)) {
                    int w = 0, h = 0, pw = 0, ph = 0;
                    SDL_GetWindowSize(window, &w, &h);
                    SDL_GL_GetDrawableSize(window, &pw, &ph);
                    // Without a usable drawable size the window size stands in, which makes the
                    // ratio 1.
                    if (pw <= 0 || ph <= 0) {
                        pw = w;
                        ph = h;
                    }
                    drawableSize_ = {static_cast<float>(pw), static_cast<float>(ph)};
                    // 2880 pixels across 1440 points gives 2; a zero width gives 1 instead of a
                    // division by zero.
                    pixelsPerPoint_ = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
                    state.screenSize = glm::vec2(gameArea().size);
                }
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events. Those are skipped here and in the two
            // cases below, as the finger events already cover them.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                PointerDown(state, ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                PointerUp(state, ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                PointerMove(state, ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
            // Further fingers are ignored while one is active. When it lifts, a finger already
            // resting on the screen does not take over; the next touch down does.
            if (activeFinger_ < 0) {
                activeFinger_ = static_cast<long long>(event.tfinger.fingerId);
                PointerDown(state, FingerToPixels(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(event.tfinger.fingerId) == activeFinger_)
                PointerMove(state, FingerToPixels(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(event.tfinger.fingerId) == activeFinger_) {
                activeFinger_ = -1;
                PointerUp(state, FingerToPixels(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports reversed signs, so a y of -1 becomes +1 and both settings
            // scroll alike.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            state.scrollDelta += glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip;
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) fullscreenToggleRequested_ = true;
            // Auto-repeat is ignored, so holding a key gives one keysDown mark, on the first
            // press.
            if (!event.key.repeat) {
                KeyCode k = MapKey(event.key.keysym.sym);
                if (k != KeyCode::None) {
                    state.keysDown.set(static_cast<std::size_t>(k));
                    state.keysHeld.set(static_cast<std::size_t>(k));
                }
            }
            break;
        default: break;
    }
}

}  // namespace engine
