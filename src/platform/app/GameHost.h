#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/CommandLine.h"

namespace engine {

class Application;
class GlContext;
class IInputSource;
class SdlInputSource;
class Scene;

// Runs the game in one of its modes around an Application: a window with SDL input, audio and
// paced frames; offscreen rendering for screenshots; or headless fixed 1/60 s frames as fast as
// possible. The scene pass (drawing a scene) and the bot plug in through the hooks below.
class GameHost {
public:
    struct Summary {
        std::int64_t frames = 0;
        double gameSeconds = 0;
        double realSeconds = 0;
        bool screenshotWritten = false;
        // Frame timings after the first frame (which builds the scene): the slowest frame's work
        // (update and render, without the pacing sleep) and how many took over kHitchSeconds.
        double slowestFrameSeconds = 0;
        std::int64_t slowestFrame = -1;
        std::int64_t hitches = 0;
    };
    static constexpr double kHitchSeconds = 0.05;  // a frame a player feels as a stutter

    explicit GameHost(const CommandLine& commandLine);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Opens the window or offscreen surface and the devices. False (logged) when a window was
    // asked for and none could be made; headless always succeeds.
    bool Open();
    Application& app() { return *app_; }
    bool rendering() const;
    int width() const;
    int height() const;

    // Replaces the window's input, for the autoplay bot (not owned).
    void SetInputOverride(IInputSource* source);
    // Draws the scene into the current target; called once per frame while rendering.
    std::function<void(Scene&, int width, int height)> drawScene;
    // Called after every frame (the bot reads the scene here). Return false to stop.
    std::function<bool(Scene&)> afterFrame;

    // Shows `scene` at once, before Run: one frame with no time passing, drawn and presented.
    // For what a window shows while the first real scene is built. Nothing when not rendering.
    void ShowNow(Scene& scene);

    // Runs until the frame limit, a quit request or afterFrame says stop.
    Summary Run();

private:
    void PaceFrame(double frameStartSeconds) const;
    bool WriteScreenshot();
    // Window events while the bot drives the input, and the fullscreen switch.
    void FollowWindow();

    CommandLine commandLine_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<GlContext> gl_;
    std::unique_ptr<SdlInputSource> sdlInput_;
    IInputSource* inputOverride_ = nullptr;
    bool sdlEventsInitialised_ = false;
    bool screenshotThisFrame_ = false;
    bool screenshotAttempted_ = false;
};

}  // namespace engine
