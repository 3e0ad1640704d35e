#include "platform/render/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/XWindowGuard.h"

namespace engine {

namespace {
bool g_anyCreated = false;
}  // namespace

bool GlContext::AnyCreated() { return g_anyCreated; }

GlContext::~GlContext() { Destroy(); }

bool GlContext::Create(const GlContextDesc& desc) {
    if (valid_) {
        Log::Warning("GlContext::Create called twice; keeping the first context");
        return true;
    }
    desc_ = desc;
    if (desc_.width <= 0 || desc_.height <= 0) {
        Log::Warning("GlContext: bad size " + std::to_string(desc_.width) + "x" + std::to_string(desc_.height) +
                     ", using 540x960");
        desc_.width = 540;
        desc_.height = 960;
    }
    bool made = (desc_.offscreen && desc_.preferEgl) ? false : CreateSdl();
    if (!made && desc_.offscreen) {
        if (!desc_.preferEgl) Log::Warning("GlContext: SDL offscreen context failed, trying EGL surfaceless");
        made = CreateEgl();
    }
    if (!made) {
        Log::Error("GlContext: no OpenGL ES 3.0 context could be made; rendering is off");
        Destroy();
        return false;
    }
    if (desc_.offscreen && !CreateOffscreenTarget()) {
        Log::Error("GlContext: offscreen frame buffer is incomplete; rendering is off");
        Destroy();
        return false;
    }
    valid_ = true;
    g_anyCreated = true;
    if (const GLubyte* name = glGetString(GL_RENDERER)) renderer_ = reinterpret_cast<const char*>(name);
    return true;
}

bool GlContext::CreateSdl() {
    if (desc_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
#ifdef __EMSCRIPTEN__
    // SDL would suspend the frame loop inside every buffer swap; the host's loop already hands
    // each frame back to the browser in one place (platform/app/BrowserFrame.h).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("GlContext: SDL video init failed: ") + SDL_GetError());
        return false;
    }
    sdlVideoInit_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc_.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (desc_.resizable && !desc_.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    if (!desc_.offscreen) FitWindowToDisplay();
    window_ = SDL_CreateWindow(desc_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc_.width,
                               desc_.height, flags);
    if (!window_) {
        Log::Warning(std::string("GlContext: SDL window failed: ") + SDL_GetError());
        return false;
    }
    sdlContext_ = SDL_GL_CreateContext(window_);
    if (!sdlContext_) {
        Log::Warning(std::string("GlContext: SDL GL context failed: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    if (!desc_.offscreen) {
#ifndef __EMSCRIPTEN__
        // (In the browser its animation frames pace the display; SDL has no loop of its own to time.)
        SDL_GL_SetSwapInterval(1);
#endif
        // A window closed from outside ends the game cleanly.
        XWindowGuard::Watch(XWindowGuard::DisplayOf(window_));
    }
    backend_ = desc_.offscreen ? "sdl-offscreen" : "sdl-window";
    return true;
}

void GlContext::FitWindowToDisplay() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // The usable area still includes the window's own title bar and frame, which SDL cannot
    // know before the window exists; leave room for a generous one.
    constexpr int kDecorationPoints = 48;
    const int roomW = usable.w;
    const int roomH = usable.h - kDecorationPoints;
    if (desc_.width <= roomW && desc_.height <= roomH) return;
    // Largest size of the requested shape that fits: portrait stays portrait.
    const double scale = std::min(static_cast<double>(roomW) / desc_.width, static_cast<double>(roomH) / desc_.height);
    const int w = std::max(1, static_cast<int>(desc_.width * scale));
    const int h = std::max(1, static_cast<int>(desc_.height * scale));
    Log::Info("Window: the display has " + std::to_string(usable.w) + "x" + std::to_string(usable.h) +
              " usable; opening at " + std::to_string(w) + "x" + std::to_string(h) + ".");
    desc_.width = w;
    desc_.height = h;
}

void GlContext::ToggleFullscreen() {
    if (!window_ || desc_.offscreen) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("Window: fullscreen could not be switched: ") + SDL_GetError());
}

void GlContext::HideWindow() {
    if (!window_ || desc_.offscreen || XWindowGuard::WindowLost()) return;
    SDL_HideWindow(window_);
}

bool GlContext::CreateEgl() {
#ifdef __EMSCRIPTEN__
    // The browser's only context is the page canvas's, made through SDL.
    return false;
#else
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        Log::Warning("GlContext: EGL has no eglGetPlatformDisplayEXT");
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Log::Warning("GlContext: EGL surfaceless display unavailable");
        return false;
    }
    eglDisplay_ = display;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context =
        eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Log::Warning("GlContext: EGL context failed, error " + std::to_string(eglGetError()));
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        return false;
    }
    eglContext_ = context;
    backend_ = "egl-surfaceless";
    return true;
#endif
}

