#pragma once

struct SDL_Window;

namespace engine {

// A window destroyed from outside (another program closing it) leaves the GL surface behind; the
// next buffer swap then fails in X, whose default handler ends the process at once, before the
// save's last frame is written. Install() puts a handler in front that notes a lost window (a
// bad window or drawable, in X's words or GLX's) and lets every other X error through to the
// previous handler; the host then ends its loop cleanly. Only on X11 desktops; elsewhere the
// calls do nothing. Cheap: WindowLost() reads one flag.
//
// Closing SDL's video puts X's default handler back and then syncs with the server, which
// would still report the lost window's last requests (a cursor change, the swap) and end the
// process with exit 1. DisplayOf() names the window's connection while the window exists;
// DrainErrors() syncs it under this handler first, after the window is destroyed.
//
// The same file defines XGetGeometry in front of the X library's, so a size asked for a window
// that is gone reads 0 x 0 instead of stale memory (the GL driver's software path sizes its
// buffers by that answer; see there).
class XWindowGuard {
public:
    static void Install();
    // Install(), and reads from the window's X connection (DisplayOf) which error codes GLX, GL on
    // X, uses there, so that its reports of a window it cannot find count as a lost window too.
    static void Watch(void* display);
    static bool WindowLost();
    // The X connection of an SDL window; nullptr for another video driver.
    static void* DisplayOf(SDL_Window* window);
    static void DrainErrors(void* display);
};

}  // namespace engine
