#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/GameArea.h"

struct SDL_Window;

namespace engine {

struct GlContextDesc {
    int width = 540;  // pixels (portrait default)
    int height = 960;
    std::string title = "Shaftfire";
    bool offscreen = false;  // no display: SDL offscreen driver, else EGL surfaceless
    bool resizable = true;
    int msaaSamples = 4;     // offscreen frame buffer samples (0 or 1 = none)
    bool preferEgl = false;  // offscreen only: skip SDL and go straight to EGL surfaceless
};

// Owns the window (or offscreen surface) and its OpenGL ES 3.0 context.
// Offscreen frames render into a frame buffer object of the requested size, so they work
// with no display at all. Create() reports failure by returning false and logs why.
class GlContext {
public:
    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes the window and context current. Safe to call once; false when no GL is available.
    bool Create(const GlContextDesc& desc);
    void Destroy();

    bool valid() const { return valid_; }
    bool offscreen() const { return desc_.offscreen; }
    // "sdl-window", "sdl-offscreen" or "egl-surfaceless": how the context was made.
    const char* backend() const { return backend_; }
    // The GL driver's name for the renderer ("llvmpipe (...)", a GPU's name); empty until made.
    const std::string& renderer() const { return renderer_; }
    // Windows only: switches between a window and desktop fullscreen (F11).
    void ToggleFullscreen();
    // Windows only: takes the window off the screen at once (a close asked for), ahead of the
    // teardown, which takes some tens of milliseconds more.
    void HideWindow();

    // Size of the game's render target in pixels: the window's high-DPI drawable size, or the
    // centred portrait column of it when the window is wider than the game (see GameArea).
    int width() const;
    int height() const;
    // The whole drawable area of the window (or the offscreen target), pixels.
    glm::ivec2 drawableSize() const;
    // Where in the drawable the game is shown; read every frame, since windows resize.
    GameArea gameArea() const;

    // Makes this context current again (after another context was used on this thread).
    bool MakeCurrent();

    // Binds the frame's render target and sets the viewport. Call before drawing a frame.
    void BeginFrame();
    // Hands the frame to the driver and presents the window; an offscreen frame is resolved
    // later, by BindReadTarget, only when it is read.
    void EndFrame();
    // Binds the frame buffer the last frame can be read from (for screenshots), resolving an
    // offscreen frame's samples first.
    void BindReadTarget();

    // Offscreen only: remakes the frame's target with `samples` per pixel (0 or 1 for none, as a
    // window draws). False, with the old target kept, when it cannot be made.
    bool SetOffscreenSamples(int samples);
    int offscreenSamples() const { return samples_; }

    SDL_Window* window() const { return window_; }

    // Shared offscreen context for tests and tools; nullptr (and a log line) when GL is absent.
    static GlContext* SharedOffscreen();
    // True once any context was made in this process (the GL driver then runs threads of its own).
    static bool AnyCreated();

private:
    bool CreateSdl();
    // Shrinks the requested window size, keeping its shape, to what the display can show.
    void FitWindowToDisplay();
    bool CreateEgl();
    bool CreateOffscreenTarget();
    void DestroyOffscreenTarget();
    // The game-sized target of a window wider than the game; remade when the size changes.
    bool EnsureWindowTarget(glm::ivec2 size);
    void DestroyWindowTarget();
    void PresentBarred();
    void WaitForPreviousFrame();

    GlContextDesc desc_;
    bool valid_ = false;
    const char* backend_ = "none";
    std::string renderer_;
    SDL_Window* window_ = nullptr;
    void* sdlContext_ = nullptr;
    bool sdlVideoInit_ = false;
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    // Offscreen targets: multisampled draw buffer resolved into a plain one for reading.
    unsigned int drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;
    unsigned int resolveFbo_ = 0, resolveColor_ = 0;
    int samples_ = 0;
    unsigned int windowFbo_ = 0, windowColor_ = 0, windowDepth_ = 0;
    glm::ivec2 windowTargetSize_{0, 0};
    bool barred_ = false;          // this frame draws into windowFbo_
    bool resolvePending_ = false;  // the offscreen frame's samples are not yet in resolveFbo_
    void* frameFence_ = nullptr;   // GLsync set at the last offscreen frame's end
};

}  // namespace engine