bool GlContext::CreateOffscreenTarget() {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = desc_.msaaSamples > 1 ? std::min(desc_.msaaSamples, static_cast<int>(maxSamples)) : 0;
    const int w = desc_.width, h = desc_.height;

    glGenFramebuffers(1, &resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);

    glGenFramebuffers(1, &drawFbo_);
    glGenRenderbuffers(1, &drawColor_);
    glGenRenderbuffers(1, &drawDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    const bool resolveComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    return complete && resolveComplete;
}

void GlContext::DestroyWindowTarget() {
    if (windowFbo_) glDeleteFramebuffers(1, &windowFbo_);
    GLuint rbs[] = {windowColor_, windowDepth_};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    windowFbo_ = windowColor_ = windowDepth_ = 0;
    windowTargetSize_ = {0, 0};
    barred_ = false;
}

bool GlContext::SetOffscreenSamples(int samples) {
    if (!valid_ || !desc_.offscreen) return false;
    const int previous = desc_.msaaSamples;
    desc_.msaaSamples = samples;
    DestroyOffscreenTarget();
    resolvePending_ = false;
    if (CreateOffscreenTarget()) return true;
    Log::Warning("Offscreen target with " + std::to_string(samples) + " samples a pixel could not be made; keeping " +
                 std::to_string(previous));
    DestroyOffscreenTarget();
    desc_.msaaSamples = previous;
    return CreateOffscreenTarget();
}

void GlContext::DestroyOffscreenTarget() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    GLuint rbs[] = {drawColor_, drawDepth_, resolveColor_};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    drawFbo_ = resolveFbo_ = drawColor_ = drawDepth_ = resolveColor_ = 0;
}

void GlContext::Destroy() {
    if (sdlContext_ || eglContext_) {
        if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
        frameFence_ = nullptr;
        DestroyOffscreenTarget();
        DestroyWindowTarget();
    }
    // A window destroyed from outside: the handler may have been swapped by SDL meanwhile, and
    // every call below still touches the dead window.
    void* lostDisplay = nullptr;
    if (XWindowGuard::WindowLost()) {
        XWindowGuard::Install();
        lostDisplay = XWindowGuard::DisplayOf(window_);
    }
    if (sdlContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext_));
    if (window_) SDL_DestroyWindow(window_);
    if (lostDisplay) XWindowGuard::DrainErrors(lostDisplay);
    if (sdlVideoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (eglContext_) {
        eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(eglDisplay_, eglContext_);
    }
    // No eglTerminate: EGL displays are per-process singletons, so terminating ours would
    // also pull the display out from under SDL's own EGL context if one exists.
    sdlContext_ = eglContext_ = eglDisplay_ = nullptr;
    window_ = nullptr;
    sdlVideoInit_ = false;
    valid_ = false;
    backend_ = "none";
}

glm::ivec2 GlContext::drawableSize() const {
    if (window_ && !desc_.offscreen) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return {w, h};
    }
    return {desc_.width, desc_.height};
}

