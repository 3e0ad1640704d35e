#include "platform/render/XWindowGuard.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <SDL_syswm.h>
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

void* XWindowGuard::DisplayOf(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

void XWindowGuard::DrainErrors(void* display) {
    using Sync = int (*)(Display*, Bool);
    auto sync = reinterpret_cast<Sync>(dlsym(RTLD_DEFAULT, "XSync"));
    if (!display || !sync) return;
    Install();
    sync(static_cast<Display*>(display), False);
}
#else
void XWindowGuard::Install() {}
void* XWindowGuard::DisplayOf(SDL_Window*) { return nullptr; }
void XWindowGuard::DrainErrors(void*) {}
#endif

bool XWindowGuard::WindowLost() { return g_windowLost; }

}  // namespace engine
