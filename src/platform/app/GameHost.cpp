#include "platform/app/GameHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/BrowserFrame.h"
#include "platform/audio/Audio.h"
#include "platform/audio/IAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/GlContext.h"
#include "platform/render/Screenshot.h"
#include "platform/render/XWindowGuard.h"

namespace engine {

namespace {
constexpr float kFixedFrameSeconds = 1.0f / 60.0f;
constexpr float kLongestFrameSeconds = 0.1f;  // a stall (window drag, debugger) is not game time

// A window needs a display server; without one SDL quietly falls back to its invisible
// offscreen driver and the game would run unseen.
bool DisplayAvailable() {
#if defined(__linux__) || defined(__FreeBSD__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#else
    return true;
#endif
}

bool InvisibleVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

constexpr const char* kNoDisplay =
    "There is no display to open a window on; run with --headless (no window) or --offscreen (renders "
    "without a display).";

double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

GameHost::GameHost(const CommandLine& commandLine) : commandLine_(commandLine), app_(std::make_unique<Application>()) {}

GameHost::~GameHost() {
    app_.reset();  // the scene goes before the devices it may still use
    Audio::SetDevice(nullptr);
    sdlInput_.reset();
    gl_.reset();
    if (sdlEventsInitialised_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool GameHost::rendering() const { return gl_ && gl_->valid(); }
int GameHost::width() const {
    if (rendering()) return gl_->width();
    return commandLine_.size ? commandLine_.size->width : 540;
}
int GameHost::height() const {
    if (rendering()) return gl_->height();
    return commandLine_.size ? commandLine_.size->height : 960;
}

bool GameHost::Open() {
    if (commandLine_.mode == RunMode::Headless) {
        app_->input().screenSize = {static_cast<float>(width()), static_cast<float>(height())};
        if (!commandLine_.screenshot.empty()) Log::Warning("--screenshot needs --offscreen or a window; ignored.");
        return true;
    }
    const bool window = commandLine_.mode == RunMode::Window;
    if (window && !DisplayAvailable()) {
        Log::Error(kNoDisplay);
        return false;
    }
    if (window && !commandLine_.screenshot.empty() && !commandLine_.frames)
        Log::Warning(
            "--screenshot in a window needs --frames N (the frame to capture); no screenshot will be written.");
    gl_ = std::make_unique<GlContext>();
    GlContextDesc desc;
    if (commandLine_.size) {
        desc.width = commandLine_.size->width;
        desc.height = commandLine_.size->height;
    }
    // The browser has one surface, the page's canvas: fixed-step rendering draws there too.
    desc.offscreen = !window && !BrowserFrame::InBrowser();
    if (!gl_->Create(desc)) {
        Log::Error("No OpenGL ES 3.0 context could be made; try --headless.");
        gl_.reset();
        return false;
    }
    if (window && InvisibleVideoDriver()) {
        Log::Error(kNoDisplay);
        gl_.reset();
        return false;
    }
    app_->input().screenSize = {static_cast<float>(gl_->width()), static_cast<float>(gl_->height())};
    if (commandLine_.mode == RunMode::Window) {
        sdlEventsInitialised_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        const glm::ivec2 drawable = gl_->drawableSize();
        sdlInput_ = std::make_unique<SdlInputSource>(glm::vec2(drawable));
        if (SDL_Window* window = gl_->window()) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            if (w > 0) sdlInput_->SetPixelsPerPoint(static_cast<float>(drawable.x) / static_cast<float>(w));
        }
        app_->SetInputSource(sdlInput_.get());
        Audio::OpenSdlDevice();  // falls back to the silent device with a warning
    }
    Log::Info(std::string("Rendering with ") + gl_->renderer() + " (" + gl_->backend() + ") at " +
              std::to_string(gl_->width()) + "x" + std::to_string(gl_->height()) + ".");
    return true;
}

void GameHost::SetInputOverride(IInputSource* source) {
    inputOverride_ = source;
    app_->SetInputSource(source ? source : static_cast<IInputSource*>(sdlInput_.get()));
}

void GameHost::PaceFrame(double frameStartSeconds) noexcept {
    if (BrowserFrame::InBrowser()) {
        PaceBrowserFrame();
        return;
    }
    if (commandLine_.mode != RunMode::Window) return;
    int fps = Time::targetFrameRate();
    if (fps <= 0) fps = 60;
    const double budget = 1.0 / fps;
    const double elapsed = NowSeconds() - frameStartSeconds;
    if (elapsed < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - elapsed));
}

void GameHost::PaceBrowserFrame() noexcept {
    // A player's page runs at the display's pace. Fixed-step runs (the bot, a screenshot) go as
    // fast as they can but hand the page back every few tens of milliseconds, so it still shows
    // the canvas and its console, and a test can watch them.
    if (commandLine_.mode == RunMode::Window) {
        BrowserFrame::WaitForAnimationFrame();
        return;
    }
    constexpr double kLongestBusySeconds = 0.03;
    if (NowSeconds() - lastBrowserYield_ < kLongestBusySeconds) return;
    if (rendering())
        BrowserFrame::WaitForAnimationFrame();  // the canvas shows a frame only between tasks
    else
        BrowserFrame::Yield();
    lastBrowserYield_ = NowSeconds();
}

bool GameHost::WriteScreenshot() {
    if (!rendering() || commandLine_.screenshot.empty()) return false;
    screenshotAttempted_ = true;
    gl_->BindReadTarget();
    const bool ok = Screenshot::WritePng(commandLine_.screenshot, gl_->width(), gl_->height());
    if (ok) Log::Info("Wrote " + commandLine_.screenshot + ".");
    return ok;
}

void GameHost::FollowWindow() {
    if (!sdlInput_) return;
    if (inputOverride_)
        sdlInput_->PollWindowOnly(app_->input());  // the bot drives; the window still closes and resizes
    if (sdlInput_->TakeFullscreenToggle()) gl_->ToggleFullscreen();
}

void GameHost::ShowNow(Scene& scene) {
    if (!rendering() || !drawScene) return;
    app_->Frame(0);  // lays the canvas out; no time passes
    gl_->BeginFrame();
    drawScene(scene, gl_->width(), gl_->height());
    gl_->EndFrame();
}

GameHost::Summary GameHost::Run() noexcept {
    Summary summary;
    const double started = NowSeconds();
    double last = started;
    const std::int64_t limit = commandLine_.frames.value_or(commandLine_.mode == RunMode::Window ? -1 : 600);
    if (rendering()) {
        app_->onRender = [this, &summary](Scene& scene) {
            // Read every frame: a window may have been resized, maximised or made fullscreen.
            const int w = gl_->width(), h = gl_->height();
            gl_->BeginFrame();
            if (drawScene) drawScene(scene, w, h);
            // A window's back buffer is gone after the swap; an offscreen one is readable only
            // once resolved.
            if (screenshotThisFrame_ && !gl_->offscreen()) summary.screenshotWritten = WriteScreenshot();
            gl_->EndFrame();
            if (screenshotThisFrame_ && gl_->offscreen()) summary.screenshotWritten = WriteScreenshot();
        };
    }
    for (std::int64_t frame = 0; limit < 0 || frame < limit; ++frame) {
        const double frameStart = NowSeconds();
        float dt = kFixedFrameSeconds;
        if (commandLine_.mode == RunMode::Window)
            dt = static_cast<float>(std::min<double>(frameStart - last, kLongestFrameSeconds));
        last = frameStart;
        screenshotThisFrame_ = limit >= 0 && frame + 1 == limit && !commandLine_.screenshot.empty();
        app_->Frame(dt);
        ++summary.frames;
        if (frame > 0) {
            const double work = NowSeconds() - frameStart;
            if (work > kHitchSeconds) ++summary.hitches;
            if (work > summary.slowestFrameSeconds) {
                summary.slowestFrameSeconds = work;
                summary.slowestFrame = frame;
            }
        }
        if (sdlInput_) SDL_ShowCursor(Input::cursorVisible() ? SDL_ENABLE : SDL_DISABLE);
        FollowWindow();
        if (sdlInput_ && sdlInput_->quitRequested()) {
            gl_->HideWindow();  // the player sees it go now; the save is flushed on the way out
            break;
        }
        if (XWindowGuard::WindowLost()) {
            Log::Info("The window was closed from outside; ending.");
            break;
        }
        if (afterFrame && app_->scene() && !afterFrame(*app_->scene())) {
            // Ended by the bot or a tool: the screenshot shows where it ended, one frame on.
            if (!commandLine_.screenshot.empty() && !summary.screenshotWritten && rendering()) {
                screenshotThisFrame_ = true;
                app_->Frame(kFixedFrameSeconds);
                ++summary.frames;
            }
            break;
        }
        PaceFrame(frameStart);
    }
    // A failed write has said why already; only a run that never reached the frame says so here.
    if (!commandLine_.screenshot.empty() && !summary.screenshotWritten && !screenshotAttempted_ && rendering() &&
        limit >= 0)
        Log::Warning("No screenshot was written: the run ended before its last frame.");
    app_->onRender = nullptr;
    summary.gameSeconds = Time::timeAsDouble();
    summary.realSeconds = NowSeconds() - started;
    return summary;
}

}  // namespace engine
