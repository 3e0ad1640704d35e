#pragma once

namespace engine {

// A window destroyed from outside (another program closing it) leaves the GL surface behind; the
// next buffer swap then fails in X, whose default handler ends the process at once, before the
// save's last frame is written. Install() puts a handler in front that notes a lost window (a
// bad window or drawable) and lets every other X error through to the previous handler; the
// host then ends its loop cleanly. Only on X11 desktops; elsewhere both calls do nothing. Cheap:
// WindowLost() reads one flag.
class XWindowGuard {
public:
    static void Install();
    static bool WindowLost();
};

}  // namespace engine
