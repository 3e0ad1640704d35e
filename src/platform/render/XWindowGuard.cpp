#include "platform/render/XWindowGuard.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <SDL_syswm.h>
#include <X11/Xlib.h>  // types only: the functions come from the X library SDL has loaded
#include <dlfcn.h>
#endif

#include <atomic>

#include "platform/core/Log.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {
using GetGeometry = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*, unsigned int*,
                               unsigned int*);

// The X library's own XGetGeometry, looked up in that library: a search from here would find the
// one below. nullptr when no X library is loaded (then nothing can have called it).
GetGeometry XLibraryGetGeometry() {
    static const GetGeometry real = [] {
        void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);  // kept open: it is in use
        void* symbol = library ? dlsym(library, "XGetGeometry") : nullptr;
        if (!symbol) symbol = dlsym(RTLD_NEXT, "XGetGeometry");
        return reinterpret_cast<GetGeometry>(symbol);
    }();
    return real;
}
}  // namespace

// The GL driver's software path on X (a desktop without a GPU driver, a virtual display) asks
// for its window's size before each frame it draws, and uses the width and height it passed in
// even when the call failed; a failed call leaves them as they were, which is whatever the
// driver's stack held. Once the window was destroyed from outside, the driver sized its buffers
// and its copy to the screen by those, and the game died (a segmentation fault in the frame's
// swap or rasteriser, or a heap found corrupt in the teardown): on a loaded machine in about half
// the runs of a debug build, before that frame's save was committed. Defined in the game, and
// exported by its link (CMakeLists.txt), this one comes before the X library's for every library
// in the process. What it reports starts at zero, so a failed call reports a window of 0 x 0
// pixels, which the driver draws nothing into; the host ends on the lost window after that frame.
extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y, unsigned int* width,
                               unsigned int* height, unsigned int* border, unsigned int* depth) {
    *root = 0;
    *x = *y = 0;
    *width = *height = *border = *depth = 0;
    const GetGeometry real = XLibraryGetGeometry();
    return real ? real(display, drawable, root, x, y, width, height, border, depth) : 0;
}
#endif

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
