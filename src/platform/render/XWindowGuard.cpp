#include "platform/render/XWindowGuard.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <X11/Xlib.h>  // types only: the functions come from the X library SDL has loaded
#include <dlfcn.h>
#endif

#include <atomic>

#include "platform/core/Log.h"

namespace engine {

namespace {
std::atomic<bool> g_windowLost{false};
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
ErrorHandler g_previous = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    if (error && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        g_windowLost = true;
        return 0;
    }
    return g_previous ? g_previous(display, error) : 0;
}
}  // namespace

void XWindowGuard::Install() {
    // Looked up in the process rather than linked: without an X library loaded (Wayland, or
    // SDL's offscreen driver) there is no X window to lose.
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(RTLD_DEFAULT, "XSetErrorHandler"));
    if (!set) return;
    ErrorHandler previous = set(&OnXError);
    if (previous != &OnXError) g_previous = previous;
}
#else
void XWindowGuard::Install() {}
#endif

bool XWindowGuard::WindowLost() { return g_windowLost; }

}  // namespace engine
