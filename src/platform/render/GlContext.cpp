#include "platform/render/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"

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
        Log::Warning("GlContext: bad size " + std::to_string(desc_.width) + "x" +
                     std::to_string(desc_.height) + ", using 540x960");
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
    Log::Info(std::string("GlContext: ") + backend_ + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

bool GlContext::CreateSdl() {
    if (desc_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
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
    window_ = SDL_CreateWindow(desc_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               desc_.width, desc_.height, flags);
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
    if (!desc_.offscreen) SDL_GL_SetSwapInterval(1);
    backend_ = desc_.offscreen ? "sdl-offscreen" : "sdl-window";
    return true;
}

bool GlContext::CreateEgl() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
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
    EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR,
                                          EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Log::Warning("GlContext: EGL context failed, error " + std::to_string(eglGetError()));
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        return false;
    }
    eglContext_ = context;
    backend_ = "egl-surfaceless";
    return true;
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

void GlContext::DestroyOffscreenTarget() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    GLuint rbs[] = {drawColor_, drawDepth_, resolveColor_};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    drawFbo_ = resolveFbo_ = drawColor_ = drawDepth_ = resolveColor_ = 0;
}

void GlContext::Destroy() {
    if (sdlContext_ || eglContext_) DestroyOffscreenTarget();
    if (sdlContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext_));
    if (window_) SDL_DestroyWindow(window_);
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

int GlContext::width() const {
    if (window_ && !desc_.offscreen) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return w;
    }
    return desc_.width;
}

int GlContext::height() const {
    if (window_ && !desc_.offscreen) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return h;
    }
    return desc_.height;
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
    glBindFramebuffer(GL_FRAMEBUFFER, desc_.offscreen ? drawFbo_ : 0);
    glViewport(0, 0, width(), height());
}

void GlContext::EndFrame() {
    if (!valid_) return;
    if (desc_.offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, desc_.width, desc_.height, 0, 0, desc_.width, desc_.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    } else if (window_) {
        SDL_GL_SwapWindow(window_);
    }
}

void GlContext::BindReadTarget() {
    if (!valid_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, desc_.offscreen ? resolveFbo_ : 0);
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