GameArea GlContext::gameArea() const {
    const glm::ivec2 drawable = drawableSize();
    if (desc_.offscreen) return GameArea{{0, 0}, drawable};  // offscreen targets are made to measure
    return GameArea::Fit(drawable.x, drawable.y);
}

int GlContext::width() const { return gameArea().size.x; }
int GlContext::height() const { return gameArea().size.y; }

bool GlContext::EnsureWindowTarget(glm::ivec2 size) {
    if (windowFbo_ && windowTargetSize_ == size) return true;
    if (!windowFbo_) {
        glGenFramebuffers(1, &windowFbo_);
        glGenRenderbuffers(1, &windowColor_);
        glGenRenderbuffers(1, &windowDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, windowColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, windowDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, windowColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, windowDepth_);
    windowTargetSize_ = size;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("Window: the side-barred frame buffer is incomplete; drawing straight to the window");
        return false;
    }
    return true;
}

bool GlContext::MakeCurrent() {
    if (!valid_) return false;
    if (sdlContext_) {
        // SDL skips the switch when it believes this context is already current, which is
        // stale after an EGL context was made current behind its back; unbind first.
        SDL_GL_MakeCurrent(window_, nullptr);
        return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(sdlContext_)) == 0;
    }
    return eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext_) == EGL_TRUE;
}

void GlContext::BeginFrame() {
    if (!valid_) return;
    resolvePending_ = false;  // a frame nobody read is drawn over
    const GameArea area = gameArea();
    const glm::ivec2 drawable = drawableSize();
    // A window wider than the game draws the game into a target of the game's size and puts it
    // in the middle at the end of the frame; the renderers always see a target from (0, 0).
    barred_ = !desc_.offscreen && !area.Covers(drawable.x, drawable.y) && EnsureWindowTarget(area.size);
    glBindFramebuffer(GL_FRAMEBUFFER, desc_.offscreen ? drawFbo_ : (barred_ ? windowFbo_ : 0));
    glViewport(0, 0, area.size.x, area.size.y);
}

void GlContext::EndFrame() {
    if (!valid_) return;
    if (desc_.offscreen) {
        // Resolving the samples costs a full-screen pass (in the software rasteriser a sixth of a
        // first frame's work); only a frame that is read needs it, so BindReadTarget does it.
        WaitForPreviousFrame();
        resolvePending_ = true;
    } else if (window_) {
        if (barred_) PresentBarred();
        SDL_GL_SwapWindow(window_);
    }
}

// A window's swap holds the game at most a frame or two ahead of what is drawn; an offscreen
// target has no swap, so without this the game queues frame after frame into the software
// rasteriser and then stalls for all of them at once (half a second, some 100 frames in), which
// the frame-time log reads as a freeze that a player never meets. One frame in flight, as in a
// window.
void GlContext::WaitForPreviousFrame() {
    if (frameFence_) {
        GLsync previous = static_cast<GLsync>(frameFence_);
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(previous);
    }
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

void GlContext::PresentBarred() {
    const GameArea area = gameArea();
    const glm::ivec2 drawable = drawableSize();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, windowFbo_);
    glBlitFramebuffer(0, 0, area.size.x, area.size.y, area.origin.x, area.origin.y, area.origin.x + area.size.x,
                      area.origin.y + area.size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlContext::BindReadTarget() {
    if (!valid_) return;
    if (desc_.offscreen && resolvePending_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, desc_.width, desc_.height, 0, 0, desc_.width, desc_.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        resolvePending_ = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, desc_.offscreen ? resolveFbo_ : (barred_ ? windowFbo_ : 0));
}

GlContext* GlContext::SharedOffscreen() {
    // Lives until the process ends on purpose: tearing GL down in static destructors would
    // run after other statics (texture caches, fonts) that still hold GL names.
    static GlContext* shared = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto context = std::make_unique<GlContext>();
        GlContextDesc desc;
        desc.offscreen = true;
        if (context->Create(desc)) shared = context.release();
    }
    return shared;
}

}  // namespace engine
